#pragma once

#include "Platform/Sound/Library/SoundTypes.h"
#include "Platform/Sound/Render/CommandQueue.h"
#include "Platform/Sound/Render/LevelMeter.h"
#include "Platform/Sound/Render/RenderContext.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TSoundChannel;
using TSoundChannelPtr = std::shared_ptr<TSoundChannel>;

// A slide as the control thread asked for it, in positions of the channel: the value From at
// position Start, then linear to To at Start + Frames, To from there on. Channels whose slides
// follow the position (SlideFollowsPosition) run their slides on this course.
struct TAttributeSlide {
    uint64_t Start = 0;
    uint64_t Frames = 0;
    float From = 0;
    float To = 0;
    float At(uint64_t iPosition) const {
        if (Frames == 0 || iPosition >= Start + Frames)
            return To;
        if (iPosition <= Start)
            return From;
        return float(double(From) + (double(To) - double(From)) * double(iPosition - Start) / double(Frames));
    }
};

// Base of every channel: a source of interleaved float frames with attributes, timed slides,
// syncs, an effect chain and a level meter. Control operations may come from any thread;
// they reach the rendering side through a command queue and take effect at the start of the
// next render pass (or at once, when called from a mix-time sync of this channel).
class TSoundChannel : public std::enable_shared_from_this<TSoundChannel> {
public:
    virtual ~TSoundChannel();
    TSoundChannel(const TSoundChannel&) = delete;
    TSoundChannel& operator=(const TSoundChannel&) = delete;

    TSoundHandle Handle() const noexcept { return fHandle; }
    const TChannelInfo& Info() const noexcept { return fInfo; }

    // Attributes, with slides linear in the attribute's value from the value current when
    // the slide starts to iTarget over iSeconds (counted in frames of this channel).
    void SetAttribute(TSoundAttribute iAttribute, float iValue);
    float Attribute(TSoundAttribute iAttribute) const;
    void SlideAttribute(TSoundAttribute iAttribute, float iTarget, double iSeconds);
    bool IsSliding(TSoundAttribute iAttribute) const;

    // Flags (TChannelFlag): the bits of iMask take their values from iFlags. Returns the new set.
    uint32_t SetFlags(uint32_t iFlags, uint32_t iMask);
    uint32_t Flags() const noexcept { return fFlags.load(std::memory_order_acquire); }

    // Syncs. A position sync takes iPosition in frames; other types ignore it. A channel takes
    // 256 syncs and 32 effects: one more raises ESoundError (seFull) here, on the control side.
    TSyncId SetSync(TSyncType iType, uint64_t iPosition, uint32_t iOptions, TSyncProc iProc);
    void RemoveSync(TSyncId iSync);

    // Effects, run in descending priority (equal priorities in the order they were set).
    TDspId SetDsp(TDspProc iProc, int iPriority);
    void RemoveDsp(TDspId iDsp);

    // Position and length in frames; -1 for an unknown length (live streams).
    uint64_t Position() const noexcept { return fPublishedPosition.load(std::memory_order_acquire); }
    void SetPosition(uint64_t iFrame);
    virtual int64_t Length() const { return -1; }
    bool CanSeek() const { return DoCanSeek(); }

    // Unit conversions. Bytes count the samples of the channel's format (4 bytes each, 2 in a
    // 16-bit channel).
    uint64_t BytesToFrames(uint64_t iBytes) const { return iBytes / FrameBytes(); }
    uint64_t FramesToBytes(uint64_t iFrames) const { return iFrames * FrameBytes(); }
    double FramesToSeconds(uint64_t iFrames) const { return double(iFrames) / fInfo.SampleRate; }
    uint64_t SecondsToFrames(double iSeconds) const;
    uint32_t FrameBytes() const { return uint32_t(fInfo.Channels) * (fInfo.Format == TPcmFormat::pf16Bit ? 2u : 4u); }

    // Peak of each channel over the last complete window (1/100 s of this channel's frames)
    // rendered, after effects and volume. Fills up to cMaxChannels values; returns the count.
    int Levels(float* oLevels) const { return fMeter.Levels(oLevels); }

    // Reads decoded frames on the calling thread (decode-only use: peak analysis, file
    // handlers, encoders). Waits for decoders; returns fewer frames only at the end.
    size_t GetData(float* oBuffer, size_t iFrames);
    // The same as 16-bit samples (clipped), as a 16-bit channel carries them.
    size_t GetData(int16_t* oBuffer, size_t iFrames);
    // Reads iSeconds of frames and returns the peak of each channel over them; false at the end.
    bool ReadLevels(double iSeconds, float* oLevels);

    virtual TChannelActivity Activity() const;
    bool Ended() const noexcept { return fEnded.load(std::memory_order_acquire); }
    // Why the channel's worker (decoder, tempo processor) gave up early: empty while it works
    // and after a normal end. A failure ends the channel (its end sync fires) and is reported.
    QString Error() const;

    // Rendering side: produces up to iFrames frames into oBuffer and returns how many. Fewer
    // than asked means the end (Ended()) or, when iContext.MayBlock is false, a stall.
    size_t Render(const TRenderContext& iContext, float* oBuffer, size_t iFrames);

protected:
    explicit TSoundChannel(const TChannelInfo& iInfo);

