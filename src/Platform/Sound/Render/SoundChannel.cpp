/*
 * Renders one channel in runs of interleaved float frames while control threads change it. Calls
 * from outside the pass queue commands, and Render drains them before it makes frames, so its own
 * tables and slides need no lock. Each run is cut at the next sync position or slide end, then
 * passes through source, effects, gains and meter before the position advances. The control side
 * owns syncs and effects and the rendering side holds bare pointers to them, so a removed entry
 * waits in fRetired until its removal is applied and its deliveries are done.
 */
#include "Platform/Sound/Render/SoundChannel.h"

#include <algorithm>
#include <cmath>

namespace {

std::atomic<TSoundHandle> gNextHandle{1}; // process-wide handle counter (ids only, no state)

// These limits are also the reserved sizes of the rendering side's tables. Raising one costs
// memory in every channel, but the tables must never have to grow during a pass.
constexpr size_t cMaxSyncs = 256;
constexpr size_t cMaxDsps = 32;
// The sequence of a removal that is not queued yet (see TSoundChannel::Reserved).
constexpr uint64_t cUnposted = UINT64_MAX;

float DefaultAttribute(int iAttribute, const TChannelInfo& iInfo) {
    switch (TSoundAttribute(iAttribute)) {
    case TSoundAttribute::saVolume: return 1.0f;
    case TSoundAttribute::saFrequency: return float(iInfo.SampleRate);
    default: return 0.0f;
    }
}

} // namespace

TSoundChannel::TSoundChannel(const TChannelInfo& iInfo)
    : fHandle(gNextHandle.fetch_add(1)), fInfo(iInfo), fMeter(std::clamp(iInfo.Channels, 1, cMaxChannels), iInfo.SampleRate) {
    // fMeter is built before this check can run, which is why it gets a clamped channel count: an
    // unsupported format must reach this throw and not the meter.
    if (fInfo.Channels < 1 || fInfo.Channels > cMaxChannels || fInfo.SampleRate <= 0)
        throw ESoundError(TSoundError::seFormat, QStringLiteral("Unsupported channel format: %1 Hz, %2 channels")
                                                     .arg(fInfo.SampleRate).arg(fInfo.Channels));
    for (int a = 0; a < cSoundAttributeCount; ++a) {
        fAttributes[a] = DefaultAttribute(a, fInfo);
        fPublishedAttributes[a].store(fAttributes[a]);
        fPublishedSliding[a].store(false);
    }
    // Reserved here, on the creating thread, so that Apply can insert without allocating. Apply
    // also takes the capacity as its bound.
    fSyncs.reserve(cMaxSyncs);
    fDsps.reserve(cMaxDsps);
}

