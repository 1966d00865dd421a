#pragma once

#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/Render/SplitStream.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// Helpers of live inputs: recorded data pushed on to the splits of an input, and splits that
// start with a pre-buffer.

// The buffer of every split stream the audio classes make, in milliseconds
// (TSplitStream::Create with cSplitBufferLength / 1000.0 seconds).
inline constexpr int cSplitBufferLength = 2000;

// The push stream that recorded data goes into and the first split of it, which is drained
// so that the push stream never fills up; the other splits of the push stream follow it.
struct TRecordChannelPair {
    TRecordChannelPair(TPushStreamPtr iRecordChannel, TSoundChannelPtr iSplitChannel,
                       std::size_t iBlockFrames);

    TPushStreamPtr RecordChannel;
    TSoundChannelPtr SplitChannel;
    // Made once: the recording thread reads the drain into it without allocating.
    std::vector<float> Scratch;
};

// Called on the recording thread with each captured block of iCount frames: puts it into the
// record channel, then reads the split channel again and again while each read fills the
// whole scratch buffer (twice the block, up to its size). Never blocks or allocates.
void PushRecordData(TRecordChannelPair& ioPair, const float* iFrames, std::size_t iCount);

// The split of an open recording that its input hands to its logical inputs: their client
// streams are its siblings, so that they all read the same frames of the recording rather than
// each taking its own share of them. Nothing reads this split itself.
TSplitStreamPtr RecordingSplit(const TSoundChannelPtr& iRecording);

// Waits until iMilliseconds (at most cSplitBufferLength) of audio have been buffered behind
// iSplit, which nothing renders yet, then resets it to start that far behind the newest
// frame. It polls through iWait, one millisecond each, and gives up after 4 x iMilliseconds
// polls in a row in which the buffer did not grow; nothing for 0 or less. Do not call it
// with a lock held that the threads feeding the source need.
void PrebufferSplitStream(
    const TSplitStreamPtr& iSplit, int iMilliseconds,
    const std::function<void()>& iWait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
