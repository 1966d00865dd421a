#include "Platform/Sound/Render/MixerStream.h"

#include "Platform/Sound/Render/ChannelMatrix.h"
#include "Platform/Sound/Render/LevelMeter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <sched.h>
#include <thread>
#include <utility>

namespace {
constexpr size_t cBlockFrames = 4096;
constexpr size_t cMaxSources = 512;
// Frames a source may need beyond one block: interpolation look-around and a 4:1 rate ratio.
constexpr size_t cCarryFrames = 8;
constexpr double cMaxRatio = 4.0;
// A real-time renderer that began no pass for this long plays the mixer no more (its longest
// periods are a few hundred milliseconds); a removal waits for it at most this long in all.
constexpr std::chrono::milliseconds cRendererSilence{500};
constexpr std::chrono::milliseconds cLongestRemovalWait{2000};

bool OnRealTimeThread() noexcept {
    const int policy = sched_getscheduler(0);
    return policy == SCHED_FIFO || policy == SCHED_RR;
}

int64_t SteadyNanoseconds() noexcept {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A source's frames into the block: added to what the sources before it left there, or, for
// the first source of the block, written where nothing is yet. Written, each sample is what
// adding it to a block of zeros gives (the same sums, a negative zero made positive).
template <bool Write>
void MixFrames(float* ioOut, const float* iSource, size_t iFrames, int iChannels, int iOutChannels,
               const float* iMatrix) noexcept {
    const auto put = [](float& ioSample, float iValue) {
        if constexpr (Write)
            ioSample = 0.0f + iValue;
        else
            ioSample += iValue;
    };
    if (!iMatrix) {
        for (size_t k = 0; k < iFrames * size_t(iChannels); ++k)
            put(ioOut[k], iSource[k]);
        return;
    }
    const float* m = iMatrix;
    // The common layouts by loops of their own, which the compiler vectorises; the sums start
    // from 0 as the general loop's do.
    if (iOutChannels == 2 && iChannels == 1) {
        const float left = m[0], right = m[1];
        for (size_t j = 0; j < iFrames; ++j) {
            put(ioOut[2 * j], 0.0f + left * iSource[j]);
            put(ioOut[2 * j + 1], 0.0f + right * iSource[j]);
        }
    } else if (iOutChannels == 2 && iChannels == 2) {
        const float m00 = m[0], m01 = m[1], m10 = m[2], m11 = m[3];
        for (size_t j = 0; j < iFrames; ++j) {
            const float l = iSource[2 * j], r = iSource[2 * j + 1];
            put(ioOut[2 * j], 0.0f + m00 * l + m01 * r);
            put(ioOut[2 * j + 1], 0.0f + m10 * l + m11 * r);
        }
    } else {
        for (size_t j = 0; j < iFrames; ++j)
            for (int r = 0; r < iOutChannels; ++r) {
                float sum = 0;
                for (int c = 0; c < iChannels; ++c)
                    sum += m[r * iChannels + c] * iSource[j * size_t(iChannels) + size_t(c)];
                put(ioOut[j * size_t(iOutChannels) + size_t(r)], sum);
            }
    }
}
bool IsIdentityMatrix(const std::vector<float>& iMatrix, int iChannels, int iOutChannels) noexcept {
    if (iChannels != iOutChannels)
        return false;
    for (int r = 0; r < iOutChannels; ++r)
        for (int c = 0; c < iChannels; ++c)
            if (iMatrix[size_t(r) * size_t(iChannels) + size_t(c)] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}
} // namespace

struct TMixerStream::TSource {
    TSource(int iChannels, int iSampleRate) : Channels(iChannels), Meter(iChannels, iSampleRate) {}

    TSoundChannelPtr Channel; // control side keeps it alive; the renderer uses Channel.get()
    int Channels = 0;
    std::atomic<uint32_t> Flags{0};
    std::vector<float> Matrix;   // rendering side
    std::vector<float> PublishedMatrix; // control side (under the mixer's control mutex)
    bool Identity = false;
    // Matrix maps each channel to the same mixer channel and nothing else (a range mixer of a
    // layout the same as the mixer's): an msfMatrix source with it mixes as a plain one.
    bool MatrixIdentity = false;
    TEnvelope* Envelope = nullptr;                 // rendering side
    std::shared_ptr<TEnvelope> OwnedEnvelope;      // control side (under the mixer's control mutex)
    uint64_t EnvelopePosition = 0;
    uint64_t Delay = 0;
    int64_t Remaining = -1;
    bool Ended = false;
    std::atomic<bool> PublishedEnded{false};
    // Resampler state: frames read from the channel and not yet passed, and the read point.
    std::vector<float> Carry;
    size_t CarryFrames = 0;
    double Point = 1.0;
    std::vector<float> Pull;
    // Levels as mixed: the renderer meters, SourceLevels reads.
    TLevelMeter Meter;
    std::atomic<uint64_t> Lookahead{0};
    // A start scheduled by StartAt: its number until it fires (then 0), and whether it fired.
    std::atomic<uint64_t> ScheduledStart{0};
    std::atomic<bool> StartFired{false};
    bool LateStart = false; // rendering side: started after its turn in the current block
    // Set by RemoveSource before its command is queued: the renderer takes the removal at its
    // next pass, but what the caller sets on the channel after it reaches the channel's own
    // queue, which the channel takes at its next pull, maybe earlier in this very pass.
    std::atomic<bool> Removed{false};
};

TMixerStreamPtr TMixerStream::Create(int iSampleRate, int iChannels, uint32_t iFlags) {
    return TMixerStreamPtr(new TMixerStream(iSampleRate, iChannels, iFlags));
}

TMixerStream::TMixerStream(int iSampleRate, int iChannels, uint32_t iFlags)
    : TSoundChannel(TChannelInfo{iSampleRate, iChannels, true, QString()}), fMixerFlags(iFlags), fCommands(1024) {
    fSources.reserve(cMaxSources);
    fScratch.resize(cBlockFrames * cMaxChannels);
}

TMixerStream::~TMixerStream() {
    // The triggers may outlive the mixer: their syncs must not call it.
    std::lock_guard lock(fControlMutex);
    for (const TScheduledStart& start : fStarts)
        start.Trigger->RemoveSync(start.Sync);
}

uint64_t TMixerStream::Post(const TCommand& iCommand) {
    if (InRender()) {
        Apply(iCommand);
        return 0;
    }
    const uint64_t sequence = fCommands.Post(iCommand);
    // Looked at after the command is queued: a stop that drained before it is seen here.
    if (fRendererStopped.load())
        DrainOnControlSide();
    return sequence;
}

void TMixerStream::DrainOnControlSide() {
    std::lock_guard lock(fStandInMutex);
    fCommands.Drain([this](const TCommand& c) { Apply(c); });
}

void TMixerStream::RendererStopped() {
    fRendererStopped.store(true);
    DrainOnControlSide();
    std::vector<std::shared_ptr<void>> applied;
    std::lock_guard lock(fControlMutex);
    applied = TakeAppliedLocked();
}

void TMixerStream::Retire(uint64_t iSequence, std::shared_ptr<void> iObject) {
    std::vector<std::shared_ptr<void>> applied;
    std::lock_guard lock(fControlMutex);
    RetireLocked(iSequence, std::move(iObject));
    applied = TakeAppliedLocked();
}

void TMixerStream::RetireLocked(uint64_t iSequence, std::shared_ptr<void> iObject) {
    fRetired.emplace_back(iSequence, std::move(iObject));
}

std::vector<std::shared_ptr<void>> TMixerStream::TakeAppliedLocked() {
    std::vector<std::shared_ptr<void>> taken;
    // A mix-time sync frees nothing on the rendering thread: the next control call does.
    if (InRender())
        return taken;
    const uint64_t applied = fCommands.Applied();
    std::erase_if(fRetired, [&](auto& r) {
        if (r.first > applied)
            return false;
        taken.push_back(std::move(r.second));
        return true;
    });
    return taken;
}

std::shared_ptr<TMixerStream::TSource> TMixerStream::Find(const TSoundChannelPtr& iSource) const {
    std::lock_guard lock(fControlMutex);
    for (auto& s : fOwners)
        if (s->Channel == iSource)
            return s;
    return nullptr;
}

void TMixerStream::AddSource(const TSoundChannelPtr& iSource, uint32_t iFlags, uint64_t iDelayFrames, int64_t iLengthFrames) {
    if (!iSource || iSource.get() == this)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("AddSource: no source"));
    if (Find(iSource))
        throw ESoundError(TSoundError::seParameter, QStringLiteral("AddSource: the channel is already a source of this mixer"));
    auto source = std::make_shared<TSource>(iSource->Info().Channels, Info().SampleRate);
    source->Channel = iSource;
    source->Flags.store(iFlags);
    source->Matrix = TChannelMatrix::Build(source->Channels, Info().Channels);
    source->PublishedMatrix = source->Matrix;
    source->Identity = source->Channels == Info().Channels;
    source->MatrixIdentity = IsIdentityMatrix(source->Matrix, source->Channels, Info().Channels);
    source->Delay = iDelayFrames;
    source->Remaining = iLengthFrames;
    const size_t pullFrames = size_t(cBlockFrames * cMaxRatio) + cCarryFrames;
    source->Carry.assign(pullFrames * source->Channels, 0.0f);
    source->CarryFrames = 1; // one frame of silence before the start, for the interpolation
    source->Pull.assign(cBlockFrames * source->Channels, 0.0f);
    std::vector<std::shared_ptr<void>> applied;
    {
        std::lock_guard lock(fControlMutex);
        applied = TakeAppliedLocked();
        // A source that another thread is removing holds its place in the rendering side's list
        // until its removal is queued: an addition queued before that reaches the list first.
        if (fOwners.size() + fUnpostedRemovals >= cMaxSources)
            throw ESoundError(TSoundError::seFull, QStringLiteral("AddSource: the mixer has %1 sources, as many as it takes").arg(cMaxSources));
        fOwners.push_back(source);
    }
    Post({TCommandKind::ckAdd, source.get(), nullptr, 0});
}

void TMixerStream::RemoveSource(const TSoundChannelPtr& iSource) {
    std::shared_ptr<TSource> source;
    {
        std::lock_guard lock(fControlMutex);
        auto it = std::find_if(fOwners.begin(), fOwners.end(), [&](auto& s) { return s->Channel == iSource; });
        if (it == fOwners.end())
            return;
        source = *it;
        source->Removed.store(true, std::memory_order_release);
        fOwners.erase(it);
        ++fUnpostedRemovals;
        CancelStartsLocked(iSource.get(), false);
        CancelStartsLocked(iSource.get(), true);
    }
    const uint64_t sequence = Post({TCommandKind::ckRemove, source.get(), nullptr, 0});
    {
        std::lock_guard lock(fControlMutex);
        --fUnpostedRemovals;
        RetireLocked(sequence, std::move(source));
    }
    // Kept until a later call, the source could stay for good: the caller may make no other,
    // and its channel may hold what holds this mixer. A renderer that plays takes the removal
    // within a period.
    // Never on a real-time thread (a sync of another channel's pass that removes a source
    // here): that thread may not wait, and the next control call lets go of the source.
    if (sequence != 0 && !OnRealTimeThread()) {
        const auto deadline = std::chrono::steady_clock::now() + cLongestRemovalWait;
        const int64_t silence =
            std::chrono::duration_cast<std::chrono::nanoseconds>(cRendererSilence).count();
        while (fCommands.Applied() < sequence && !fRendererStopped.load() &&
               SteadyNanoseconds() - fRealTimePassAt.load(std::memory_order_acquire) < silence &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::vector<std::shared_ptr<void>> applied;
    std::lock_guard lock(fControlMutex);
    applied = TakeAppliedLocked();
}

bool TMixerStream::HasSource(const TSoundChannelPtr& iSource) const { return Find(iSource) != nullptr; }

size_t TMixerStream::SourceCount() const {
    std::lock_guard lock(fControlMutex);
    return fOwners.size();
}

uint32_t TMixerStream::SetSourceFlags(const TSoundChannelPtr& iSource, uint32_t iFlags, uint32_t iMask) {
    auto source = Find(iSource);
    if (!source)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("SetSourceFlags: not a source of this mixer"));
    uint32_t old = source->Flags.load();
    while (!source->Flags.compare_exchange_weak(old, (old & ~iMask) | (iFlags & iMask))) {
    }
    return (old & ~iMask) | (iFlags & iMask);
}

void TMixerStream::SetMatrix(const TSoundChannelPtr& iSource, const std::vector<float>& iMatrix) {
    auto source = Find(iSource);
    if (!source)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("SetMatrix: not a source of this mixer"));
    if (iMatrix.size() != size_t(source->Channels) * Info().Channels)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("SetMatrix: the matrix must have %1 x %2 entries")
                                                        .arg(Info().Channels).arg(source->Channels));
    auto matrix = std::make_shared<std::vector<float>>(iMatrix);
    {
        std::lock_guard lock(fControlMutex);
        source->PublishedMatrix = iMatrix;
    }
    Retire(Post({TCommandKind::ckMatrix, source.get(), matrix.get(), 0}), matrix);
}

