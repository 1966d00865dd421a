#include "Platform/Sound/Render/SplitStream.h"

#include <algorithm>
#include <cstring>

struct TSplitStream::TGroup {
    TSoundChannelPtr Source;
    int Channels = 2;
    size_t Capacity = 0;          // frames
    std::vector<float> History;   // circular, Capacity frames
    std::atomic<uint64_t> Written{0};
    std::atomic_flag Busy = ATOMIC_FLAG_INIT;
    // While the holder reads the source: the frame it fills the history up to (else Written).
    std::atomic<uint64_t> Writing{0};
    std::atomic<uint64_t> Ahead{0};       // the furthest any split has read
    std::atomic<size_t> LongestPass{0};   // the most frames a real-time pass asked for
    // Bumped by each split that read beside the holder, and taken by the next holder before it
    // writes: the frames read beside it are done with before their slots are written again.
    std::atomic<uint32_t> ReadsBeside{0};
};

namespace {
constexpr size_t cReservePasses = 4;

TChannelInfo SplitInfo(const TChannelInfo& iSource, const std::vector<int>& iChannels) {
    TChannelInfo info = iSource;
    if (!iChannels.empty())
        info.Channels = int(iChannels.size());
    return info;
}

void CheckChannels(const TSoundChannel& iSource, const std::vector<int>& iChannels) {
    if (int(iChannels.size()) > cMaxChannels)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("TSplitStream: too many channels"));
    for (const int channel : iChannels)
        if (channel < 0 || channel >= iSource.Info().Channels)
            throw ESoundError(TSoundError::seParameter,
                              QStringLiteral("TSplitStream: the source has no channel %1").arg(channel));
}

template <class T>
void RaiseTo(std::atomic<T>& ioValue, T iAtLeast) {
    T value = ioValue.load(std::memory_order_relaxed);
    while (value < iAtLeast && !ioValue.compare_exchange_weak(value, iAtLeast, std::memory_order_relaxed)) {
    }
}
} // namespace

TSplitStreamPtr TSplitStream::Create(const TSoundChannelPtr& iSource, bool iSlave, double iBufferSeconds,
                                     std::vector<int> iChannels) {
    if (!iSource)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("TSplitStream: no source"));
    CheckChannels(*iSource, iChannels);
    auto group = std::make_shared<TGroup>();
    group->Source = iSource;
    group->Channels = iSource->Info().Channels;
    group->Capacity = std::max<size_t>(1024, size_t(iBufferSeconds * iSource->Info().SampleRate));
    group->History.assign(group->Capacity * group->Channels, 0.0f);
    return TSplitStreamPtr(new TSplitStream(group, iSlave, std::move(iChannels)));
}

TSplitStreamPtr TSplitStream::CreateSibling(const TSplitStreamPtr& iSplit, bool iSlave,
                                            std::vector<int> iChannels) {
    CheckChannels(*iSplit->fGroup->Source, iChannels);
    return TSplitStreamPtr(new TSplitStream(iSplit->fGroup, iSlave, std::move(iChannels)));
}

TSplitStream::TSplitStream(std::shared_ptr<TGroup> iGroup, bool iSlave, std::vector<int> iChannels)
    : TSoundChannel(SplitInfo(iGroup->Source->Info(), iChannels)), fGroup(std::move(iGroup)), fSlave(iSlave),
      fChannels(std::move(iChannels)) {
    fRead.store(fGroup->Written.load());
}

void TSplitStream::Reset(uint64_t iFramesBack) {
    const uint64_t written = fGroup->Written.load(std::memory_order_acquire);
    const uint64_t back = std::min<uint64_t>({iFramesBack, written, fGroup->Capacity});
    fRead.store(written - back, std::memory_order_release);
}

uint64_t TSplitStream::Buffered() const {
    return fGroup->Written.load(std::memory_order_acquire) - fRead.load(std::memory_order_acquire);
}

