/*
 * Computes where each position of an hour template falls, how long it plays and what gap precedes
 * it. IncUpdateState starts the pass, which first copies the items' values and opens an update on
 * every metadata record. It then walks forward, stacking positions end to end; at each hard or
 * soft one it looks back to place the backtimed run before it and to cut or drop what is in the
 * way. The results go into the records that CreateItemMetadata makes.
 */
#include "DB/Templates/DBTemplate.h"

#include <algorithm>
#include <cmath>
#include <vector>

TDBTemplate::TDBTemplate(IInstanceDataPtr iInstance) : TPersistentList(std::move(iInstance), false) {
    // The calculated values live only in memory.
    fSerializeMetadata = false;
}

IDBTemplateItemPtr TDBTemplate::GetItem(int iIndex) {
    return std::dynamic_pointer_cast<IDBTemplateItem>(GetListItem(iIndex));
}

IDBTemplateItemMetadataPtr TDBTemplate::GetMetadata(int iIndex) {
    return std::dynamic_pointer_cast<IDBTemplateItemMetadata>(GetListItemMetadata(iIndex));
}

// CalculateTimes casts the records to this class and gives up the whole pass if one does not fit.
IInterfacePtr TDBTemplate::CreateItemMetadata(const IInterfacePtr&) {
    return std::static_pointer_cast<IDBTemplateItemMetadata>(
        CreateObject<TDBTemplateItemMetadata>(fInstance, this));
}

// Names not listed here, the current ones included, pass unchanged.
void TDBTemplate::TranslateClassName(QString& ioClassName) {
    if (ioClassName.isEmpty())
        ioClassName = QStringLiteral("Random");
    else if (ioClassName == QLatin1String("AllFromCategory"))
        ioClassName = QStringLiteral("AllFromSubPlaylist");
    else if (ioClassName == QLatin1String("NextFromCategory"))
        ioClassName = QStringLiteral("NextFromSubPlaylist");
    else if (ioClassName == QLatin1String("CategoryContainer"))
        ioClassName = QStringLiteral("SubPlaylistContainer");
}

void TDBTemplate::IncUpdateState() {
    TPersistentList::IncUpdateState();
    // The whole pass is repeated, since one new length can move later positions and one new fixed
    // time can cut earlier ones.
    CalculateTimes();
}

namespace {

// The item values one pass works on, read once so that the forward and backward walks see the same
// numbers. An entry that is no template item keeps the defaults: normal timing, no length.
struct TPosition {
    TTiming Timing = TTiming::timNormal;
    TTimeValue Duration = 0;
    bool Infinite = false;
    TTimeValue FixTime = 0;
    qint32 FixTimeFrame = 0;
};

// Whole milliseconds: a time of day is a fraction of a day, and 90 s read back from it is
// not exactly 90.
TTimeValue SecondsOfDay(TDateTime iTime) {
    return std::round(iTime * 86400000.0) / 1000.0;
}

// Backtimed does not count as fixed: such a position gets its final place only when a fixed one
// follows it.
bool IsFixed(TTiming iTiming) {
    return iTiming == TTiming::timHard || iTiming == TTiming::timSoft;
}

} // namespace

