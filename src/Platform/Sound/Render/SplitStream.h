#pragma once

#include "Platform/Sound/Render/SoundChannel.h"

#include <atomic>
#include <memory>
#include <vector>

class TSplitStream;
using TSplitStreamPtr = std::shared_ptr<TSplitStream>;

// Copies of one source channel. The splits of a source share a history buffer: whichever
// split needs frames the buffer lacks reads them from the source; the others read the same
// frames from the buffer at their own pace. A slave split never reads the source: it only
// follows what the others read. A split that falls behind the buffer skips ahead.
// Splits of one source may play on several outputs, rendered by their threads at the same
// time: one split at a time holds the buffer and reads the source, and a split rendered while
// another holds it reads what the buffer has, without waiting. So that it finds its frames
// there, real-time passes read the source ahead of the split furthest on by a reserve of four
// of the longest passes asked for (what Buffered counts too); offline passes read only what
// they need.
class TSplitStream : public TSoundChannel {
public:
    // iChannels: the source's channels (from 0) that the split carries, in order; empty for
    // all of them.
    static TSplitStreamPtr Create(const TSoundChannelPtr& iSource, bool iSlave = false,
                                  double iBufferSeconds = 2.0, std::vector<int> iChannels = {});
    // Another split of the same source, starting at the newest buffered frame.
    static TSplitStreamPtr CreateSibling(const TSplitStreamPtr& iSplit, bool iSlave = false,
                                         std::vector<int> iChannels = {});
    // Moves this split iFramesBack frames behind the newest buffered frame (bounded by the buffer).
    void Reset(uint64_t iFramesBack = 0);
    // Frames buffered ahead of this split.
    uint64_t Buffered() const;
    // A split whose reader moves elsewhere (another output takes over as the clock) turns
    // slave or back; the next render pass follows.
    void SetSlave(bool iValue) { fSlave.store(iValue, std::memory_order_relaxed); }
    bool IsSlave() const { return fSlave.load(std::memory_order_relaxed); }

protected:
    size_t Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) override;
    bool SourceEnded() const override;
    void DoSeek(uint64_t) override {}
    bool DoCanSeek() const override { return false; }

private:
    struct TGroup;
    TSplitStream(std::shared_ptr<TGroup> iGroup, bool iSlave, std::vector<int> iChannels = {});
    // While another split holds the buffer.
    size_t ProduceBeside(float* oBuffer, size_t iFrames);
    void CopyOut(uint64_t iFrom, size_t iFrames, float* oBuffer) const;
    void Advance(uint64_t iRead);
    std::shared_ptr<TGroup> fGroup;
    std::atomic<bool> fSlave;
    std::vector<int> fChannels; // empty: all of the source's
    std::atomic<uint64_t> fRead{0};
};
