// The timing pass of playlists: start times, fixed times, overflows, underruns and
// backtiming of every entry, recomputed from scratch after each change.

#include "Playlist/Model/Playlist.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

double Frac(double iValue) {
    return iValue - std::trunc(iValue);
}

constexpr double cHour = 1.0 / 24;

using S = TPlaylistItemStatusFlag;

// What the pass reads of one entry, read once per pass: the walks back from fixed
// entries look at earlier entries again, and the items' getters take the items' locks.
struct TPassEntry {
    IPlaylistItem* Item = nullptr;
    TPlaylistItemMetadata* Metadata = nullptr;
    TPlaylistItemState State = TPlaylistItemState::pisNormal;
    TTiming Timing = TTiming::timNormal;
    TTimeValue Duration = 0; // effective playback duration
    TDateTime FixTime = 0;   // Hard and Soft entries only
    qint32 Frame = 0;        // Hard and Soft entries only
    bool Playable = false;
    bool Cueable = false;
    bool Active = false;

    TDateTime Calculated() const { return Metadata->DoGetStartTime(TStartTimeType::sttCalculated); }
    void SetCalculated(TDateTime iValue) const {
        Metadata->DoSetStartTime(TStartTimeType::sttCalculated, iValue);
    }
    void SetUnderrun(TTimeValue iValue) const {
        Metadata->DoSetCalculatedDuration(TCalculatedDurationType::cdtUnderrun, iValue);
    }
    bool Has(S iFlag) const { return Metadata->StatusFlags().Contains(iFlag); }
    void Include(S iFlag) const { Metadata->StatusFlags().Include(iFlag); }
    void Exclude(S iFlag) const { Metadata->StatusFlags().Exclude(iFlag); }
    // Passed over: this entry will not be reached before a later fixed time.
    void MarkOverflow() const {
        Include(S::pisfOverflow);
        Exclude(S::pisfFixedStart);
        SetUnderrun(0);
    }
};

bool IsFixed(TTiming iTiming) {
    return iTiming == TTiming::timHard || iTiming == TTiming::timSoft;
}

} // namespace

TDateTime TPlaylist::NearestDailyTime(TDateTime iReference, TDateTime iTime) {
    TDateTime result = std::trunc(iReference) + iTime;
    const double after = Frac(1 + iTime - Frac(iReference));
    if (after > 0.5) {
        if (result > iReference)
            result -= 1;
    } else if (result < iReference) {
        result += 1;
    }
    return result;
}

TDateTime TPlaylist::NearestHourlyTime(TDateTime iReference, TDateTime iTime) {
    const double minutes = Frac(iTime * 24) / 24;
    const double referenceMinutes = Frac(iReference * 24) / 24;
    TDateTime result = std::trunc(iReference * 24) / 24 + minutes;
    double after = minutes - referenceMinutes;
    if (after < 0)
        after += cHour;
    if (after <= cHour / 2) {
        if (result < iReference)
            result += cHour;
    } else if (result > iReference) {
        result -= cHour;
    }
    return result;
}