void TDBTemplate::CalculateTimes() {
    using D = TDBTemplateItemDurationType;
    using F = TDBTemplateItemStatusFlag;
    const int count = GetCount();
    std::vector<TPosition> positions(static_cast<std::size_t>(count));
    std::vector<std::shared_ptr<TDBTemplateItemMetadata>> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        records[i] = std::dynamic_pointer_cast<TDBTemplateItemMetadata>(GetListItemMetadata(i));
        if (const IDBTemplateItemPtr item = GetItem(i)) {
            TPosition& p = positions[i];
            p.Timing = item->GetTiming();
            p.Duration = item->GetDuration();
            p.Infinite = item->GetInfinite();
            p.FixTime = SecondsOfDay(item->GetFixTime());
            p.FixTimeFrame = item->GetFixTimeFrame();
        }
    }
    // Every record stays in one update for the whole pass, so that each reports at most one
    // change, and each is closed again whatever happens.
    struct TOpenRecords {
        std::vector<std::shared_ptr<TDBTemplateItemMetadata>> Open;
        // EndUpdate may throw, and a destructor that is not marked this way would end the program.
        ~TOpenRecords() noexcept(false) {
            for (auto it = Open.rbegin(); it != Open.rend(); ++it)
                (*it)->EndUpdate();
        }
    } open;
    for (const auto& record : records) {
        // Nothing has been calculated yet; the records opened so far are closed by the destructor
        // above.
        if (!record)
            return;
        record->BeginUpdate();
        open.Open.push_back(record);
    }

    // The end of the last placed position, in seconds: lengths of 180 and 200 give offsets 0 and
    // 180, and the next position starts at 380.
    TTimeValue running = 0;
    bool afterInfinite = false;
    for (int i = 0; i < count; ++i) {
        const TPosition& p = positions[i];
        TDBTemplateItemMetadata& record = *records[i];
        record.Duration(D::tidtDuration) = p.Duration;
        record.Duration(D::tidtUnderrun) = 0;
        if (!IsFixed(p.Timing)) {
            // Nothing can follow an endless position until a fixed one ends it. The offset -1
            // marks this for the backward walk below.
            if (afterInfinite) {
                record.Duration(D::tidtOffset) = -1;
                record.StatusFlags().Include(F::tisfOverflow);
                record.Duration(D::tidtDuration) = 0;
            } else {
                record.StatusFlags().Exclude(F::tisfOverflow);
                record.Duration(D::tidtOffset) = running;
                running += p.Duration;
            }
        } else {
            // From here on the target is the start of the run: the fixed position plus the
            // backtimed ones directly before it. With a fixed time of 1800 and backtimed lengths
            // of 30 and 20 before it, the target goes to 1780 and then 1750.
            TTimeValue target = p.FixTime;
            record.Duration(D::tidtOffset) = target;
            record.StatusFlags().Exclude(F::tisfOverflow);
            afterInfinite = false;
            int first = i;
            bool backtimed = true;
            for (int j = i - 1;; --j) {
                // No earlier position can play before the run, so the gap counts from the start of
                // the hour.
                if (j < 0) {
                    records[first]->Duration(D::tidtUnderrun) = target >= 0 ? target : 0;
                    break;
                }
                const TPosition& before = positions[j];
                TDBTemplateItemMetadata& beforeRecord = *records[j];
                if (backtimed && before.Timing == TTiming::timBacktimed && !before.Infinite) {
                    target -= before.Duration;
                    first = j;
                    continue;
                }
                // The run is broken here; backtimed positions further up are treated like ordinary
                // ones.
                backtimed = false;
                const TTimeValue offset = beforeRecord.Duration(D::tidtOffset);
                if (offset == -1 || offset > target) {
                    // It cannot play before the run.
                    beforeRecord.StatusFlags().Include(F::tisfOverflow);
                    beforeRecord.StatusFlags().Exclude(F::tisfFixedStart);
                    beforeRecord.Duration(D::tidtUnderrun) = 0;
                    beforeRecord.Duration(D::tidtDuration) = 0;
                    continue;
                }
                // An endless position fills the time up to the run: started at 600 with a target
                // of 1800, it gets 1200.
                if (before.Infinite) {
                    records[first]->Duration(D::tidtUnderrun) = 0;
                    beforeRecord.Duration(D::tidtDuration) = target - offset;
                    break;
                }
                // An early end leaves a gap. A late end delays a soft start, without limit if the
                // frame is 0 or less. With a target of 1800, an end of 1830 and a frame of 20, the
                // run starts at 1820 and the earlier position loses 10 seconds; a frame of 60 lets
                // it finish.
                const TTimeValue end = offset + before.Duration;
                if (end < target)
                    records[first]->Duration(D::tidtUnderrun) = target - end;
                else if (p.Timing == TTiming::timSoft)
                    target = p.FixTimeFrame <= 0 ? end : std::min(target + p.FixTimeFrame, end);
                // Taking the smaller value keeps a cut already made for an earlier fixed position.
                beforeRecord.Duration(D::tidtDuration) =
                    std::min(beforeRecord.Duration(D::tidtDuration), target - offset);
                break;
            }
            // Lays the run out forward from its final start, at full lengths. This also gives a
            // place to backtimed positions that the forward walk had marked as overflow behind an
            // endless one.
            for (int k = first; k <= i; ++k) {
                TDBTemplateItemMetadata& runRecord = *records[k];
                runRecord.Duration(D::tidtOffset) = target;
                runRecord.Duration(D::tidtDuration) = positions[k].Duration;
                runRecord.StatusFlags().Include(F::tisfFixedStart);
                runRecord.StatusFlags().Exclude(F::tisfOverflow);
                target += positions[k].Duration;
            }
            // Uses the recorded offset, not the fixed time, because a soft start may have moved.
            running = record.Duration(D::tidtOffset) + p.Duration;
        }
        if (p.Infinite)
            afterInfinite = true;
    }
}
