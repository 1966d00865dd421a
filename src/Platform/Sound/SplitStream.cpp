/*
 * Lets several streams play one source, each at its own position. They share a group that holds
 * the source, a circular history of its frames and Written, the count of frames ever put there.
 * Written and each stream's fRead are absolute frame counts and are reduced modulo Capacity only
 * to index the history. In Produce a stream that is not a slave renders missing frames from the
 * source into the history, while a slave only copies what is already there.
 */
#include "Platform/Sound/SplitStream.h"

#include <algorithm>
#include <cstring>

struct TSplitStream::TGroup {
    TSoundChannelPtr Source;
    int Channels = 2;
    size_t Capacity = 0;          // frames
    std::vector<float> History;   // circular, Capacity frames
    std::atomic<uint64_t> Written{0};
    std::atomic_flag Busy = ATOMIC_FLAG_INIT;
};

TSplitStreamPtr TSplitStream::Create(const TSoundChannelPtr& iSource, bool iSlave, double iBufferSeconds) {
    if (!iSource)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("TSplitStream: no source"));
    auto group = std::make_shared<TGroup>();
    group->Source = iSource;
    group->Channels = iSource->Info().Channels;
    // At least 1024 frames, however short the request: 0.01 s at 48000 Hz would be only 480.
    group->Capacity = std::max<size_t>(1024, size_t(iBufferSeconds * iSource->Info().SampleRate));
    group->History.assign(group->Capacity * group->Channels, 0.0f);
    return TSplitStreamPtr(new TSplitStream(group, iSlave));
}

TSplitStreamPtr TSplitStream::CreateSibling(const TSplitStreamPtr& iSplit, bool iSlave) {
    return TSplitStreamPtr(new TSplitStream(iSplit->fGroup, iSlave));
}

TSplitStream::TSplitStream(std::shared_ptr<TGroup> iGroup, bool iSlave)
    : TSoundChannel(iGroup->Source->Info()), fGroup(std::move(iGroup)), fSlave(iSlave) {
    // Starts at the newest frame, so a sibling hears older history only after a Reset.
    fRead.store(fGroup->Written.load());
}

void TSplitStream::Reset(uint64_t iFramesBack) {
    const uint64_t written = fGroup->Written.load(std::memory_order_acquire);
    // Goes back no further than what was written and what the history can still hold.
    const uint64_t back = std::min<uint64_t>({iFramesBack, written, fGroup->Capacity});
    fRead.store(written - back, std::memory_order_release);
}

uint64_t TSplitStream::Buffered() const {
    return fGroup->Written.load(std::memory_order_acquire) - fRead.load(std::memory_order_acquire);
}

size_t TSplitStream::Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) {
    TGroup& g = *fGroup;
    // Another stream of the group is in its pass: give no frames rather than wait on the rendering
    // thread.
    if (g.Busy.test_and_set(std::memory_order_acquire))
        return 0;
    const size_t ch = size_t(g.Channels);
    uint64_t written = g.Written.load(std::memory_order_relaxed);
    uint64_t read = fRead.load(std::memory_order_relaxed);
    // Frames older than Capacity are overwritten, so a late reader skips ahead: with Capacity
    // 1024, written 5000 and read 3000 it goes on at 3976.
    if (written - read > g.Capacity)
        read = written - g.Capacity;
    if (!fSlave && read + iFrames > written) {
        // Read the missing frames from the source straight into the history.
        size_t missing = size_t(read + iFrames - written);
        // Each turn stops at the end of the circular history, so a request across the wrap takes
        // two. A short render ends the loop.
        while (missing > 0) {
            const size_t at = size_t(written % g.Capacity);
            const size_t n = std::min(missing, g.Capacity - at);
            const size_t got = g.Source->Render(iContext, g.History.data() + at * ch, n);
            written += got;
            missing -= got;
            if (got < n)
                break;
        }
        g.Written.store(written, std::memory_order_release);
        // The frames just pulled may have overwritten the oldest ones this stream still had to
        // read.
        if (written - read > g.Capacity)
            read = written - g.Capacity;
    }
    const size_t n = size_t(std::min<uint64_t>(iFrames, written - read));
    for (size_t done = 0; done < n;) {
        const size_t at = size_t((read + done) % g.Capacity);
        const size_t run = std::min(n - done, g.Capacity - at);
        std::memcpy(oBuffer + done * ch, g.History.data() + at * ch, run * ch * sizeof(float));
        done += run;
    }
    fRead.store(read + n, std::memory_order_release);
    g.Busy.clear(std::memory_order_release);
    return n;
}

// Frames left in the history still have to be played after the source itself has ended.
bool TSplitStream::SourceEnded() const {
    return fGroup->Source->Ended() && fRead.load() >= fGroup->Written.load();
}