void TPlaylist::CalculateTimes(TDateTime iBaseTime) {
    fFixedTime = -1;
    fFixedTimeItem = nullptr;
    fDuration = 0;
    fEffectiveDuration = 0;
    fActiveDuration = 0;
    fRemainingCount = 0;
    const TBacktimingOptions options = DoGetBacktimingOptions();
    TDateTime clock = 0;
    bool absolute = false;
    if (iBaseTime <= 0) {
        fBacktimingBaseTime = 0;
    } else {
        fBacktimingBaseTime = NearestDailyTime(fInstance->FakeNow(), Frac(iBaseTime));
        clock = fBacktimingBaseTime;
        absolute = true;
    }
    bool anchored = true;
    TTimeValue offset = 0;
    TDateTime lastBreak = -1;

    const int count = GetCount();
    std::vector<TPassEntry> entries(static_cast<std::size_t>(count));
    std::vector<IPlaylistItemPtr> items(static_cast<std::size_t>(count));
    // Each record sends at most one message, at the end of the pass, also when it fails.
    int begun = 0;
    struct TEndUpdates {
        std::vector<TPassEntry>& fEntries;
        int& fBegun;
        void End() {
            const int begun = std::exchange(fBegun, 0);
            for (int i = 0; i < begun; ++i)
                fEntries[static_cast<std::size_t>(i)].Metadata->EndUpdate();
        }
        ~TEndUpdates() { End(); }
    } endUpdates{entries, begun};
    for (int i = 0; i < count; ++i) {
        TPassEntry& e = entries[static_cast<std::size_t>(i)];
        const TEntry& entry = EntryAt(i);
        const TEntryKind kind = EntryKind(entry);
        e.Metadata = kind.Metadata;
        if (!e.Metadata)
            throw EIntfCastError();
        e.Metadata->BeginUpdate();
        ++begun;
        e.Item = kind.Item;
        if (!e.Item)
            throw EIntfCastError();
        items[static_cast<std::size_t>(i)] = IPlaylistItemPtr(entry.Item, e.Item);
    }

    for (int i = 0; i < count; ++i) {
        TPassEntry& e = entries[static_cast<std::size_t>(i)];
        IPlaylistItem& item = *e.Item;
        TPlaylistItemMetadata& metadata = *e.Metadata;
        e.Duration = item.GetEffectivePlaybackDuration();
        e.State = metadata.DoGetState();
        e.Timing = item.GetTiming();
        e.Playable = item.IsPlayable();
        e.Cueable = item.IsCueable();
        if (IsFixed(e.Timing)) {
            e.FixTime = item.GetFixTime();
            e.Frame = item.GetFixTimeFrame();
        }

        fEffectiveDuration += e.Duration;
        fDuration += i == count - 1 ? item.GetHearableDuration() : e.Duration;
        if (e.State != TPlaylistItemState::pisHistory) {
            ++fRemainingCount;
            fActiveDuration += e.Duration;
        }
        metadata.DoSetOffset(offset);
        offset += e.Duration;

        TTimeValue position = 0;
        TTimeValue startPosition = 0;
        TDateTime startTime = 0;
        DoGetPlaybackInfo(i, e.Active, position, startPosition, startTime);
        if (!e.Active)
            startPosition = 0;

        e.SetUnderrun(0);
        metadata.DoSetCalculatedDuration(TCalculatedDurationType::cdtRemaining, item.GetDuration());
        e.Exclude(S::pisfFixedStart);
        e.Exclude(S::pisfFixedStartWait);
        e.Exclude(S::pisfOverflow);

        metadata.DoSetStartTime(TStartTimeType::sttSinceLastBreak, lastBreak == -1 ? -1 : clock - lastBreak);
        if (item.GetItemType() == TPlaylistItemType::pitBreak)
            lastBreak = clock;

        anchored = anchored || IsFixed(e.Timing) || (e.Active && e.Cueable);
        const TDateTime started = metadata.DoGetStartTime(TStartTimeType::sttStarted);
        switch (e.State) {
        case TPlaylistItemState::pisPlaying: {
            e.SetCalculated(started);
            const TTimeValue left = item.GetEffectivePlaybackEnd() - startPosition;
            clock = started + SecondsToDays(left);
            absolute = true;
            if (options.Contains(TBacktimingOption::btoLiveRemaining))
                metadata.DoSetCalculatedDuration(TCalculatedDurationType::cdtRemaining, left);
            for (int j = i - 1; j >= 0; --j)
                if (entries[static_cast<std::size_t>(j)].State == TPlaylistItemState::pisNormal)
                    entries[static_cast<std::size_t>(j)].MarkOverflow();
            break;
        }
        case TPlaylistItemState::pisHistory:
            e.SetCalculated(started);
            break;
        case TPlaylistItemState::pisNormal: {
            if (!anchored) {
                e.SetCalculated(-1);
                break;
            }
            const TTiming timing =
                DoIsItemExcluded(items[static_cast<std::size_t>(i)]) ? TTiming::timExcluded : e.Timing;
            if (timing == TTiming::timExcluded) {
                e.SetCalculated(-1);
                break;
            }
            if (!IsFixed(timing)) {
                e.SetCalculated(clock);
                clock += SecondsToDays(e.Duration);
                break;
            }

            // The fixed block.
            const TDateTime reference = absolute ? clock : fInstance->FakeNow() + clock;
            TDateTime target = item.GetOptions().Contains(TPlaylistItemOption::pioHourlyFixTime)
                                   ? NearestHourlyTime(reference, e.FixTime)
                                   : NearestDailyTime(reference, e.FixTime);
            // The item's Anchor point, not its start, falls on the fixed time.
            if (e.Cueable)
                target -= SecondsToDays(item.GetCuePosition(TCuePositionType::ptAnchor));
            const bool wait =
                (timing == TTiming::timHard && options.Contains(TBacktimingOption::btoWaitHard)) ||
                (timing == TTiming::timSoft && options.Contains(TBacktimingOption::btoWaitSoft));
            // Of consecutive entries fixed to the same time, only the last keeps it.
            int j = i - 1;
            for (; j >= 0; --j) {
                const TPassEntry& n = entries[static_cast<std::size_t>(j)];
                if (n.Timing != e.Timing || n.FixTime != e.FixTime ||
                    (e.Timing == TTiming::timSoft && n.Frame != e.Frame))
                    break;
                n.MarkOverflow();
            }
            int blockStart = i;
            bool firstInBlock = true;
            for (int k = j;; --k) {
                if (k < 0) {
                    // Without a base time there is no planned start to measure a gap from.
                    if (absolute && fBacktimingBaseTime > 0)
                        entries[static_cast<std::size_t>(blockStart)].SetUnderrun(
                            DaysToSeconds(std::max(0.0, target - fBacktimingBaseTime)));
                    break;
                }
                const TPassEntry& above = entries[static_cast<std::size_t>(k)];
                if (above.State == TPlaylistItemState::pisHistory)
                    continue;
                if (!above.Has(S::pisfRealtime))
                    break;
                if (!above.Active && firstInBlock && above.Timing == TTiming::timBacktimed &&
                    (above.Cueable || !above.Playable)) {
                    target -= SecondsToDays(above.Duration);
                    blockStart = k;
                    continue;
                }
                firstInBlock = false;
                const TDateTime aboveStart = above.Calculated();
                if (!above.Active && (aboveStart == -1 || aboveStart > target)) {
                    above.MarkOverflow();
                    continue;
                }
                if (above.Playable && !above.Cueable) {
                    entries[static_cast<std::size_t>(blockStart)].SetUnderrun(0);
                    break;
                }
                const TDateTime end = aboveStart + SecondsToDays(above.Duration);
                if (absolute && end < target) {
                    entries[static_cast<std::size_t>(blockStart)].SetUnderrun(DaysToSeconds(target - end));
                    if (!wait)
                        target = end;
                } else if (timing == TTiming::timSoft) {
                    target = absolute && e.Frame > 0 ? std::min(end, target + SecondsToDays(e.Frame)) : end;
                }
                break;
            }
            for (int k = blockStart; k <= i; ++k) {
                const TPassEntry& placed = entries[static_cast<std::size_t>(k)];
                placed.SetCalculated(target);
                if (k == blockStart) {
                    placed.Include(S::pisfFixedStart);
                    if (wait)
                        placed.Include(S::pisfFixedStartWait);
                    else
                        placed.Exclude(S::pisfFixedStartWait);
                    placed.Exclude(S::pisfOverflow);
                } else {
                    placed.Include(S::pisfFixedStartWait);
                }
                target += SecondsToDays(placed.Duration);
            }
            clock = e.Calculated() + SecondsToDays(e.Duration);
            absolute = true;
            break;
        }
        }
        if (absolute)
            e.Include(S::pisfRealtime);
        else
            e.Exclude(S::pisfRealtime);
        // The end of such an item cannot be known: the entries after it get no start time
        // until something anchors the clock again.
        if (e.Playable && !e.Cueable && e.State != TPlaylistItemState::pisHistory)
            anchored = false;
    }

    for (int i = 0; i < count; ++i) {
        const TPassEntry& e = entries[static_cast<std::size_t>(i)];
        if (e.Has(S::pisfFixedStart)) {
            fFixedTime = e.Calculated();
            fFixedTimeItem = items[static_cast<std::size_t>(i)];
            break;
        }
    }
    fEndTime = anchored ? clock : -1;
    // Sent after the records' own messages, when the pass ran to its end.
    endUpdates.End();
    fChanged |= cdPLBacktiming;
}

void TPlaylist::BalanceFixTimes() {
    TUpdateLocker lock(*this);
    const auto holding = CreateObject<TTemporaryPlaylist>(fInstance, false);
    bool pending = false;
    CalculateTimes(DoGetBaseTime());
    int i = 0;
    while (i < GetCount()) {
        const IPlaylistItemMetadataPtr metadata = DoGetPlaylistItemMetadata(i);
        if (metadata->GetState() != TPlaylistItemState::pisNormal) {
            ++i;
            continue;
        }
        if (pending) {
            pending = false;
            InsertList(i, holding, true);
            CalculateTimes(DoGetBaseTime());
            holding->Clear();
            continue;
        }
        const IPlaylistItemPtr item = DoGetPlaylistItem(i);
        const TTiming timing = item->GetTiming();
        if (IsFixed(timing)) {
            pending = true;
            ++i;
        } else if (timing == TTiming::timNormal &&
                   metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfOverflow)) {
            if (Delete(i)) {
                holding->AddWithMetadata(item, metadata);
                CalculateTimes(DoGetBaseTime());
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    if (holding->GetCount() > 0)
        Append(holding, false);
}