std::vector<float> TMixerStream::Matrix(const TSoundChannelPtr& iSource) const {
    auto source = Find(iSource);
    std::lock_guard lock(fControlMutex);
    return source ? source->PublishedMatrix : std::vector<float>();
}

void TMixerStream::SetEnvelope(const TSoundChannelPtr& iSource, const std::vector<TEnvelopeNode>& iNodes) {
    auto source = Find(iSource);
    if (!source)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("SetEnvelope: not a source of this mixer"));
    std::shared_ptr<TEnvelope> envelope;
    if (!iNodes.empty()) {
        envelope = std::make_shared<TEnvelope>();
        envelope->Nodes = iNodes;
        std::stable_sort(envelope->Nodes.begin(), envelope->Nodes.end(),
                         [](auto& x, auto& y) { return x.Position < y.Position; });
    }
    // The envelope replaced stays until the renderer has taken the new one; the source owns
    // the current one (and frees it with itself once removed).
    // Queued under the lock, so the commands come in the order of the exchanges: the envelope
    // retired is never the one the renderer takes last.
    std::vector<std::shared_ptr<void>> applied;
    std::lock_guard lock(fControlMutex);
    std::shared_ptr<TEnvelope> replaced = std::exchange(source->OwnedEnvelope, envelope);
    RetireLocked(Post({TCommandKind::ckEnvelope, source.get(), envelope.get(), 0}), std::move(replaced));
    applied = TakeAppliedLocked();
}