    // Subclasses deliver raw frames here (on the rendering thread). Returning fewer frames
    // than asked with SourceEnded() true is the end; without it, a stall.
    virtual size_t Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) = 0;
    virtual bool SourceEnded() const = 0;
    // Moves the source to iFrame; runs on the rendering thread (or on the control thread
    // when SeekFromControl is true and the channel is not rendering).
    virtual void DoSeek(uint64_t iFrame) = 0;
    virtual bool DoCanSeek() const { return true; }
    // Called on the control thread before a seek command is queued (decoders start early).
    virtual void PrepareSeek(uint64_t iFrame) {}
    // True when the end of the data is a failure of its supply (a dropped connection): the
    // end is then reported as a stall first.
    virtual bool EndIsStall() const { return false; }
    // Frames of the channel's position per frame produced (rendering side). Streams that
    // change the tempo of a source count positions in the source's frames.
    virtual double PositionRate() const { return 1.0; }
    // Called after SetAttribute (iSlide null) or SlideAttribute queued the change, on the
    // calling thread: a control thread, or the rendering thread (InRender) for a change made by
    // a mix-time callback.
    virtual void AttributeChanged(TSoundAttribute iAttribute, const TAttributeSlide* iSlide) {}
    // True when slides of iAttribute run by the channel's position rather than by the frames
    // it produces (a tempo stream's tempo and pitch, which shape stretches of its source).
    virtual bool SlideFollowsPosition(TSoundAttribute) const { return false; }
    // Rendering side: the attribute's value as the render pass applies it.
    float RenderAttribute(TSoundAttribute iAttribute) const noexcept { return fAttributes[int(iAttribute)]; }

    // Fires the syncs of iType (not position syncs) from the rendering side.
    void FireSyncs(const TRenderContext& iContext, TSyncType iType, int64_t iData);
    // For subclasses that learn of metadata on a control or worker thread.
    void FireSyncsNow(TSyncType iType, int64_t iData);
    bool InRender() const noexcept { return fRenderThread.load(std::memory_order_acquire) == std::this_thread::get_id(); }
    // Rendering side: enters or leaves the stalled state, firing the stall syncs on a change.
    void ReportStall(const TRenderContext& iContext, bool iStalled);
    // Worker side: records why the channel's data stopped (Error) and reports it.
    void Fail(const QString& iText);

private:
    enum class TCommandKind : uint8_t { ckSetAttribute, ckSlide, ckAddSync, ckRemoveSync, ckAddDsp, ckRemoveDsp, ckSetPosition };
    struct TCommand {
        TCommandKind Kind = TCommandKind::ckSetAttribute;
        int Attribute = 0;
        float Value = 0;
        uint64_t Frames = 0;
        void* Object = nullptr;
        float From = 0;     // slides that follow the position: the course's start value
        uint64_t Start = 0; // and its start position
    };
    struct TSlide {
        bool Active = false;
        bool FollowsPosition = false; // Done counts positions from Start, not frames produced
        double From = 0, To = 0;
        uint64_t Total = 0, Done = 0;
        uint64_t Start = 0;
    };
    struct TDspEntry {
        TDspId Id = 0;
        int Priority = 0;
        TDspProc Proc;
    };
    using TDspEntryPtr = std::shared_ptr<TDspEntry>;

    void Apply(const TCommand& iCommand);
    uint64_t PostCommand(const TCommand& iCommand);
    // Returns the attributes whose slides reached their target (bit per attribute).
    uint32_t ApplyGains(float* ioBuffer, size_t iFrames);
    void FirePositionSyncs(const TRenderContext& iContext);
    void Fire(const TRenderContext& iContext, TSyncEntry* iEntry, int64_t iData);
    void CollectRetired();
    size_t Reserved(bool iSyncs) const;
    // Frames to produce until the position reaches iTarget, and the position after iFrames
    // frames (exactly iTarget when those frames were meant to reach it).
    size_t FramesUntil(uint64_t iTarget) const;
    void Advance(size_t iFrames, uint64_t iTarget);
    // Moves the slides that follow the position to where it stands; returns those that ended.
    uint32_t FollowPosition();

    TSoundHandle fHandle;
    TChannelInfo fInfo;
    TCommandQueue<TCommand> fCommands;
    std::atomic<std::thread::id> fRenderThread{};
    std::atomic<uint32_t> fFlags{0};
    std::atomic<bool> fEnded{false};
    std::atomic<bool> fStalled{false};
    std::atomic<uint64_t> fPublishedPosition{0};
    std::array<std::atomic<float>, cSoundAttributeCount> fPublishedAttributes;
    std::array<std::atomic<bool>, cSoundAttributeCount> fPublishedSliding;
    mutable std::mutex fErrorMutex; // workers and control threads only
    QString fError;

    // Control side: owners of syncs and effects, and those waiting to be freed.
    std::mutex fControlMutex;
    std::vector<TSyncEntryPtr> fSyncOwners;
    std::vector<TDspEntryPtr> fDspOwners;
    struct TRetired {
        uint64_t Sequence;
        TSyncEntryPtr Sync;
        TDspEntryPtr Dsp;
    };
    std::vector<TRetired> fRetired;
    TSyncId fNextSyncId = 1;
    TDspId fNextDspId = 1;

    // Rendering side only (pre-allocated, never grown while rendering).
    std::array<float, cSoundAttributeCount> fAttributes{};
    std::array<TSlide, cSoundAttributeCount> fSlides{};
    std::vector<TSyncEntry*> fSyncs;
    std::vector<TDspEntry*> fDsps;
    uint64_t fPosition = 0;
    double fPositionFraction = 0; // part of a frame of position not yet counted (PositionRate)
    uint64_t fPositionSyncsDoneAt = UINT64_MAX;
    uint64_t fSeeks = 0; // position changes applied on the rendering side
    size_t fRenderDone = 0; // frames the current render call has delivered so far
    bool fEndFired = false;
    TLevelMeter fMeter;
};
