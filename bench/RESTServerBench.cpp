// The REST server under 100 clients for a minute on loopback (ONDALIS_REST_LOAD_SECONDS sets
// another length): requests answered, p99 latency and resident memory early and late.

#include "BenchInstance.h"
#include "BenchRESTServer.h"
#include "Classes/Object/Factory.h"
#include "modules/REST/CoreRESTPlugin.h"
#include "modules/REST/RESTLoad.h"

#include <benchmark/benchmark.h>

namespace {

// The load runs a single time inside the benchmark loop, and everything reported comes from the
// result RunRESTLoad hands back, copied into counters once the server is switched off.
void BM_RESTServerLoad(benchmark::State& ioState) {
    bool ok = false;
    int seconds = qEnvironmentVariableIntValue("ONDALIS_REST_LOAD_SECONDS", &ok);
    // An unset or non-numeric variable leaves ok false, and zero or a negative length is refused
    // too: "90" gives 90 seconds, "abc" and "-5" both give 60.
    if (!ok || seconds <= 0)
        seconds = 60;
    const auto instance = BenchInstance();
    instance->GetFactory().RegisterClass<IRESTPlugin>(TExecuteCommandRESTPlugin::ClassType().CreateAdapter(),
                                                      0);
    instance->GetFactory().RegisterClass<IRESTPlugin>(TGeneralReadRESTPlugin::ClassType().CreateAdapter(), 0);
    const int port = FreeLoopbackPort();
    const auto remote = StartBenchRESTServer(instance, port);
    // Checked before the loop, as the load would otherwise spend its whole length on a port where
    // this server does not answer.
    if (!remote->GetActive()) {
        ioState.SkipWithError("the server did not start");
        return;
    }
    const QByteArray login = "Authorization: Basic " + QByteArray("studio:secret").toBase64() + "\r\n";
    TRESTLoadResult result;
    for (auto _ : ioState)
        result = RunRESTLoad(port, login, 100, std::chrono::seconds(seconds));
    remote->SetActive(false);
    ioState.counters["requests"] = double(result.Requests);
    ioState.counters["failures"] = double(result.Failures);
    ioState.counters["p50_ms"] = result.P50Milliseconds;
    ioState.counters["p99_ms"] = result.P99Milliseconds;
    ioState.counters["max_ms"] = result.MaxMilliseconds;
    ioState.counters["rss_early_MB"] = result.EarlyResidentMB;
    ioState.counters["rss_final_MB"] = result.FinalResidentMB;
}
// One iteration, because each would last the full load time and result keeps only the last. Real
// time counts the wall clock, not the benchmark thread's CPU time.
BENCHMARK(BM_RESTServerLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
