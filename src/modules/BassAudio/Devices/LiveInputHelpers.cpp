/*
 * Moves captured blocks through a push stream and its draining split, and starts new splits a set
 * distance behind the newest frame. Pushing and draining happen in one call, while pre-buffering
 * polls and relies on other threads to supply the data.
 */
#include "modules/BassAudio/Devices/LiveInputHelpers.h"

#include <algorithm>

// The size is taken from the SplitChannel member, which is initialised before Scratch. A block of
// 480 stereo frames gives 2 * 480 * 2 = 1920 floats.
TRecordChannelPair::TRecordChannelPair(TPushStreamPtr iRecordChannel, TSoundChannelPtr iSplitChannel,
                                       std::size_t iBlockFrames)
    : RecordChannel(std::move(iRecordChannel)), SplitChannel(std::move(iSplitChannel)),
      Scratch(2 * std::max<std::size_t>(iBlockFrames, 1) * std::size_t(SplitChannel->Info().Channels)) {}

void PushRecordData(TRecordChannelPair& ioPair, const float* iFrames, std::size_t iCount) {
    if (iCount == 0)
        return;
    ioPair.RecordChannel->Push(iFrames, iCount);
    const std::size_t capacity = ioPair.Scratch.size() / std::size_t(ioPair.SplitChannel->Info().Channels);
    const std::size_t frames = std::min(2 * iCount, capacity);
    // Rendered in place of a device: what the source lacks is not waited for.
    const TRenderContext context{false, nullptr};
    // A short read means that the split has caught up, which ends the loop.
    while (ioPair.SplitChannel->Render(context, ioPair.Scratch.data(), frames) == frames) {
    }
}

void PrebufferSplitStream(const TSplitStreamPtr& iSplit, int iMilliseconds,
                          const std::function<void()>& iWait) {
    if (iMilliseconds <= 0)
        return;
    const int milliseconds = std::min(iMilliseconds, cSplitBufferLength);
    const uint64_t frames = iSplit->SecondsToFrames(milliseconds / 1000.0);
    // For 500 ms this allows 2000 polls in a row without growth; any growth starts the count
    // again.
    const int maxStalls = 4 * milliseconds;
    uint64_t available = iSplit->Buffered();
    int stalls = 0;
    while (available <= frames && stalls < maxStalls) {
        iWait();
        const uint64_t now = iSplit->Buffered();
        stalls = now > available ? 0 : stalls + 1;
        available = now;
    }
    iSplit->Reset(frames);
}

TSplitStreamPtr RecordingSplit(const TSoundChannelPtr& iRecording) {
    return TSplitStream::Create(iRecording, false, double(cSplitBufferLength) / 1000.0);
}