void TMixerStream::SetEnvelopePosition(const TSoundChannelPtr& iSource, uint64_t iPosition) {
    auto source = Find(iSource);
    if (source)
        Post({TCommandKind::ckEnvelopePosition, source.get(), nullptr, iPosition});
}

void TMixerStream::SetSourcePosition(const TSoundChannelPtr& iSource, uint64_t iFrame) {
    auto source = Find(iSource);
    if (!source)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("SetSourcePosition: not a source of this mixer"));
    iSource->SetPosition(iFrame);
    Post({TCommandKind::ckReset, source.get(), nullptr, 0});
}

void TMixerStream::StartAt(const TSoundChannelPtr& iSource, const TSoundChannelPtr& iTrigger,
                           uint64_t iPosition) {
    auto source = Find(iSource);
    auto trigger = Find(iTrigger);
    if (!source || !trigger || source == trigger)
        throw ESoundError(
            TSoundError::seParameter,
            QStringLiteral("StartAt: the source and its trigger must be two sources of this mixer"));
    std::lock_guard lock(fControlMutex);
    CancelStartsLocked(iSource.get(), false);
    const uint64_t number = fNextStart++;
    source->Flags.fetch_or(msfPaused);
    source->StartFired.store(false);
    source->ScheduledStart.store(number, std::memory_order_release);
    TSyncId sync = 0;
    try {
        sync = iTrigger->SetSync(TSyncType::stPosition, iPosition, soMixTime | soOneTime,
                                 [this, number](const TSyncEvent& iEvent) { FireStart(number, iEvent); });
    } catch (...) {
        source->ScheduledStart.store(0);
        throw;
    }
    fStarts.push_back({iSource, iTrigger, sync});
}

