// The timing pass over a playlist of 1,000 and 5,000 entries with fixed times, which runs
// after every change (also every player state change on air), against the floor of
// reading every entry's item and metadata once; and one item's change as a user makes
// it, from the setter to the recalculated playlist. Each is reported as the median of
// its repetitions.

#include "BenchInstance.h"
#include "Classes/Object/UpdateObject.h"
#include "Playlist/Items/PlayablePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

class TBenchItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TBenchItem, TCueablePlaylistItem, ClassIDAttribute("BenchItem"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

struct TBenchPlaylist {
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    std::shared_ptr<TPlaylist> Playlist;

    explicit TBenchPlaylist(int iCount) {
        Playlist = CreateObject<TPlaylist>(Instance);
        Playlist->SetBaseTime(45000 + 10.0 / 24);
        TUpdateObject::TUpdateLocker update(*Playlist);
        for (int i = 0; i < iCount; ++i) {
            auto item = CreateObject<TBenchItem>(Instance);
            item->SetDuration(180 + (i % 7) * 10);
            item->SetCuePosition(TCuePositionType::ptStartNext, 175 + (i % 5));
            // Every 20th entry has a fixed start on the hour or half hour.
            if (i % 20 == 19) {
                item->SetTiming(i % 40 == 39 ? TTiming::timHard : TTiming::timSoft);
                item->SetFixTime((10 + i / 40) % 24 / 24.0 + (i % 40 == 39 ? 0 : 0.5 / 24));
                item->SetFixTimeFrame(60);
            }
            Playlist->Add(item);
        }
    }
};

void BM_TimingPass(benchmark::State& state) {
    TBenchPlaylist bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bench.Playlist->Invalidate(); // one update: the pass and one change message
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimingPass)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The duration of an entry in the middle changes; the item's change message reaches the
// playlist through the dispatcher, whose update ends with the recalculation. Done when
// the playlist's update state has moved.
void BM_TimingSingleItemChange(benchmark::State& state) {
    TBenchPlaylist bench(static_cast<int>(state.range(0)));
    const IPlaylistItemPtr item = bench.Playlist->GetItem(static_cast<int>(state.range(0) / 2));
    const TTimeValue duration = item->GetDuration();
    bool longer = false;
    for (auto _ : state) {
        const int before = bench.Playlist->GetUpdateState();
        longer = !longer;
        item->SetDuration(duration + (longer ? 1 : 0));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (bench.Playlist->GetUpdateState() == before) {
            if (std::chrono::steady_clock::now() > giveUp) {
                state.SkipWithError("the change did not reach the playlist");
                return;
            }
            std::this_thread::yield();
        }
    }
}
BENCHMARK(BM_TimingSingleItemChange)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The floor: visiting every entry's item and metadata once under the playlist's lock.
void BM_TimingFloorVisitEntries(benchmark::State& state) {
    TBenchPlaylist bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TUpdateObject::TReadLocker lock(*bench.Playlist);
        double sum = 0;
        const int count = bench.Playlist->GetCount();
        for (int i = 0; i < count; ++i)
            sum += bench.Playlist->GetItem(i)->GetEffectivePlaybackEnd() +
                   bench.Playlist->GetMetadata(i)->GetStartTime(TStartTimeType::sttCalculated);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimingFloorVisitEntries)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
