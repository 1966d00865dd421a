// Start-up to a running instance without a window: the instance of the program on a new
// root folder (its configuration store in "config"), Initialize with the program's modules
// (those of this build), Finalize, and the release of everything, against the bare instance made and
// released in the same iterations. The time reported is that of the start-up (target:
// under 200 ms); "ratio" is the start-up's time divided by the bare instance's. The min, median
// and max of each over the iterations are printed beside the means ("startup_ms_median", ...).

#include "app/ModuleOrder.h"
#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/OndalisInstance.h"

#include "BenchSpread.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration iDuration) {
    return std::chrono::duration<double, std::milli>(iDuration).count();
}

void BM_StartupToRunningInstance(benchmark::State& state) {
    TClock::duration startup{}, reference{};
    std::vector<double> startups, references;
    for (auto _ : state) {
        QTemporaryDir root, bareRoot;
        QDir(root.path()).mkpath(QStringLiteral("config"));
        QDir(bareRoot.path()).mkpath(QStringLiteral("config"));
        TClock::time_point start = TClock::now();
        {
            auto instance =
                CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), ProgramModules());
            instance->Initialize();
            instance->Finalize();
        }
        TClock::time_point middle = TClock::now();
        {
            auto bare = CreateInstanceData<TInstanceData>(std::make_shared<TIniFileConfiguration>(
                bareRoot.path() + QStringLiteral("/config"), bareRoot.path() + QStringLiteral("/bench.key")));
            benchmark::DoNotOptimize(bare.get());
        }
        const TClock::duration bareOnce = TClock::now() - middle;
        reference += bareOnce;
        references.push_back(Milliseconds(bareOnce));
        const TClock::duration once = middle - start;
        startups.push_back(Milliseconds(once));
        startup += once;
        state.SetIterationTime(std::chrono::duration<double>(once).count());
    }
    const double iterations = double(state.iterations());
    state.counters["startup_ms"] = Milliseconds(startup) / iterations;
    state.counters["bare_instance_ms"] = Milliseconds(reference) / iterations;
    state.counters["ratio"] = Milliseconds(startup) / Milliseconds(reference);
    ReportSpread(state, "startup_ms", startups);
    ReportSpread(state, "bare_instance_ms", references);
}
BENCHMARK(BM_StartupToRunningInstance)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
