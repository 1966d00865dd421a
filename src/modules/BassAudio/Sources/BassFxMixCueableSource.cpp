/*
 * Puts a tempo stream around the opened channel before the mix source prepares it, and passes
 * tempo and pitch on as attributes of whatever channel results.
 */
#include "modules/BassAudio/Sources/BassFxMixCueableSource.h"

#include "modules/BassAudio/Module/BassAudioError.h"
#include "Platform/Sound/Render/TempoStream.h"

namespace {

constexpr int cMaxTempoChannels = 2;

} // namespace

void TBassFxMixCueableSource::PrepareChannel() {
    if (fChannel && fChannel->Info().Channels <= cMaxTempoChannels)
        // The tempo stream owns the file's channel: it goes with it.
        fChannel =
            BassCheck(QStringLiteral("BASS_FX_TempoCreate"), [&] { return TTempoStream::Create(fChannel); });
    // After the swap, so that syncs and mixer matrix belong to the tempo stream.
    TBassMixCueableSource::PrepareChannel();
}

void TBassFxMixCueableSource::DoSetTempo(float iValue) {
    fChannel->SetAttribute(TSoundAttribute::saTempo, iValue);
}

void TBassFxMixCueableSource::DoSetPitch(float iValue) {
    fChannel->SetAttribute(TSoundAttribute::saPitch, iValue);
}