void TMixerStream::CancelStart(const TSoundChannelPtr& iSource) {
    std::lock_guard lock(fControlMutex);
    CancelStartsLocked(iSource.get(), false);
}

bool TMixerStream::StartFired(const TSoundChannelPtr& iSource) const {
    auto source = Find(iSource);
    return source && source->StartFired.load(std::memory_order_acquire);
}

void TMixerStream::CancelStartsLocked(const TSoundChannel* iChannel, bool iAsTrigger) {
    std::erase_if(fStarts, [&](const TScheduledStart& start) {
        if ((iAsTrigger ? start.Trigger : start.Source).get() != iChannel)
            return false;
        start.Trigger->RemoveSync(start.Sync);
        for (auto& owner : fOwners)
            if (owner->Channel == start.Source)
                owner->ScheduledStart.store(0, std::memory_order_release);
        return true;
    });
}

void TMixerStream::FireStart(uint64_t iStart, const TSyncEvent& iEvent) noexcept {
    TSource* target = nullptr;
    size_t index = 0;
    for (; index < fSources.size(); ++index)
        if (fSources[index]->ScheduledStart.load(std::memory_order_acquire) == iStart) {
            target = fSources[index];
            break;
        }
    if (!target) {
        // Added in the same pass as the schedule, after this pass took its commands.
        fEarlyStart = iStart;
        return;
    }
    uint64_t expected = iStart;
    if (!target->ScheduledStart.compare_exchange_strong(expected, 0, std::memory_order_acq_rel))
        return;
    size_t at = 0;
    if (fPulling && fPulling->Channel->Handle() == iEvent.Channel) {
        // The sync's frame sits at this index of the resampler's frames; the mixer frame that
        // reads it is the first whose read point reaches it.
        const double frame = double(fPullHave + iEvent.Offset);
        if (frame > fPullPoint)
            at = size_t(std::ceil((frame - fPullPoint) / fPullRatio - 1e-9));
        at += fPullOffset;
        target->LateStart = index < fMixIndex;
    }
    target->Delay = at;
    target->Flags.fetch_and(~uint32_t(msfPaused), std::memory_order_acq_rel);
    target->StartFired.store(true, std::memory_order_release);
}

