#pragma once

#include "Platform/Sound/Render/SoundChannel.h"

#include <memory>
#include <utility>
#include <vector>

class TMixerStream;
using TMixerStreamPtr = std::shared_ptr<TMixerStream>;

// A point of a source's volume envelope: at iPosition frames of the envelope's own clock
// (mixer frames since the envelope was set, or since SetEnvelopePosition), the gain iValue.
// Between points the gain is linear; before the first and after the last it holds.
struct TEnvelopeNode {
    uint64_t Position = 0;
    float Value = 1.0f;
};

// Mixes any number of source channels into one stream of its own rate and channel count.
// Sources are resampled to the mixer's rate (cubic interpolation; the source's frequency
// attribute sets its playback rate) and folded onto the mixer's channels by a matrix.
// Sources are pulled by the mixer on its rendering thread; their syncs fire there.
class TMixerStream : public TSoundChannel {
public:
    static TMixerStreamPtr Create(int iSampleRate, int iChannels, uint32_t iFlags);
    ~TMixerStream() override;

    // Adds iSource; it starts iDelayFrames mixer frames after the next render pass begins
    // and, when iLengthFrames >= 0, ends after that many mixer frames.
    void AddSource(const TSoundChannelPtr& iSource, uint32_t iFlags, uint64_t iDelayFrames = 0, int64_t iLengthFrames = -1);
    // The source is silent from the return on, although the renderer drops it only at its
    // next pass: what the caller then sets on the channel (a volume, a position for its next
    // start) is never heard from this mixer. While a real-time renderer plays the mixer, the
    // call waits for that pass (about one period) and lets go of the channel before it returns.
    void RemoveSource(const TSoundChannelPtr& iSource);
    bool HasSource(const TSoundChannelPtr& iSource) const;
    // Mixer source flags (TMixerSourceFlag); returns the new set.
    uint32_t SetSourceFlags(const TSoundChannelPtr& iSource, uint32_t iFlags, uint32_t iMask);
    // Rows = mixer channels, columns = source channels. Used when the source has msfMatrix.
    void SetMatrix(const TSoundChannelPtr& iSource, const std::vector<float>& iMatrix);
    std::vector<float> Matrix(const TSoundChannelPtr& iSource) const;
    void SetEnvelope(const TSoundChannelPtr& iSource, const std::vector<TEnvelopeNode>& iNodes);
    void SetEnvelopePosition(const TSoundChannelPtr& iSource, uint64_t iPosition);
    // The source's position in its own frames as mixed (with msfBuffer: as heard at the
    // output, less the output latency), and its levels as mixed.
    uint64_t SourcePosition(const TSoundChannelPtr& iSource) const;
    int SourceLevels(const TSoundChannelPtr& iSource, float* oLevels) const;
    // Moves the source and drops what the mixer had read ahead of it.
    void SetSourcePosition(const TSoundChannelPtr& iSource, uint64_t iFrame);
    // Pauses iSource and has it start inside the render pass, at the mixer frame where
    // iTrigger, another source of this mixer, reaches its own frame iPosition: a mix-time sync
    // of the trigger schedules the start at its sample, whatever the size of the pass.
    // Replaces an earlier schedule of iSource. CancelStart drops a schedule that has not
    // fired (the source stays paused); removing either source drops it too.
    void StartAt(const TSoundChannelPtr& iSource, const TSoundChannelPtr& iTrigger, uint64_t iPosition);
    void CancelStart(const TSoundChannelPtr& iSource);
    // True once a scheduled start of iSource has fired.
    bool StartFired(const TSoundChannelPtr& iSource) const;
    // Output latency in mixer frames, set by the device that plays the mixer.
    void SetOutputLatency(uint64_t iFrames) { fOutputLatency.store(iFrames, std::memory_order_release); }

    int64_t Length() const override { return -1; }
    size_t SourceCount() const;
    // Called by the one renderer of the mixer once it renders it no more (its device closed, or
    // its server gone): what the control side queued is applied here and now, and every later
    // command is applied by the call that makes it, so that no removed source is kept.
    void RendererStopped();

protected:
    size_t Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) override;
    bool SourceEnded() const override;
    // A mixer that ends can start over: moving it moves its own position only (its sources
    // stay where they are) and forgets an end it reached.
    void DoSeek(uint64_t) override {}
    bool DoCanSeek() const override { return (fMixerFlags & mfEnd) != 0; }

