// The timing pass over a playlist of 1,000 and 5,000 entries with fixed times, which runs
// after every change (also every player state change on air), against its floor in the same
// iterations: a plain loop over a std::vector of the same entries' durations, cue positions and
// fixed times that walks the start times forward, as any timing computation must at least do
// ("floor_us"; "pass_us" the pass, "ratio" the one divided by the other, each with its min,
// median and max: "pass_us_min", ...). And one item's change as a user makes it, from the
// setter to the recalculated playlist, beside the same floor after the same duration's change
// in the vector ("change_us" and "floor_us", with their spread, and "ratio").

#include "BenchInstance.h"
#include "Classes/Object/UpdateObject.h"
#include "Playlist/Items/PlayablePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <benchmark/benchmark.h>

#include "BenchSpread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

class TBenchItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TBenchItem, TCueablePlaylistItem, ClassIDAttribute("BenchItem"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

// An entry as the floor sees it: plain numbers in seconds (the fixed time in days), as the
// playlist's items hold them.
struct TPlainEntry {
    double Duration;
    double StartNext;
    double FixTime; // below 0: none
    bool Hard;
};

struct TBenchPlaylist {
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    std::shared_ptr<TPlaylist> Playlist;
    std::vector<TPlainEntry> Plain;

    explicit TBenchPlaylist(int iCount) {
        Playlist = CreateObject<TPlaylist>(Instance);
        Playlist->SetBaseTime(45000 + 10.0 / 24);
        TUpdateObject::TUpdateLocker update(*Playlist);
        for (int i = 0; i < iCount; ++i) {
            auto item = CreateObject<TBenchItem>(Instance);
            item->SetDuration(180 + (i % 7) * 10);
            item->SetCuePosition(TCuePositionType::ptStartNext, 175 + (i % 5));
            TPlainEntry plain{double(180 + (i % 7) * 10), double(175 + (i % 5)), -1, false};
            // Every 20th entry has a fixed start on the hour or half hour.
            if (i % 20 == 19) {
                item->SetTiming(i % 40 == 39 ? TTiming::timHard : TTiming::timSoft);
                item->SetFixTime((10 + i / 40) % 24 / 24.0 + (i % 40 == 39 ? 0 : 0.5 / 24));
                item->SetFixTimeFrame(60);
                plain.FixTime = (10 + i / 40) % 24 / 24.0 + (i % 40 == 39 ? 0 : 0.5 / 24);
                plain.Hard = i % 40 == 39;
            }
            Playlist->Add(item);
            Plain.push_back(plain);
        }
    }
};

// The floor's walk: every start from the one before and its start-next point, a fixed time
// taking the place of a hard entry's start and bounding a soft one's; the starts' sum.
double PlainStarts(const std::vector<TPlainEntry>& iEntries, double iBase) {
    double start = iBase, sum = 0;
    for (const TPlainEntry& entry : iEntries) {
        if (entry.FixTime >= 0) {
            const double fixed = iBase + std::fmod(entry.FixTime - iBase + 1, 1.0) * 86400;
            start = entry.Hard ? fixed : std::max(start, fixed);
        }
        sum += start + entry.Duration;
        start += entry.StartNext;
    }
    return sum;
}

void BM_TimingPass(benchmark::State& state) {
    using TClock = std::chrono::steady_clock;
    TBenchPlaylist bench(static_cast<int>(state.range(0)));
    std::vector<double> passes, floors;
    for (auto _ : state) {
        const auto start = TClock::now();
        bench.Playlist->Invalidate(); // one update: the pass and one change message
        const auto passed = TClock::now();
        benchmark::DoNotOptimize(PlainStarts(bench.Plain, 0.4));
        const auto floored = TClock::now();
        passes.push_back(std::chrono::duration<double>(passed - start).count());
        floors.push_back(std::chrono::duration<double>(floored - passed).count());
        state.SetIterationTime(passes.back());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    const double pass = ReportMeanAndSpread(state, "pass_us", passes, 1e6);
    state.counters["ratio"] = pass / ReportMeanAndSpread(state, "floor_us", floors, 1e6);
}
BENCHMARK(BM_TimingPass)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The duration of an entry in the middle changes; the item's change message reaches the
// playlist through the dispatcher, whose update ends with the recalculation. Done when
// the playlist's update state has moved.
void BM_TimingSingleItemChange(benchmark::State& state) {
    TBenchPlaylist bench(static_cast<int>(state.range(0)));
    const IPlaylistItemPtr item = bench.Playlist->GetItem(static_cast<int>(state.range(0) / 2));
    const TTimeValue duration = item->GetDuration();
    TPlainEntry& plain = bench.Plain[std::size_t(state.range(0) / 2)];
    const double plainDuration = plain.Duration;
    std::vector<double> changes, floors;
    bool longer = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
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
        const auto changed = std::chrono::steady_clock::now();
        plain.Duration = plainDuration + (longer ? 1 : 0);
        benchmark::DoNotOptimize(PlainStarts(bench.Plain, 0.4));
        changes.push_back(std::chrono::duration<double>(changed - start).count());
        floors.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - changed).count());
        state.SetIterationTime(changes.back());
    }
    const double change = ReportMeanAndSpread(state, "change_us", changes, 1e6);
    state.counters["ratio"] = change / ReportMeanAndSpread(state, "floor_us", floors, 1e6);
}
BENCHMARK(BM_TimingSingleItemChange)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
