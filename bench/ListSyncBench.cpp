// Synchronising a 5,000-entry observable list with a copy that differs in the middle, and
// with a shuffled copy (the most differences there can be), against the floor in the same
// iterations: a plain std::vector of the same entries assigned from a std::vector of the
// copy's (the least work any list that ends up holding the copy's entries must do: one
// reference taken per entry). Each iteration syncs to the copy and back, and the floor does the
// same two copies. Counters: "sync_us" and "floor_us" (means, with their min, median and max:
// "sync_us_min", ...), "ratio" the one divided by the other; "peak_MB" the memory the process
// held at its peak during the iterations beyond what it held before them (the kernel's
// high-water mark of resident memory, reset first).

#include "BenchInstance.h"
#include "Classes/Lists/ObservableList.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include "BenchSpread.h"

#include <algorithm>
#include <chrono>
#if defined(ONDALIS_MIMALLOC)
#include <mimalloc.h>
#else
#include <malloc.h>
#endif
#include <random>
#include <vector>

namespace {

// A value of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
long StatusKilobytes(const QByteArray& iKey) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(iKey + ':'))
            return line.mid(iKey.size() + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Measures the peak of resident memory over its lifetime against the memory at its start.
class TPeakMemory {
public:
    explicit TPeakMemory(benchmark::State& ioState) : fState(ioState) {
        // Memory that earlier runs freed goes back to the system first, so that what the
        // iterations take shows as new resident memory; "5" resets the high-water mark to
        // the current resident memory.
#if defined(ONDALIS_MIMALLOC)
        // mimalloc gives back what is free after a delay only; for this once, at once.
        const long pageDelay = mi_option_get(mi_option_decommit_delay);
        const long segmentDelay = mi_option_get(mi_option_segment_decommit_delay);
        mi_option_set(mi_option_decommit_delay, 0);
        mi_option_set(mi_option_segment_decommit_delay, 0);
        mi_collect(true);
        mi_option_set(mi_option_decommit_delay, pageDelay);
        mi_option_set(mi_option_segment_decommit_delay, segmentDelay);
#else
        malloc_trim(0);
#endif
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        fReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        fBefore = StatusKilobytes("VmRSS");
    }
    ~TPeakMemory() {
        const long peak = StatusKilobytes("VmHWM");
        if (fReset && peak >= 0 && fBefore >= 0)
            fState.counters["peak_MB"] = double(peak - fBefore) / 1024;
        else
            fState.SetLabel("peak memory not measurable here");
    }
    TPeakMemory(const TPeakMemory&) = delete;
    TPeakMemory& operator=(const TPeakMemory&) = delete;

private:
    benchmark::State& fState;
    bool fReset = false;
    long fBefore = -1;
};

class TEntryItem : public TUpdateObject {
    ONDALIS_OBJECT(TEntryItem, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
};

struct TSetup {
    static constexpr int cSize = 5000;
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    std::shared_ptr<TObservableList> List = CreateObject<TObservableList>(Instance);
    std::shared_ptr<TObservableList> Original = CreateObject<TObservableList>(Instance);
    std::shared_ptr<TObservableList> Changed = CreateObject<TObservableList>(Instance);
    // The same entries as plain vectors, for the floor.
    std::vector<IInterfacePtr> PlainOriginal, PlainChanged, Plain;

    // Changed: the 100 entries in the middle replaced, 20 moved from the front to the middle.
    explicit TSetup(bool iShuffled) {
        std::vector<IInterfacePtr> items;
        items.reserve(cSize);
        for (int i = 0; i < cSize; ++i)
            items.push_back(CreateObject<TEntryItem>(Instance));
        for (const auto& item : items)
            Original->Add(item);
        std::vector<IInterfacePtr> changed = items;
        for (int i = cSize / 2 - 50; i < cSize / 2 + 50; ++i)
            changed[std::size_t(i)] = CreateObject<TEntryItem>(Instance);
        std::rotate(changed.begin() + 100, changed.begin() + 120, changed.begin() + cSize / 2);
        if (iShuffled)
            std::shuffle(changed.begin(), changed.end(), std::mt19937(1));
        for (const auto& item : changed)
            Changed->Add(item);
        List->Append(Original, false);
        PlainOriginal = items;
        PlainChanged = changed;
        Plain = items;
    }
};

// Each iteration synchronises to the changed copy and back: two syncs; then the floor's two
// copies.
void SyncBackAndForth(benchmark::State& ioState, bool iShuffled) {
    using TClock = std::chrono::steady_clock;
    TSetup setup(iShuffled);
    std::vector<double> syncs, floors;
    {
        TPeakMemory memory(ioState);
        for (auto _ : ioState) {
            const auto start = TClock::now();
            setup.List->Sync(setup.Changed, false);
            setup.List->Sync(setup.Original, false);
            const auto synced = TClock::now();
            setup.Plain = setup.PlainChanged;
            benchmark::DoNotOptimize(setup.Plain.data());
            setup.Plain = setup.PlainOriginal;
            benchmark::DoNotOptimize(setup.Plain.data());
            const auto copied = TClock::now();
            syncs.push_back(std::chrono::duration<double>(synced - start).count());
            floors.push_back(std::chrono::duration<double>(copied - synced).count());
            ioState.SetIterationTime(syncs.back());
        }
    }
    ioState.SetItemsProcessed(ioState.iterations() * 2);
    const double sync = ReportMeanAndSpread(ioState, "sync_us", syncs, 1e6);
    ioState.counters["ratio"] = sync / ReportMeanAndSpread(ioState, "floor_us", floors, 1e6);
}

void BM_ListSync_Middle(benchmark::State& ioState) {
    SyncBackAndForth(ioState, false);
}

void BM_ListSync_Shuffled(benchmark::State& ioState) {
    SyncBackAndForth(ioState, true);
}

} // namespace

BENCHMARK(BM_ListSync_Middle)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ListSync_Shuffled)->Unit(benchmark::kMillisecond)->UseManualTime();