uint64_t TMixerStream::SourcePosition(const TSoundChannelPtr& iSource) const {
    auto source = Find(iSource);
    if (!source)
        return iSource ? iSource->Position() : 0;
    uint64_t behind = source->Lookahead.load(std::memory_order_acquire);
    if (source->Flags.load() & msfBuffer) {
        const double ratio = double(iSource->Info().SampleRate) / Info().SampleRate;
        behind += uint64_t(double(fOutputLatency.load(std::memory_order_acquire)) * ratio);
    }
    const uint64_t position = iSource->Position();
    return position > behind ? position - behind : 0;
}

int TMixerStream::SourceLevels(const TSoundChannelPtr& iSource, float* oLevels) const {
    auto source = Find(iSource);
    if (!source)
        return 0;
    return source->Meter.Levels(oLevels);
}

void TMixerStream::Apply(const TCommand& iCommand) {
    TSource* source = iCommand.Source;
    switch (iCommand.Kind) {
    case TCommandKind::ckAdd:
        if (fSources.size() < fSources.capacity())
            fSources.push_back(source);
        fEverHadSource = true;
        fAllEnded.store(false, std::memory_order_release);
        if (fEarlyStart != 0) {
            uint64_t expected = fEarlyStart;
            if (source->ScheduledStart.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) {
                source->Delay = 0;
                source->Flags.fetch_and(~uint32_t(msfPaused), std::memory_order_acq_rel);
                source->StartFired.store(true, std::memory_order_release);
                fEarlyStart = 0;
            }
        }
        break;
    case TCommandKind::ckRemove:
        std::erase(fSources, source);
        break;
    case TCommandKind::ckMatrix: {
        auto* matrix = static_cast<std::vector<float>*>(iCommand.Object);
        std::copy(matrix->begin(), matrix->end(), source->Matrix.begin()); // same size: no allocation
        source->MatrixIdentity = IsIdentityMatrix(source->Matrix, source->Channels, Info().Channels);
        break;
    }
    case TCommandKind::ckEnvelope:
        source->Envelope = static_cast<TEnvelope*>(iCommand.Object);
        source->EnvelopePosition = 0;
        break;
    case TCommandKind::ckEnvelopePosition:
        source->EnvelopePosition = iCommand.Value;
        break;
    case TCommandKind::ckReset:
        source->CarryFrames = 1;
        std::fill(source->Carry.begin(), source->Carry.begin() + source->Channels, 0.0f);
        source->Point = 1.0;
        source->Ended = false;
        source->PublishedEnded.store(false);
        source->Lookahead.store(0);
        break;
    }
}