private:
    TMixerStream(int iSampleRate, int iChannels, uint32_t iFlags);
    struct TSource;
    struct TEnvelope {
        std::vector<TEnvelopeNode> Nodes;
    };
    enum class TCommandKind : uint8_t { ckAdd, ckRemove, ckMatrix, ckEnvelope, ckEnvelopePosition, ckReset };
    struct TCommand {
        TCommandKind Kind = TCommandKind::ckAdd;
        TSource* Source = nullptr;
        void* Object = nullptr;
        uint64_t Value = 0;
    };
    void Apply(const TCommand& iCommand);
    std::shared_ptr<TSource> Find(const TSoundChannelPtr& iSource) const;
    uint64_t Post(const TCommand& iCommand);
    // Keeps iObject until the renderer has applied command iSequence (RetireLocked: with
    // fControlMutex held).
    void Retire(uint64_t iSequence, std::shared_ptr<void> iObject);
    void RetireLocked(uint64_t iSequence, std::shared_ptr<void> iObject);
    // With fControlMutex held: takes out what the renderer has let go of. The caller frees it
    // after unlocking: a channel that goes may take objects with it that call this mixer.
    std::vector<std::shared_ptr<void>> TakeAppliedLocked();
    // The control side as the renderer's stand-in, once there is no renderer.
    void DrainOnControlSide();
    size_t MixSource(const TRenderContext& iContext, TSource& ioSource, float* oBuffer, size_t iFrames);
    // Rendering side, from the trigger's mix-time sync.
    void FireStart(uint64_t iStart, const TSyncEvent& iEvent) noexcept;
    struct TScheduledStart {
        TSoundChannelPtr Source;
        TSoundChannelPtr Trigger;
        TSyncId Sync = 0;
    };
    // With fControlMutex held: drops the schedules whose source or trigger is iChannel.
    void CancelStartsLocked(const TSoundChannel* iChannel, bool iAsTrigger);
    size_t PullResampled(const TRenderContext& iContext, TSource& ioSource, float* oBuffer, size_t iFrames);
    size_t PullDirect(const TRenderContext& iContext, TSource& ioSource, float* oBuffer, size_t iFrames);
    // The channel's render of iFrames into oBuffer for a pull that held iHave frames and reads
    // at iRatio; and what every pull ends with (its look-ahead, its end).
    size_t RenderPull(const TRenderContext& iContext, TSource& ioSource, float* oBuffer, size_t iFrames,
                      size_t iHave, double iRatio);
    void EndPull(TSource& ioSource, size_t iValid, size_t iFrames, bool iEnded);

    uint32_t fMixerFlags;
    TCommandQueue<TCommand> fCommands;
    std::atomic<uint64_t> fOutputLatency{0};
    std::atomic<bool> fAllEnded{false};
    std::atomic<size_t> fRenderingSources{0};
    // When a real-time pass last began (steady clock, ns), and whether the renderer is gone.
    std::atomic<int64_t> fRealTimePassAt{0};
    std::atomic<bool> fRendererStopped{false};
    std::mutex fStandInMutex; // control threads that apply commands once the renderer is gone

    mutable std::mutex fControlMutex;
    std::vector<std::shared_ptr<TSource>> fOwners;
    std::vector<std::pair<uint64_t, std::shared_ptr<void>>> fRetired;
    size_t fUnpostedRemovals = 0;
    std::vector<TScheduledStart> fStarts;
    uint64_t fNextStart = 1;

    // Rendering side.
    std::vector<TSource*> fSources;
    std::vector<float> fScratch;
    bool fEverHadSource = false;
    // Where the pass stands, for a start that a sync schedules: the source being mixed (its
    // index in fSources), where its frames begin in the block, and the pull in progress (the
    // frames the resampler held before it, the read point and the rate ratio).
    size_t fMixIndex = 0;
    // No source has written the block being mixed yet.
    bool fBlockUnwritten = false;
    TSource* fPulling = nullptr;
    size_t fPullOffset = 0;
    size_t fPullHave = 0;
    double fPullPoint = 0;
    double fPullRatio = 1;
    // A start that fired before its source reached the rendering side's list.
    uint64_t fEarlyStart = 0;
};
