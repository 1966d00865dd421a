/*
 * Times a fade without any audio: DoFadeOut posts a numbered, delayed message to the source
 * itself, and DoProcessMessage ends the playback when the number is still the current one.
 */
#include "Playlist/Sources/InfiniteSilenceAudioSource.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {
const QString cEndOfFade = QStringLiteral("ENDOFFADE");
} // namespace

void TInfiniteSilenceAudioSource::DoFadeOut(TTimeValue iDuration) {
    const double delay = std::trunc(iDuration * 1000);
    // Written as a negated range test so that NaN is refused too. 2.5 seconds gives 2500;
    // 2147483.648 seconds is one millisecond too long and raises, leaving an earlier fade in
    // force.
    if (!(delay >= std::numeric_limits<qint32>::min() && delay <= std::numeric_limits<qint32>::max()))
        throw ERangeError();
    // The lower bound of 1 keeps 0 free to mean that no fade runs.
    fFadeID = qint32(QRandomGenerator::global()->bounded(1, std::numeric_limits<qint32>::max()));
    fInstance->GetMessageDispatcher().PostMessageDelayed(
        GetMessageHandle(), int(delay), TBaseMessage::Create(fObjectID, cEndOfFade, {QVariant(fFadeID)}));
}

void TInfiniteSilenceAudioSource::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseAudioSource::DoProcessMessage(iMessage);
    // If fade 41 is followed by fade 97, the message carrying 41 is ignored. The test for 0
    // matters because toInt also gives 0 for data that is no number.
    if (iMessage->GetMessageType() == cEndOfFade && fFadeID != 0 && iMessage->GetDataCount() > 0 &&
        iMessage->GetData(0).toInt() == fFadeID) {
        // Cleared here as well, since DoEndOfFade calls DoStop only while the source is playing.
        fFadeID = 0;
        DoEndOfFade();
    }
}