size_t TMixerStream::PullResampled(const TRenderContext& iContext, TSource& s, float* oBuffer, size_t iFrames) {
    // Produces iFrames mixer frames of the source into oBuffer (source channel layout) and
    // returns how many carry real data. Carry holds frames read ahead; Point is the fractional
    // read position within it (frame Point - 1 is the one before, Point + 2 the last needed).
    const int ch = s.Channels;
    TSoundChannel* channel = s.Channel.get();
    double rate = channel->Attribute(TSoundAttribute::saFrequency);
    if (rate <= 0)
        rate = channel->Info().SampleRate;
    const double ratio = std::clamp(rate / Info().SampleRate, 1.0 / cMaxRatio, cMaxRatio);
    const double last = s.Point + double(iFrames - 1) * ratio;
    // At the source's own rate the frames pass unchanged and nothing is read ahead.
    const bool direct = ratio == 1.0 && s.Point == std::floor(s.Point);
    const size_t need = std::min(s.Carry.size() / ch, size_t(std::floor(last)) + (direct ? 1 : 3));
    size_t have = s.CarryFrames;
    if (direct && have >= size_t(s.Point) && have <= size_t(s.Point) + iFrames &&
        size_t(s.Point) + iFrames <= s.Carry.size() / ch)
        return PullDirect(iContext, s, oBuffer, iFrames);
    bool ended = false;
    if (have < need && !s.Ended) {
        const size_t want = need - have;
        const size_t got = RenderPull(iContext, s, s.Carry.data() + have * ch, want, have, ratio);
        have += got;
        ended = got < want && channel->Ended();
    }
    if (have < need)
        std::fill(s.Carry.begin() + have * ch, s.Carry.begin() + need * ch, 0.0f);
    size_t valid = 0;
    const float* f = s.Carry.data();
    if (direct) {
        const size_t start = size_t(s.Point);
        valid = have > start ? std::min(iFrames, have - start) : 0;
        std::memcpy(oBuffer, f + start * ch, iFrames * ch * sizeof(float));
    } else {
        for (size_t j = 0; j < iFrames; ++j) {
            const double t = s.Point + double(j) * ratio;
            const size_t i = size_t(t);
            const float x = float(t - double(i));
            if (i < have)
                valid = j + 1;
            const float* p0 = f + (i - 1) * ch;
            const float* p1 = p0 + ch;
            const float* p2 = p1 + ch;
            const float* p3 = p2 + ch;
            for (int c = 0; c < ch; ++c) {
                // Catmull-Rom: exact at the frames themselves (x = 0).
                const float y0 = p0[c], y1 = p1[c], y2 = p2[c], y3 = p3[c];
                oBuffer[j * ch + c] =
                    y1 + 0.5f * x * (y2 - y0 + x * (2 * y0 - 5 * y1 + 4 * y2 - y3 + x * (3 * (y1 - y2) + y3 - y0)));
            }
        }
    }
    // A source that stalled resumes with the frame after the last one it gave: the silence
    // in between takes nothing of its data.
    const bool stalled = valid < iFrames && !ended && !channel->Ended();
    const double next = s.Point + double(stalled ? valid : iFrames) * ratio;
    const size_t drop = std::min(size_t(std::floor(next)) - 1, have);
    std::memmove(s.Carry.data(), s.Carry.data() + drop * ch, (have - drop) * ch * sizeof(float));
    s.CarryFrames = have - drop;
    s.Point = next - double(drop);
    EndPull(s, valid, iFrames, ended);
    return valid;
}

size_t TMixerStream::RenderPull(const TRenderContext& iContext, TSource& s, float* oBuffer, size_t iFrames,
                                size_t iHave, double iRatio) {
    // A sync that fires in the channel's render finds its frame by the pull in progress.
    fPulling = &s;
    fPullHave = iHave;
    fPullPoint = s.Point;
    fPullRatio = iRatio;
    const size_t got = s.Channel->Render(iContext, oBuffer, iFrames);
    fPulling = nullptr;
    return got;
}

