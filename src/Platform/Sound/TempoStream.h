#pragma once

#include "Platform/Sound/SoundChannel.h"
#include "Platform/Sound/LookaheadRing.h"

#include <atomic>
#include <memory>
#include <thread>

class TTempoStream;
using TTempoStreamPtr = std::shared_ptr<TTempoStream>;

// Changes the tempo (saTempo, percent) and the pitch (saPitch, semitones) of a source channel
// independently of each other, with SoundTouch on a worker thread of its own. The worker pulls
// the source (waiting for it like an offline pass) and keeps a short lead of processed frames
// in a lock-free ring, which the renderer reads without waiting. Tempo and pitch changes
// reach the worker at once; while the stream plays they are heard after that lead. A change
// made before anything was heard since the start or the last seek restarts the processing at
// the current position, so it holds from the first frame.
//
// The stream owns its source: nothing else may render the source while the stream lives.
// Positions, the length and position syncs count frames of the source (a cue at 10 s of the
// source fires when the source's 10 s are heard, whatever the tempo); syncs set on the source
// itself fire on the worker thread.
class TTempoStream : public TSoundChannel {
public:
    // iLeadSeconds: processed audio kept ready ahead of the renderer.
    static TTempoStreamPtr Create(const TSoundChannelPtr& iSource, double iLeadSeconds = 0.05);
    ~TTempoStream() override;

    const TSoundChannelPtr& Source() const noexcept { return fSource; }
    int64_t Length() const override { return fSource->Length(); }

protected:
    size_t Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) override;
    bool SourceEnded() const override;
    void DoSeek(uint64_t iFrame) override;
    bool DoCanSeek() const override { return fSource->CanSeek(); }
    void PrepareSeek(uint64_t iFrame) override;
    double PositionRate() const override;
    void AttributeChanged(TSoundAttribute iAttribute) override;

private:
    TTempoStream(const TSoundChannelPtr& iSource, double iLeadSeconds);
    void Run();

    TSoundChannelPtr fSource;
    size_t fLeadFrames;
    TLookaheadRing fRing;
    std::atomic<bool> fHeard{false}; // the renderer read frames since the start or the last seek
    std::thread fThread;
};