size_t TSplitStream::Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) {
    TGroup& g = *fGroup;
    const bool realTime = !iContext.MayBlock;
    if (realTime)
        RaiseTo(g.LongestPass, iFrames);
    if (g.Busy.test_and_set(std::memory_order_acquire))
        return ProduceBeside(oBuffer, iFrames);
    const size_t ch = size_t(g.Channels);
    uint64_t written = g.Written.load(std::memory_order_relaxed);
    uint64_t read = fRead.load(std::memory_order_relaxed);
    if (written - read > g.Capacity)
        read = written - g.Capacity;
    const uint64_t need = read + iFrames;
    uint64_t target = need;
    if (realTime) {
        // The reserve covers the passes another output makes while one holder's pass lasts (on
        // a loaded machine, a period and more). One pass adds at most half the history: a split
        // reading beside it stays clear of that.
        target = std::max(target, g.Ahead.load(std::memory_order_relaxed) + cReservePasses * g.LongestPass.load(std::memory_order_relaxed));
        target = std::min(target, written + g.Capacity / 2);
    }
    if (!fSlave.load(std::memory_order_relaxed) && target > written) {
        g.ReadsBeside.load(std::memory_order_acquire);
        g.Writing.store(target, std::memory_order_release);
        // Read the missing frames from the source straight into the history: first what this
        // pass needs, then the reserve, which is no stall of the source where it runs short.
        auto fill = [&](uint64_t iUpTo, const TRenderContext& iPass) {
            while (written < iUpTo) {
                const size_t at = size_t(written % g.Capacity);
                const size_t n = size_t(std::min<uint64_t>(iUpTo - written, g.Capacity - at));
                const size_t got = g.Source->Render(iPass, g.History.data() + at * ch, n);
                written += got;
                if (got < n)
                    return false;
            }
            return true;
        };
        if (fill(std::min(need, target), iContext) && target > need)
            fill(target, TRenderContext{iContext.MayBlock, iContext.Syncs, true});
        g.Written.store(written, std::memory_order_release);
        g.Writing.store(written, std::memory_order_release);
        if (written - read > g.Capacity)
            read = written - g.Capacity;
    }
    const size_t n = size_t(std::min<uint64_t>(iFrames, written - read));
    CopyOut(read, n, oBuffer);
    Advance(read + n);
    g.Busy.clear(std::memory_order_release);
    return n;
}

size_t TSplitStream::ProduceBeside(float* oBuffer, size_t iFrames) {
    // The holder may be writing frames up to Writing, over the slots of the oldest frames: what
    // it published (up to Written) is read, from no further back than half the history.
    TGroup& g = *fGroup;
    const uint64_t written = g.Written.load(std::memory_order_acquire);
    const uint64_t writing = g.Writing.load(std::memory_order_acquire);
    const uint64_t read = std::max(fRead.load(std::memory_order_relaxed), writing > g.Capacity / 2 ? writing - g.Capacity / 2 : 0);
    const size_t n = written > read ? size_t(std::min<uint64_t>(iFrames, written - read)) : 0;
    CopyOut(read, n, oBuffer);
    g.ReadsBeside.fetch_add(1, std::memory_order_release);
    // Holders that went on by half the history while this copy ran would have written over it.
    if (g.Writing.load(std::memory_order_acquire) > read + g.Capacity)
        return 0;
    Advance(read + n);
    return n;
}

void TSplitStream::CopyOut(uint64_t iFrom, size_t iFrames, float* oBuffer) const {
    const TGroup& g = *fGroup;
    const size_t ch = size_t(g.Channels);
    const size_t out = fChannels.empty() ? ch : fChannels.size();
    for (size_t done = 0; done < iFrames;) {
        const size_t at = size_t((iFrom + done) % g.Capacity);
        const size_t run = std::min(iFrames - done, g.Capacity - at);
        const float* from = g.History.data() + at * ch;
        float* to = oBuffer + done * out;
        if (fChannels.empty()) {
            std::memcpy(to, from, run * ch * sizeof(float));
        } else {
            for (size_t f = 0; f < run; ++f, from += ch, to += out)
                for (size_t c = 0; c < out; ++c)
                    to[c] = from[fChannels[c]];
        }
        done += run;
    }
}

void TSplitStream::Advance(uint64_t iRead) {
    fRead.store(iRead, std::memory_order_release);
    RaiseTo(fGroup->Ahead, iRead);
}

bool TSplitStream::SourceEnded() const {
    return fGroup->Source->Ended() && fRead.load() >= fGroup->Written.load();
}
