// Synchronising a 5,000-entry observable list with a copy that differs in the middle,
// against rebuilding the list from the copy (Clear and Append, the reference), and
// against a shuffled copy (the most differences there can be).

#include "BenchInstance.h"
#include "Classes/Lists/ObservableList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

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

    // Changed: the 100 entries in the middle replaced, 20 moved from the front to the middle.
    explicit TSetup(bool iShuffled) {
        std::vector<IInterfacePtr> items;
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
    }
};

// Each iteration synchronises to the changed copy and back: two syncs.
void SyncBackAndForth(benchmark::State& ioState, bool iShuffled) {
    TSetup setup(iShuffled);
    for (auto _ : ioState) {
        setup.List->Sync(setup.Changed, false);
        setup.List->Sync(setup.Original, false);
    }
    ioState.SetItemsProcessed(ioState.iterations() * 2);
}

void BM_ListSync_Middle(benchmark::State& ioState) {
    SyncBackAndForth(ioState, false);
}

void BM_ListSync_Middle_Reference(benchmark::State& ioState) {
    TSetup setup(false);
    for (auto _ : ioState) {
        setup.List->Clear();
        setup.List->Append(setup.Changed, false);
        setup.List->Clear();
        setup.List->Append(setup.Original, false);
    }
    ioState.SetItemsProcessed(ioState.iterations() * 2);
}

void BM_ListSync_Shuffled(benchmark::State& ioState) {
    SyncBackAndForth(ioState, true);
}

} // namespace

BENCHMARK(BM_ListSync_Middle_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSync_Middle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSync_Shuffled)->Unit(benchmark::kMillisecond);