void TMixerStream::EndPull(TSource& s, size_t iValid, size_t iFrames, bool iEnded) {
    s.Lookahead.store(uint64_t(s.CarryFrames > size_t(s.Point) ? s.CarryFrames - size_t(s.Point) : 0),
                      std::memory_order_release);
    if (iEnded || (s.Channel->Ended() && iValid < iFrames))
        s.Ended = true;
}

size_t TMixerStream::PullDirect(const TRenderContext& iContext, TSource& s, float* oBuffer, size_t iFrames) {
    // PullResampled at the source's own rate, with the frames the carry lacks rendered straight
    // into oBuffer rather than into the carry and copied over: the carry keeps only what the
    // next pull needs from this one (the frame before its first), taken from oBuffer.
    const int ch = s.Channels;
    const auto frameBytes = size_t(ch) * sizeof(float);
    TSoundChannel* channel = s.Channel.get();
    const auto start = size_t(s.Point);
    const size_t have = s.CarryFrames;
    const size_t fromCarry = have - start;
    std::memcpy(oBuffer, s.Carry.data() + start * ch, fromCarry * frameBytes);
    size_t total = have; // frames in the carry's count: those past it are in oBuffer
    bool ended = false;
    if (fromCarry < iFrames && !s.Ended) {
        const size_t want = iFrames - fromCarry;
        const size_t got = RenderPull(iContext, s, oBuffer + fromCarry * ch, want, have, 1.0);
        total += got;
        ended = got < want && channel->Ended();
    }
    const size_t valid = total - start;
    std::fill(oBuffer + valid * ch, oBuffer + iFrames * ch, 0.0f);
    // A source that stalled resumes with the frame after the last one it gave.
    const bool stalled = valid < iFrames && !ended && !channel->Ended();
    const size_t next = start + (stalled ? valid : iFrames);
    const size_t drop = std::min(next - 1, total);
    const size_t fromOld = drop < have ? have - drop : 0;
    if (fromOld > 0)
        std::memmove(s.Carry.data(), s.Carry.data() + drop * ch, fromOld * frameBytes);
    const size_t firstNew = std::max(drop, have);
    if (total > firstNew)
        std::memcpy(s.Carry.data() + fromOld * ch, oBuffer + (firstNew - start) * ch,
                    (total - firstNew) * frameBytes);
    s.CarryFrames = total > drop ? total - drop : 0;
    s.Point = double(next - drop);
    EndPull(s, valid, iFrames, ended);
    return valid;
}

