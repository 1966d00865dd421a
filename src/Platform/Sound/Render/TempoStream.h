#pragma once

#include "Platform/Sound/Render/LookaheadRing.h"
#include "Platform/Sound/Render/SoundChannel.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class TTempoStream;
using TTempoStreamPtr = std::shared_ptr<TTempoStream>;

// Changes the tempo (saTempo, percent) and the pitch (saPitch, semitones) of a source channel
// independently of each other, with SoundTouch on a worker thread of its own. The worker pulls
// the source (waiting for it like an offline pass) and keeps a short lead of processed frames
// in a lock-free ring, which the renderer reads without waiting. Tempo and pitch changes
// reach the worker at once; while the stream plays they are heard after that lead. A change
// made before anything was heard since the start or the last seek restarts the processing at
// the current position, so it holds from the first frame. Slides of tempo and pitch run over
// frames of the source: the worker takes the slide's course itself and sets each block of the
// source to the value the course has at that block, however far ahead of the renderer it runs,
// so the same slide over the same source always gives the same sound.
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
    void AttributeChanged(TSoundAttribute iAttribute, const TAttributeSlide* iSlide) override;
    bool SlideFollowsPosition(TSoundAttribute iAttribute) const override;

private:
    // The course of tempo or pitch that the worker follows: the last slide a control thread
    // asked for, unless a value set since overrides it (the worker then takes the attribute).
    // The slide's fields are read whole under a sequence count (odd while they are written).
    struct TCourse {
        std::atomic<uint32_t> Sequence{0};
        std::atomic<uint64_t> Start{0}, Frames{0};
        std::atomic<float> From{0}, To{0};
        std::atomic<uint64_t> SlideChange{0};    // number of the change that set the slide (0: none)
        std::atomic<uint64_t> OverrideChange{0}; // number of the last value set
    };

    TTempoStream(const TSoundChannelPtr& iSource, double iLeadSeconds);
    void Run();
    // Worker side: the value of iAttribute for the block of the source that starts at iFrame.
    float ValueAt(TSoundAttribute iAttribute, uint64_t iFrame) const;
    static int CourseIndex(TSoundAttribute iAttribute) { return iAttribute == TSoundAttribute::saTempo ? 0 : 1; }

    TSoundChannelPtr fSource;
    size_t fLeadFrames;
    TLookaheadRing fRing;
    std::atomic<bool> fHeard{false}; // the renderer read frames since the start or the last seek
    std::array<TCourse, 2> fCourses; // tempo, pitch
    std::mutex fCourseWriters;       // control threads publishing a slide (never the renderer)
    std::atomic<uint64_t> fChanges{0};
    std::thread fThread;
};
