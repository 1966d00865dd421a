/*
 * Keeps a playing flag for a source without sound and turns a fade into a delayed message to the
 * object itself. FadeOut posts the message with a random ID, DoProcessMessage compares that ID
 * when the message comes back, and a match clears the flag and queues an event.
 * SendChangeNotification then hands the queued events to the observers.
 */
#include "Playlist/InfiniteSilenceAudioSource.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {
const QString cEndOfFade = QStringLiteral("ENDOFFADE");
} // namespace

TInfiniteSilenceAudioSource::TInfiniteSilenceAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                                         QString iPlaybackDeviceID)
    : TUpdateObject(std::move(iInstance)), fItem(std::move(iItem)),
      fPlaybackDeviceID(std::move(iPlaybackDeviceID)) {}

void TInfiniteSilenceAudioSource::CreateMessageQueue() {
    // The fade's message is handled on the dispatcher's thread.
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

void TInfiniteSilenceAudioSource::NotCueable() {
    throw Exception(QStringLiteral("Source is not cueable"));
}

void TInfiniteSilenceAudioSource::Start() {
    TUpdateLocker lock(*this);
    fIsPlaying = true;
}

void TInfiniteSilenceAudioSource::Stop() {
    TUpdateLocker lock(*this);
    fIsPlaying = false;
}

void TInfiniteSilenceAudioSource::FadeOut(TTimeValue iDuration) {
    TUpdateLocker lock(*this);
    if (!fIsPlaying)
        return;
    // Seconds become whole milliseconds with the fraction cut off: 2.5 gives 2500, 0.0004 gives 0.
    const double delay = std::trunc(iDuration * 1000);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. It stands before the new ID is drawn, so a refused fade leaves an earlier one in force.
    if (!(delay >= std::numeric_limits<qint32>::min() && delay <= std::numeric_limits<qint32>::max()))
        throw ERangeError();
    fFadeID = qint32(QRandomGenerator::global()->bounded(std::numeric_limits<qint32>::max()));
    fInstance->GetMessageDispatcher().PostMessageDelayed(
        GetMessageHandle(), int(delay), TBaseMessage::Create(fObjectID, cEndOfFade, {QVariant(fFadeID)}));
}

void TInfiniteSilenceAudioSource::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TUpdateObject::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() == cEndOfFade && fIsPlaying && iMessage->GetDataCount() > 0 &&
        iMessage->GetData(0).toInt() == fFadeID)
        DoEndOfFade();
}

void TInfiniteSilenceAudioSource::DoEndOfFade() {
    fIsPlaying = false;
    fPendingMessages.push_back(TBaseMessage::Create(fObjectID, QStringLiteral("AUDIOSOURCE_ENDOFFADE")));
}

void TInfiniteSilenceAudioSource::SendChangeNotification() {
    TUpdateObject::SendChangeNotification();
    std::vector<IBaseMessagePtr> pending;
    // Emptied before sending, so an event queued while the observers are being told waits for a
    // later notification and does not disturb this loop.
    pending.swap(fPendingMessages);
    for (const IBaseMessagePtr& message : pending)
        SendMessageToObservers(message);
}