size_t TMixerStream::MixSource(const TRenderContext& iContext, TSource& s, float* oBuffer, size_t iFrames) {
    // Adds up to iFrames frames of the source to oBuffer; returns the frames it covered.
    const uint32_t flags = s.Flags.load(std::memory_order_acquire);
    if (s.Ended || (flags & msfPaused) || s.Removed.load(std::memory_order_acquire))
        return 0;
    size_t offset = 0;
    if (s.Delay > 0) {
        offset = size_t(std::min<uint64_t>(s.Delay, iFrames));
        s.Delay -= offset;
        if (offset == iFrames)
            return iFrames;
    }
    size_t frames = iFrames - offset;
    if (s.Remaining >= 0)
        frames = std::min<size_t>(frames, size_t(s.Remaining));
    const int ch = s.Channels;
    const int outCh = Info().Channels;
    float* out = oBuffer + offset * outCh;
    const bool matrix = (flags & msfMatrix) ? !s.MatrixIdentity : !s.Identity;
    const float* m = matrix ? s.Matrix.data() : nullptr;
    // The first source of the block that passes its channels unchanged is pulled straight into
    // the block: a copy of every frame fewer. Until it is written the block holds nothing
    // (fBlockUnwritten stays set), so a pull that comes to nothing leaves no trace. Its samples
    // pass as they are, a negative zero too.
    const bool inPlace = fBlockUnwritten && !matrix;
    float* src = inPlace ? out : s.Pull.data();
    fPullOffset = offset;
    const size_t valid = frames ? PullResampled(iContext, s, src, frames) : 0;
    // A pull that took what was set on the channel after its removal sees the removal too:
    // a stopped channel is never heard with the volume or position it is given for its next
    // start.
    if (s.Removed.load(std::memory_order_acquire))
        return 0;
    if (s.Remaining >= 0) {
        s.Remaining -= int64_t(frames);
        if (s.Remaining == 0)
            s.Ended = true;
    }
    if (s.Envelope) {
        // By the envelope's segments: the node is looked up once a segment, not once a frame,
        // and each frame's gain is the segment's formula at its position.
        const auto& nodes = s.Envelope->Nodes;
        size_t j = 0;
        while (j < valid) {
            const uint64_t p = s.EnvelopePosition;
            size_t run = valid - j;
            float* frames = src + j * ch;
            if (p <= nodes.front().Position || p >= nodes.back().Position) {
                const bool before = p <= nodes.front().Position;
                if (before)
                    run = std::min<uint64_t>(run, nodes.front().Position - p + 1);
                const float gain = before ? nodes.front().Value : nodes.back().Value;
                for (size_t k = 0; k < run * size_t(ch); ++k)
                    frames[k] *= gain;
            } else {
                auto next = std::upper_bound(nodes.begin(), nodes.end(), p, [](uint64_t v, auto& n) { return v < n.Position; });
                auto prev = next - 1;
                run = std::min<uint64_t>(run, next->Position - p);
                const double span = double(next->Position - prev->Position);
                const double step = next->Value - prev->Value;
                for (size_t f = 0; f < run; ++f) {
                    const double x = double(p + f - prev->Position) / span;
                    const float gain = float(prev->Value + step * x);
                    for (int c = 0; c < ch; ++c)
                        frames[f * ch + c] *= gain;
                }
            }
            j += run;
            s.EnvelopePosition += run;
        }
    }
    s.Meter.Meter(src, valid);
    if (fBlockUnwritten) {
        // The first source of the block writes it: what it does not cover is silence.
        fBlockUnwritten = false;
        std::fill(oBuffer, out, 0.0f);
        std::fill(out + valid * size_t(outCh), oBuffer + iFrames * size_t(outCh), 0.0f);
        if (!inPlace)
            MixFrames<true>(out, src, valid, ch, outCh, m);
    } else {
        MixFrames<false>(out, src, valid, ch, outCh, m);
    }
    if (s.Ended) {
        s.PublishedEnded.store(true, std::memory_order_release);
        s.Lookahead.store(0, std::memory_order_release);
    }
    return offset + valid;
}

size_t TMixerStream::Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) {
    if (!iContext.MayBlock)
        fRealTimePassAt.store(SteadyNanoseconds(), std::memory_order_release);
    fCommands.Drain([this](const TCommand& c) { Apply(c); });
    const int outCh = Info().Channels;
    size_t done = 0;
    while (done < iFrames) {
        const size_t block = std::min(iFrames - done, cBlockFrames);
        float* out = oBuffer + done * outCh;
        fBlockUnwritten = true;
        bool anyLive = false;
        // The frames of the block that the sources gave: where the last source ends inside
        // the block, its last frames are still part of the stream.
        size_t covered = 0;
        for (TSource* s : fSources)
            s->LateStart = false;
        for (fMixIndex = 0; fMixIndex < fSources.size(); ++fMixIndex) {
            TSource* s = fSources[fMixIndex];
            covered = std::max(covered, MixSource(iContext, *s, out, block));
            if (!s->Ended)
                anyLive = true;
        }
        // Sources that a sync started after their turn in this block join it where it fired.
        for (TSource* s : fSources)
            if (s->LateStart) {
                s->LateStart = false;
                covered = std::max(covered, MixSource(iContext, *s, out, block));
                if (!s->Ended)
                    anyLive = true;
            }
        if (fBlockUnwritten) {
            fBlockUnwritten = false;
            std::fill(out, out + block * outCh, 0.0f);
        }
        fAllEnded.store(fEverHadSource && !anyLive, std::memory_order_release);
        if (!anyLive && !(fMixerFlags & mfNonStop)) {
            done += std::min(covered, block);
            break;
        }
        done += block;
    }
    return done;
}

bool TMixerStream::SourceEnded() const {
    return (fMixerFlags & mfEnd) && fAllEnded.load(std::memory_order_acquire);
}