// A device's queue holds bare pointers to sync entries, so each entry must outlive its undelivered
// events. The thread that delivers them has to keep running meanwhile, or this wait does not end.
TSoundChannel::~TSoundChannel() {
    // Nothing renders this channel any more (its owners dropped it), but syncs may still be on
    // their way through a device's queue.
    for (auto& sync : fSyncOwners)
        while (sync->PendingDeliveries.load(std::memory_order_acquire) > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    for (auto& retired : fRetired)
        if (retired.Sync)
            while (retired.Sync->PendingDeliveries.load(std::memory_order_acquire) > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
}

// Rounds to the nearest frame: 0.5 s at 44100 Hz gives 22050. Zero and negative times give 0,
// which makes a slide take its target at once.
uint64_t TSoundChannel::SecondsToFrames(double iSeconds) const {
    return iSeconds <= 0 ? 0 : uint64_t(std::llround(iSeconds * fInfo.SampleRate));
}

// Inside the pass the command takes effect at once, since the queue is not drained again before
// the next pass. The 0 returned then is no larger than any applied sequence, so a removal made
// this way counts as applied.
uint64_t TSoundChannel::PostCommand(const TCommand& iCommand) {
    if (InRender()) {
        Apply(iCommand);
        return 0;
    }
    return fCommands.Post(iCommand);
}

void TSoundChannel::SetAttribute(TSoundAttribute iAttribute, float iValue) {
    const int a = int(iAttribute);
    // Published before the command is queued, so that a reader sees the new value at once, even if
    // no pass runs for a while.
    fPublishedAttributes[a].store(iValue, std::memory_order_release);
    fPublishedSliding[a].store(false, std::memory_order_release);
    PostCommand({TCommandKind::ckSetAttribute, a, iValue, 0, nullptr});
    AttributeChanged(iAttribute, nullptr);
}

float TSoundChannel::Attribute(TSoundAttribute iAttribute) const {
    return fPublishedAttributes[int(iAttribute)].load(std::memory_order_acquire);
}

void TSoundChannel::SlideAttribute(TSoundAttribute iAttribute, float iTarget, double iSeconds) {
    const int a = int(iAttribute);
    TCommand command{TCommandKind::ckSlide, a, iTarget, SecondsToFrames(iSeconds), nullptr};
    // A slide that follows the position runs from where the channel stands now, from the value
    // it has now: the rendering side and the channel's own workers take the same course.
    const bool inRender = InRender();
    const TAttributeSlide slide{inRender ? fPosition : Position(), command.Frames, inRender ? fAttributes[a] : Attribute(iAttribute),
                                iTarget};
    command.From = slide.From;
    command.Start = slide.Start;
    // Must come before PostCommand: a slide of zero frames clears this flag when it is applied,
    // and setting it afterwards could leave the attribute marked as sliding for good.
    fPublishedSliding[a].store(true, std::memory_order_release);
    PostCommand(command);
    AttributeChanged(iAttribute, &slide);
}

bool TSoundChannel::IsSliding(TSoundAttribute iAttribute) const {
    return fPublishedSliding[int(iAttribute)].load(std::memory_order_acquire);
}

// Changes only the bits in iMask and returns the resulting flags: 0101 with iFlags 0010 and iMask
// 0011 becomes 0110. A failed exchange reloads old, so a change made by another thread in between
// is kept.
uint32_t TSoundChannel::SetFlags(uint32_t iFlags, uint32_t iMask) {
    uint32_t old = fFlags.load();
    while (!fFlags.compare_exchange_weak(old, (old & ~iMask) | (iFlags & iMask))) {
    }
    return (old & ~iMask) | (iFlags & iMask);
}

TSyncId TSoundChannel::SetSync(TSyncType iType, uint64_t iPosition, uint32_t iOptions, TSyncProc iProc) {
    auto entry = std::make_shared<TSyncEntry>();
    entry->Type = iType;
    entry->Position = iPosition;
    entry->Options = iOptions;
    entry->Proc = std::move(iProc);
    {
        std::lock_guard lock(fControlMutex);
        CollectRetired();
        // Removals not queued yet count as taken places: 255 owned syncs and one such removal make
        // 256, and the call throws. Without them Apply could find the table full and leave the new
        // sync out.
        if (fSyncOwners.size() + Reserved(true) >= cMaxSyncs)
            throw ESoundError(TSoundError::seFull, QStringLiteral("SetSync: the channel has %1 syncs, as many as it takes").arg(cMaxSyncs));
        entry->Id = fNextSyncId++;
        fSyncOwners.push_back(entry);
    }
    // The command carries a bare pointer, kept valid by fSyncOwners and later by fRetired. The
    // entry is complete by now, id included, because the renderer may fire it as soon as the
    // command is applied.
    PostCommand({TCommandKind::ckAddSync, 0, 0, 0, entry.get()});
    return entry->Id;
}

// Moves the entry from the owners to fRetired, queues the removal, then notes its sequence.
// Outside a pass the sync can still fire after this returns, until the renderer has drained the
// command. An unknown id is ignored.
void TSoundChannel::RemoveSync(TSyncId iSync) {
    TSyncEntryPtr entry;
    {
        std::lock_guard lock(fControlMutex);
        auto it = std::find_if(fSyncOwners.begin(), fSyncOwners.end(), [&](auto& s) { return s->Id == iSync; });
        if (it == fSyncOwners.end())
            return;
        entry = *it;
        fSyncOwners.erase(it);
        // Retired before the command is posted: cUnposted is the largest sequence, so a
        // CollectRetired on another thread cannot free the entry while its real sequence is still
        // unknown.
        fRetired.push_back({cUnposted, entry, nullptr});
    }
    const uint64_t sequence = PostCommand({TCommandKind::ckRemoveSync, 0, 0, 0, entry.get()});
    std::lock_guard lock(fControlMutex);
    // Searched anew, as other threads may have added or erased entries in fRetired while the mutex
    // was free.
    for (TRetired& r : fRetired)
        if (r.Sync == entry)
            r.Sequence = sequence;
}

// Takes the same path as SetSync, with a limit of its own. iProc is later called in the render
// pass, with interleaved samples it may change in place, a frame count and a channel count.
TDspId TSoundChannel::SetDsp(TDspProc iProc, int iPriority) {
    auto entry = std::make_shared<TDspEntry>();
    entry->Priority = iPriority;
    entry->Proc = std::move(iProc);
    {
        std::lock_guard lock(fControlMutex);
        CollectRetired();
        if (fDspOwners.size() + Reserved(false) >= cMaxDsps)
            throw ESoundError(TSoundError::seFull, QStringLiteral("SetDsp: the channel has %1 effects, as many as it takes").arg(cMaxDsps));
        entry->Id = fNextDspId++;
        fDspOwners.push_back(entry);
    }
    PostCommand({TCommandKind::ckAddDsp, 0, 0, 0, entry.get()});
    return entry->Id;
}

// Works as RemoveSync does. Outside a pass the effect may still run after this returns, so
// whatever its procedure uses has to stay valid until the removal is applied.
void TSoundChannel::RemoveDsp(TDspId iDsp) {
    TDspEntryPtr entry;
    {
        std::lock_guard lock(fControlMutex);
        auto it = std::find_if(fDspOwners.begin(), fDspOwners.end(), [&](auto& d) { return d->Id == iDsp; });
        if (it == fDspOwners.end())
            return;
        entry = *it;
        fDspOwners.erase(it);
        fRetired.push_back({cUnposted, nullptr, entry});
    }
    const uint64_t sequence = PostCommand({TCommandKind::ckRemoveDsp, 0, 0, 0, entry.get()});
    std::lock_guard lock(fControlMutex);
    for (TRetired& r : fRetired)
        if (r.Dsp == entry)
            r.Sequence = sequence;
}

size_t TSoundChannel::Reserved(bool iSyncs) const {
    // Called with fControlMutex held. The rendering side's tables have room for exactly as many
    // entries as the control side lets a channel have. An entry that another thread is removing
    // and whose removal is not queued yet still holds its place there: an addition queued before
    // that removal reaches the table first.
    return size_t(std::count_if(fRetired.begin(), fRetired.end(),
                                [&](const TRetired& r) { return r.Sequence == cUnposted && (iSyncs ? bool(r.Sync) : bool(r.Dsp)); }));
}

void TSoundChannel::CollectRetired() {
    // Called with fControlMutex held: frees what the renderer has let go of.
    const uint64_t applied = fCommands.Applied();
    // The sequence is tested first: once the removal is applied the renderer can no longer fire
    // the sync, so its delivery count can only fall. A removal with sequence 7 stays while
    // Applied() is 6. Effects have no deliveries and need the sequence alone.
    std::erase_if(fRetired, [&](const TRetired& r) {
        return r.Sequence <= applied && (!r.Sync || r.Sync->PendingDeliveries.load() == 0);
    });
}

void TSoundChannel::SetPosition(uint64_t iFrame) {
    if (!DoCanSeek())
        throw ESoundError(TSoundError::sePosition, QStringLiteral("SetPosition: the channel cannot seek"));
    const int64_t length = Length();
    // A negative length sets no upper bound. The end itself is a valid position: with a length of
    // 1000, 1000 passes and 1001 throws.
    if (length >= 0 && int64_t(iFrame) > length)
        throw ESoundError(TSoundError::sePosition, QStringLiteral("SetPosition: %1 is beyond the end (%2)").arg(iFrame).arg(length));
    fPublishedPosition.store(iFrame, std::memory_order_release);
    // The preparation runs on the calling thread and before the command is queued, so it is done
    // when the renderer reaches the seek. A seek from within the pass skips it.
    if (!InRender())
        PrepareSeek(iFrame);
    PostCommand({TCommandKind::ckSetPosition, 0, 0, iFrame, nullptr});
}

// Touches state that belongs to the rendering side, so it runs only inside a pass: from the drain
// at the start of Render, or directly from PostCommand.
void TSoundChannel::Apply(const TCommand& iCommand) {
    const int a = iCommand.Attribute;
    switch (iCommand.Kind) {
    case TCommandKind::ckSetAttribute:
        fAttributes[a] = iCommand.Value;
        // A plain set breaks off a running slide without firing its stSlide syncs.
        fSlides[a].Active = false;
        break;
    case TCommandKind::ckSlide:
        // Without frames there is no course to follow: the target is taken and published here, and
        // no stSlide sync fires.
        if (iCommand.Frames == 0) {
            fAttributes[a] = iCommand.Value;
            fSlides[a].Active = false;
            fPublishedAttributes[a].store(iCommand.Value, std::memory_order_release);
            fPublishedSliding[a].store(false, std::memory_order_release);
        } else if (SlideFollowsPosition(TSoundAttribute(a))) {
            fSlides[a] = {true, true, iCommand.From, iCommand.Value, iCommand.Frames, 0, iCommand.Start};
            // The value of the course where the position stands; the pass ends the slide (and
            // fires its syncs) when the position has reached the course's end.
            fAttributes[a] = TAttributeSlide{iCommand.Start, iCommand.Frames, iCommand.From, iCommand.Value}.At(fPosition);
        } else {
            fSlides[a] = {true, false, fAttributes[a], iCommand.Value, iCommand.Frames, 0, 0};
        }
        break;
    case TCommandKind::ckAddSync:
        if (fSyncs.size() < fSyncs.capacity())
            fSyncs.push_back(static_cast<TSyncEntry*>(iCommand.Object));
        break;
    case TCommandKind::ckRemoveSync:
        // A one-time sync that has fired is already out of the table; the erase then finds
        // nothing, which does no harm.
        std::erase(fSyncs, static_cast<TSyncEntry*>(iCommand.Object));
        break;
    case TCommandKind::ckAddDsp: {
        auto* dsp = static_cast<TDspEntry*>(iCommand.Object);
        if (fDsps.size() < fDsps.capacity()) {
            // Higher priorities run first, equal ones in the order they were added: a new 3 among
            // 5, 3, 3, 1 goes just before the 1.
            auto at = std::find_if(fDsps.begin(), fDsps.end(), [&](TDspEntry* d) { return d->Priority < dsp->Priority; });
            fDsps.insert(at, dsp); // within the reserved capacity: no allocation
        }
        break;
    }
    case TCommandKind::ckRemoveDsp:
        std::erase(fDsps, static_cast<TDspEntry*>(iCommand.Object));
        break;
    case TCommandKind::ckSetPosition:
        DoSeek(iCommand.Frames);
        fPosition = iCommand.Frames;
        fPositionFraction = 0;
        // No position counts as done, so syncs at the new position fire even if it is the one
        // where syncs fired last.
        fPositionSyncsDoneAt = UINT64_MAX;
        fEndFired = false;
        // Render compares this count before and after its callbacks to learn that one of them
        // moved the position.
        ++fSeeks;
        fEnded.store(false, std::memory_order_release);
        // Published again, because a pass that was running when SetPosition stored the value may
        // have overwritten it with its own position.
        fPublishedPosition.store(fPosition, std::memory_order_release);
        break;
    }
}

void TSoundChannel::Fire(const TRenderContext& iContext, TSyncEntry* iEntry, int64_t iData) {
    TSyncEvent event{iEntry->Id, fHandle, iEntry->Type, fPosition, iData, fRenderDone};
    // A mix-time sync is called at once, in the middle of the pass, and can therefore still move
    // the position or change what follows. Unlike with CallSync, an exception from it passes on
    // through Render.
    if (iEntry->Options & soMixTime) {
        if (iEntry->Proc)
            iEntry->Proc(event);
    } else if (!iContext.Syncs) {
        TSyncQueue::CallSync(iEntry->Proc, event); // an offline pass, on a control or worker thread
    } else {
        iContext.Syncs->Push(iEntry, event);
    }
}

void TSoundChannel::FireSyncs(const TRenderContext& iContext, TSyncType iType, int64_t iData) {
    for (size_t i = 0; i < fSyncs.size();) {
        TSyncEntry* entry = fSyncs[i];
        if (entry->Type != iType) {
            ++i;
            continue;
        }
        // Taken out before the call: the callback may change fSyncs through PostCommand, and i
        // might then name another entry. After the erase i already stands at the next one. The
        // entry remains in fSyncOwners and counts towards the limit until RemoveSync.
        if (entry->Options & soOneTime)
            fSyncs.erase(fSyncs.begin() + i);
        else
            ++i;
        Fire(iContext, entry, iData);
    }
}

void TSoundChannel::FireSyncsNow(TSyncType iType, int64_t iData) {
    // Metadata arrives on a worker thread: such syncs are called there, never in a mix.
    std::vector<TSyncEntryPtr> syncs;
    {
        // The entries are copied under the lock and called without it, because a callback may use
        // SetSync or RemoveSync, which lock the same mutex. The shared pointers keep an entry
        // alive if it is removed meanwhile.
        std::lock_guard lock(fControlMutex);
        for (auto& s : fSyncOwners)
            if (s->Type == iType)
                syncs.push_back(s);
    }
    for (auto& s : syncs) {
        TSyncQueue::CallSync(s->Proc, {s->Id, fHandle, iType, Position(), iData});
        if (s->Options & soOneTime)
            RemoveSync(s->Id);
    }
}

void TSoundChannel::FirePositionSyncs(const TRenderContext& iContext) {
    // Render comes here on each turn of its loop, and the position can stand still between turns:
    // at a rate of 0.25 one frame adds no whole step. This test keeps the syncs from firing twice
    // there.
    if (fPositionSyncsDoneAt == fPosition)
        return;
    fPositionSyncsDoneAt = fPosition;
    const uint64_t at = fPosition;
    // Ends as soon as a callback moves the position, since the remaining syncs belong to a place
    // the channel has left.
    for (size_t i = 0; i < fSyncs.size() && fPosition == at;) {
        TSyncEntry* entry = fSyncs[i];
        if (entry->Type != TSyncType::stPosition || entry->Position != at) {
            ++i;
            continue;
        }
        if (entry->Options & soOneTime)
            fSyncs.erase(fSyncs.begin() + i);
        else
            ++i;
        Fire(iContext, entry, 0);
    }
}

QString TSoundChannel::Error() const {
    std::lock_guard lock(fErrorMutex);
    return fError;
}

void TSoundChannel::Fail(const QString& iText) {
    {
        std::lock_guard lock(fErrorMutex);
        fError = iText;
    }
    ReportSoundFailure(QStringLiteral("Channel %1: %2").arg(fHandle).arg(iText));
}

void TSoundChannel::ReportStall(const TRenderContext& iContext, bool iStalled) {
    // The exchange lets only a change through, so a long stall fires once with 0 when it begins
    // and once with 1 when data flows again.
    if (fStalled.exchange(iStalled) != iStalled)
        FireSyncs(iContext, TSyncType::stStall, iStalled ? 0 : 1);
}

// Returns the frames made, fewer than iFrames when the source ended or ran short; only those at
// the start of oBuffer count. Each turn of the loop fires the syncs due, cuts a run, fills and
// shapes it, then settles what a short run means.
size_t TSoundChannel::Render(const TRenderContext& iContext, float* oBuffer, size_t iFrames) {
    // A callback that throws out of an offline pass (on a worker) leaves the channel as a
    // control thread would find it: nothing renders it.
    struct TRenderingThread {
        std::atomic<std::thread::id>& Marker;
        const std::thread::id Previous;
        ~TRenderingThread() { Marker.store(Previous, std::memory_order_release); }
    } rendering{fRenderThread, fRenderThread.exchange(std::this_thread::get_id(), std::memory_order_acq_rel)};
    fCommands.Drain([this](const TCommand& c) { Apply(c); });
    const int channels = fInfo.Channels;
    size_t done = 0;
    fRenderDone = 0;
    while (done < iFrames) {
        fRenderDone = done;
        FirePositionSyncs(iContext);
        size_t chunk = iFrames - done;
        uint64_t target = UINT64_MAX; // the next sync position within this chunk
        // Each sync is measured against the chunk already cut, which leaves the nearest. At rate
        // 1, with position 1000, 512 frames to go and a sync at 1200, the run is 200 frames; the
        // next turn fires the sync and goes on with 312.
        for (TSyncEntry* s : fSyncs)
            if (s->Type == TSyncType::stPosition && s->Position > fPosition && FramesUntil(s->Position) <= chunk) {
                chunk = FramesUntil(s->Position);
                // Two positions can need the same number of frames. From 100 at rate 2, syncs at
                // 103 and 104 both need 2; the smaller becomes the target, so 103 fires first and
                // 104 is reached by a run of its own.
                target = std::min(target, s->Position);
            }
        for (const TSlide& slide : fSlides) {
            if (!slide.Active)
                continue;
            if (!slide.FollowsPosition) {
                // These slides are timed in rendered frames, not by position: with 900 of 1000
                // done, the run is at most 100 frames.
                chunk = std::min<size_t>(chunk, size_t(slide.Total - slide.Done));
                continue;
            }
            // A slide by position ends like a sync position: the run is cut to reach it exactly.
            const uint64_t end = slide.Start + slide.Total;
            if (end > fPosition && FramesUntil(end) <= chunk) {
                chunk = FramesUntil(end);
                target = std::min(target, end);
            }
        }
        float* out = oBuffer + done * channels;
        const size_t got = chunk ? Produce(iContext, out, chunk) : 0;
        const uint64_t seeks = fSeeks;
        if (got > 0) {
            ReportStall(iContext, false);
            // Effects get the samples before volume and pan, while the meter measures the result
            // after both.
            for (TDspEntry* dsp : fDsps)
                dsp->Proc(out, got, channels);
            uint32_t finished = ApplyGains(out, got);
            fMeter.Meter(out, got);
            // A mix-time callback that moved the position while this run was made has set the
            // position that follows the run: the run's frames no longer count.
            if (fSeeks == seeks)
                Advance(got, got == chunk ? target : UINT64_MAX);
            done += got;
            fRenderDone = done;
            fPublishedPosition.store(fPosition, std::memory_order_release);
            // Must follow Advance, because it takes the values from the new position.
            finished |= FollowPosition();
            // A slide ends at the frame after the last one it shaped, where the position is now.
            for (int a = 0; a < cSoundAttributeCount; ++a)
                if (finished & (1u << a))
                    FireSyncs(iContext, TSyncType::stSlide, a);
        }
        if (fSeeks != seeks && done < iFrames)
            continue; // go on from where a callback moved the position
        // A run shorter than asked means that the source has ended or has no data for now;
        // SourceEnded tells which.
        if (got < chunk || chunk == 0) {
            if (SourceEnded()) {
                if (!fEndFired) {
                    fEndFired = true;
                    if (EndIsStall())
                        ReportStall(iContext, true);
                    FireSyncs(iContext, TSyncType::stEnd, 0);
                }
                // The flag is read at each end, so looping can be switched while the channel
                // plays. The position must be above 0: a source that ends without giving a frame
                // would otherwise seek back and end again forever.
                if ((fFlags.load(std::memory_order_acquire) & cfLoop) && DoCanSeek() && fPosition > 0) {
                    DoSeek(0);
                    fPosition = 0;
                    fPositionFraction = 0;
                    fPositionSyncsDoneAt = UINT64_MAX;
                    fEndFired = false;
                    continue;
                }
                // An end sync may have moved the position (a loop): go on from there.
                if (!SourceEnded())
                    continue;
                // Set only after the end syncs and the loop had their chance to go on. A later
                // seek clears it.
                fEnded.store(true, std::memory_order_release);
            } else if (chunk > 0 && !iContext.ReadAhead) {
                ReportStall(iContext, true);
            }
            break;
        }
    }
    return done;
}

// Rendered frames needed to reach iTarget, which must lie ahead of fPosition as the difference is
// unsigned. From 100 with fraction 0.5 to 110 at rate 1.5: 9.5 / 1.5 = 6.33, so 7. At least 1, so
// that the loop moves on.
size_t TSoundChannel::FramesUntil(uint64_t iTarget) const {
    const double rate = PositionRate();
    if (rate == 1.0)
        return size_t(iTarget - fPosition);
    return std::max<size_t>(1, size_t(std::ceil((double(iTarget - fPosition) - fPositionFraction) / rate)));
}

void TSoundChannel::Advance(size_t iFrames, uint64_t iTarget) {
    const double rate = PositionRate();
    if (rate == 1.0) {
        fPosition += iFrames;
    } else {
        const double advance = double(iFrames) * rate + fPositionFraction;
        const uint64_t whole = uint64_t(advance);
        // The part below one frame is carried into the next run, so that the position does not
        // drift at rates other than 1.
        fPositionFraction = advance - double(whole);
        fPosition += whole;
    }
    // Going on with FramesUntil's example, 7 frames at rate 1.5 plus 0.5 give 11 and would land on
    // 111; the target puts the position back on 110, where the sync matches exactly.
    if (iTarget != UINT64_MAX && fPosition != iTarget) {
        // Rounding must not step over a sync that this run was cut to reach.
        fPosition = iTarget;
        fPositionFraction = 0;
    }
}

// Shapes a run in place by volume and pan, moves on the slides timed in frames, and returns one
// bit per attribute whose slide ended. Render fires the syncs for these bits later, when the
// position has advanced.
uint32_t TSoundChannel::ApplyGains(float* ioBuffer, size_t iFrames) {
    const int channels = fInfo.Channels;
    for (int a = 0; a < cSoundAttributeCount; ++a) {
        TSlide& slide = fSlides[a];
        if (!slide.Active || slide.FollowsPosition || a == int(TSoundAttribute::saVolume) || a == int(TSoundAttribute::saPan))
            continue;
        // Non-gain attributes step once per chunk; the chunk never crosses the slide's end.
        slide.Done += iFrames;
        fAttributes[a] = float(slide.From + (slide.To - slide.From) * double(slide.Done) / double(slide.Total));
    }
    TSlide& volumeSlide = fSlides[int(TSoundAttribute::saVolume)];
    TSlide& panSlide = fSlides[int(TSoundAttribute::saPan)];
    const bool pan = channels == 2;
    const float volume = fAttributes[int(TSoundAttribute::saVolume)];
    const float balance = fAttributes[int(TSoundAttribute::saPan)];
    if (!volumeSlide.Active && (!pan || !panSlide.Active)) {
        // Steady gains: one loop over the samples, which the compiler vectorises, and none at
        // all at unity gain (most channels of a mix).
        const float left = pan ? volume * std::min(1.0f, 1.0f - balance) : volume;
        // Pan only lowers the side it moves away from: a balance of 0.5 halves the left gain and
        // leaves the right at volume, and -1 silences the right.
        const float right = pan ? volume * std::min(1.0f, 1.0f + balance) : volume;
        if (pan && (left != 1.0f || right != 1.0f)) {
            for (size_t f = 0; f < iFrames; ++f) {
                ioBuffer[2 * f] *= left;
                ioBuffer[2 * f + 1] *= right;
            }
        } else if (!pan && volume != 1.0f) {
            for (size_t k = 0; k < iFrames * size_t(channels); ++k)
                ioBuffer[k] *= volume;
        }
    } else {
        // A slide gives each frame a gain of its own: the gains of a run first, each as the
        // slide's own formula gives it, then a loop that applies them.
        constexpr size_t cRun = 256;
        // Fixed blocks on the stack avoid an allocation in the pass; Done carries a slide from one
        // block to the next.
        float gains[cRun];
        float rightGains[cRun];
        for (size_t start = 0; start < iFrames; start += cRun) {
            const size_t run = std::min(cRun, iFrames - start);
            float* frames = ioBuffer + start * size_t(channels);
            // The first frame gets From, and To is reached one frame after the last: a slide from
            // 0 to 1 over 4 frames gives 0, 0.25, 0.5, 0.75.
            for (size_t f = 0; f < run; ++f)
                gains[f] = volumeSlide.Active ? float(volumeSlide.From + (volumeSlide.To - volumeSlide.From) *
                                                                             double(volumeSlide.Done + f) /
                                                                             double(volumeSlide.Total))
                                              : volume;
            if (volumeSlide.Active)
                volumeSlide.Done += run;
            if (pan) {
                for (size_t f = 0; f < run; ++f) {
                    const float p = panSlide.Active ? float(panSlide.From + (panSlide.To - panSlide.From) *
                                                                                double(panSlide.Done + f) /
                                                                                double(panSlide.Total))
                                                    : balance;
                    // The right gain comes first, because the next line overwrites the shared
                    // volume gain with the left one.
                    rightGains[f] = gains[f] * std::min(1.0f, 1.0f + p);
                    gains[f] *= std::min(1.0f, 1.0f - p);
                }
                if (panSlide.Active)
                    panSlide.Done += run;
                for (size_t f = 0; f < run; ++f) {
                    frames[2 * f] *= gains[f];
                    frames[2 * f + 1] *= rightGains[f];
                }
            } else {
                // A gain of 1 leaves a sample as it is: no frame needs a test of its own.
                for (size_t f = 0; f < run; ++f)
                    for (int c = 0; c < channels; ++c)
                        frames[f * size_t(channels) + size_t(c)] *= gains[f];
            }
        }
    }
    if (!pan && panSlide.Active)
        panSlide.Done += iFrames; // pan shapes nothing here, but its slide runs its time
    uint32_t finished = 0;
    for (int a = 0; a < cSoundAttributeCount; ++a) {
        TSlide& slide = fSlides[a];
        if (slide.FollowsPosition)
            continue; // moved by FollowPosition once the position has advanced
        if (slide.Active && slide.Done >= slide.Total) {
            slide.Active = false;
            // Takes the target itself instead of the formula's result, so no rounding remains
            // after the slide.
            fAttributes[a] = float(slide.To);
            fPublishedSliding[a].store(false, std::memory_order_release);
            fPublishedAttributes[a].store(fAttributes[a], std::memory_order_release);
            finished |= 1u << a;
        } else if (slide.Active) {
            fPublishedAttributes[a].store(float(slide.From + (slide.To - slide.From) * double(slide.Done) / double(slide.Total)),
                                          std::memory_order_release);
        }
    }
    return finished;
}

uint32_t TSoundChannel::FollowPosition() {
    uint32_t finished = 0;
    for (int a = 0; a < cSoundAttributeCount; ++a) {
        TSlide& slide = fSlides[a];
        if (!slide.Active || !slide.FollowsPosition)
            continue;
        const TAttributeSlide course{slide.Start, slide.Total, float(slide.From), float(slide.To)};
        fAttributes[a] = course.At(fPosition);
        // Counted from the position, so a seek carries the slide along: with Start 1000 and Total
        // 500, position 1200 gives 200, 900 gives 0, and 1600 gives 500, which ends it.
        slide.Done = fPosition > slide.Start ? std::min(slide.Total, fPosition - slide.Start) : 0;
        if (slide.Done >= slide.Total) {
            slide.Active = false;
            fPublishedSliding[a].store(false, std::memory_order_release);
            finished |= 1u << a;
        }
        fPublishedAttributes[a].store(fAttributes[a], std::memory_order_release);
    }
    return finished;
}

// Drives the channel from the calling thread with a pass that may block and has no queue, so syncs
// are called in place. It returns short only at the end: a source that is merely out of data is
// asked again after 1 ms, for as long as it takes.
size_t TSoundChannel::GetData(float* oBuffer, size_t iFrames) {
    TRenderContext context{true, nullptr};
    size_t done = 0;
    while (done < iFrames) {
        const size_t got = Render(context, oBuffer + done * fInfo.Channels, iFrames - done);
        done += got;
        if (got == 0 && Ended())
            break;
        if (got == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
}

size_t TSoundChannel::GetData(int16_t* oBuffer, size_t iFrames) {
    const size_t channels = size_t(fInfo.Channels);
    // Converts through a block of at most 4096 frames, whatever the request: 10000 frames go as
    // 4096, 4096 and 1808. With iFrames 0 the block is empty and the loop is not entered.
    std::vector<float> block(std::min<size_t>(iFrames, 4096) * channels);
    size_t done = 0;
    while (done < iFrames) {
        const size_t n = std::min(iFrames - done, block.size() / channels);
        const size_t got = GetData(block.data(), n);
        std::transform(block.begin(), block.begin() + ptrdiff_t(got * channels), oBuffer + done * channels, ToPcm16);
        done += got;
        // The float version gives fewer frames only at the end, so there is nothing more to ask
        // for.
        if (got < n)
            break;
    }
    return done;
}

// Writes one peak per channel to oLevels, which needs room for Channels values. The frames
// measured are consumed: the position moves on and syncs fire as in any other reading. At the end
// it returns false and leaves oLevels untouched.
bool TSoundChannel::ReadLevels(double iSeconds, float* oLevels) {
    const size_t frames = std::max<size_t>(1, size_t(SecondsToFrames(iSeconds)));
    std::vector<float> buffer(frames * fInfo.Channels);
    const size_t got = GetData(buffer.data(), frames);
    if (got == 0)
        return false;
    for (int c = 0; c < fInfo.Channels; ++c) {
        float peak = 0;
        for (size_t f = 0; f < got; ++f)
            peak = std::max(peak, std::fabs(buffer[f * fInfo.Channels + c]));
        oLevels[c] = peak;
    }
    return true;
}

TChannelActivity TSoundChannel::Activity() const {
    // Tested before the stall, because a channel whose end counts as a stall has both flags set
    // and must be reported as ended.
    if (Ended())
        return TChannelActivity::caEnded;
    if (fStalled.load(std::memory_order_acquire))
        return TChannelActivity::caStalled;
    return TChannelActivity::caStopped;
}
