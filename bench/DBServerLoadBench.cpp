// The database server on PostgreSQL under 200 studios for a minute on loopback (the
// variables ONDALIS_DBSERVER_LOAD_CLIENTS and ONDALIS_DBSERVER_LOAD_SECONDS set others):
// each studio, a client connection of its own, searches, reads its item and writes it
// again in turn. Counted: requests, failures, writes that the database did not keep, p50
// and p99 latency, and resident memory after the first quarter and at the end.

#include "BenchDBServer.h"
#include "BenchInstance.h"
#include "modules/DBClient/DBClientDatabase.h"
#include "modules/REST/RESTLoad.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Items/DummyPlaylistItem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include <benchmark/benchmark.h>

namespace {

using TClock = std::chrono::steady_clock;

// At most this many requests per studio, however fast the machine.
constexpr int cMaxRequestsPerClient = 20000;

// The default stands in when the variable is unset, is not a whole number, or is zero or negative:
// with a default of 200, "50" gives 50, while "abc" and "0" both give 200.
int Setting(const char* iName, int iDefault) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(iName, &ok);
    return ok && value > 0 ? value : iDefault;
}

// Runs in three stages: the studios connect and add their items one after another, untimed; one
// thread per studio then sends requests until a common deadline; once all have been joined, the
// stored titles are compared with the last ones written.
void BM_DBServerLoad(benchmark::State& ioState) {
    const int clients = Setting("ONDALIS_DBSERVER_LOAD_CLIENTS", 200);
    const int seconds = Setting("ONDALIS_DBSERVER_LOAD_SECONDS", 60);
    TPGTestServer& pg = TPGTestServer::Shared();
    if (!pg.SkipReason().isEmpty()) {
        ioState.SkipWithError(pg.SkipReason().toStdString().c_str());
        return;
    }
    const auto instance = BenchInstance();
    instance->GetFactory().RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(), 0);
    const TBenchDBServer server(instance, pg, QStringLiteral("dbserver_load"));
    const auto& served = server.Served;
    const auto& slot = server.Slot;
    if (!slot->IsRunning()) {
        ioState.SkipWithError("the server did not start");
        return;
    }

    // Every studio writes an item of its own, so that each write can be checked.
    std::vector<std::shared_ptr<TDBClientDatabase>> connections;
    // Runs parallel to connections: index c is the same studio in both, in lastWritten and in the
    // titles.
    std::vector<QString> ids;
    for (int c = 0; c < clients; ++c) {
        auto connection = CreateObject<TDBClientDatabase>(instance);
        connection->SetHost(QStringLiteral("127.0.0.1"));
        connection->SetPort(slot->GetPort());
        connection->SetDatabaseID(server.DatabaseID);
        connection->SetUser(QStringLiteral("studio"));
        connection->SetPassword(QStringLiteral("secret"));
        connection->SetActiveSync();
        const auto item = CreateObject<TDummyPlaylistItem>(instance);
        item->SetTitle(QStringLiteral("Load %1 start").arg(c));
        ids.push_back(
            connection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, QString())->GetDatabaseID());
        connections.push_back(std::move(connection));
    }

    // The counters are atomic because all studios raise them. latencyLock guards latencies and
    // errors. lastWritten needs no lock: it is sized beforehand, a thread touches its own element
    // alone, and the main thread reads it after the joins.
    std::atomic<long> requests{0}, failures{0};
    std::mutex latencyLock;
    std::vector<double> latencies;
    std::map<QString, int> errors;
    std::vector<QString> lastWritten(static_cast<std::size_t>(clients));
    double earlyMB = 0;
    for (auto _ : ioState) {
        // The deadline is tested between requests, so one already under way finishes after it and
        // still counts.
        const auto end = TClock::now() + std::chrono::seconds(seconds);
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&, c] {
                const auto& connection = connections[std::size_t(c)];
                // Gathered per thread and merged once at the end, so that studios don't queue for
                // the lock after every request.
                std::vector<double> own;
                for (int k = 0; k < cMaxRequestsPerClient && TClock::now() < end; ++k) {
                    const auto start = TClock::now();
                    try {
                        // k = 0 searches, k = 1 reads, k = 2 writes, k = 3 searches again. A write
                        // turn is a read followed by a save, counted as one request with one
                        // latency for both calls.
                        switch (k % 3) {
                        case 0: {
                            auto parameters = std::make_shared<TStringsAdapter>();
                            parameters->Add(QStringLiteral("term=Load %1").arg(c));
                            connection->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/search"),
                                                       nullptr, parameters, nullptr);
                            break;
                        }
                        case 1:
                            connection->CreatePlaylistItemEx(ids[std::size_t(c)], false);
                            break;
                        default: {
                            const IPlaylistItemPtr item =
                                connection->CreatePlaylistItemEx(ids[std::size_t(c)], false);
                            const QString title = QStringLiteral("Load %1 write %2").arg(c).arg(k);
                            item->SetTitle(title);
                            connection->SavePlaylistItemEx(item, {}, QString());
                            // Reached only when the save did not throw; after a failed save the
                            // earlier title remains the expected one.
                            lastWritten[std::size_t(c)] = title;
                            break;
                        }
                        }
                    } catch (const std::exception& error) {
                        // Caught inside the loop, so the studio goes on with its next request; an
                        // exception that left the thread's function would terminate the process.
                        ++failures;
                        std::lock_guard lock(latencyLock);
                        // Messages that share their first 120 characters are counted as one error.
                        ++errors[QString::fromUtf8(error.what()).left(120)];
                    }
                    // Failed requests get here too, so they are part of both the request count and
                    // the latencies.
                    ++requests;
                    own.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
                }
                std::lock_guard lock(latencyLock);
                latencies.insert(latencies.end(), own.begin(), own.end());
            });
        // The division is in whole seconds: 60 gives 15, 10 gives 2.
        std::this_thread::sleep_until(TClock::now() + std::chrono::seconds(seconds) / 4);
        earlyMB = ResidentMB();
        for (std::thread& thread : threads)
            thread.join();
    }
    // Taken before the connections close, so that both memory readings include them.
    const double finalMB = ResidentMB();

    // Counts studios, at most one each, since just the last title is compared. A studio without a
    // successful write is passed over.
    long lost = 0;
    for (int c = 0; c < clients; ++c)
        if (!lastWritten[std::size_t(c)].isEmpty() &&
            served->CreatePlaylistItemEx(ids[std::size_t(c)], false)->GetTitle() !=
                lastWritten[std::size_t(c)])
            ++lost;
    for (const auto& connection : connections)
        connection->SetActive(false);

    for (const auto& [text, count] : errors)
        std::fprintf(stderr, "%d x %s\n", count, text.toUtf8().constData());
    // percentile indexes by rank and needs this order. The rank is rounded down: of 1,000 samples,
    // p99 is index 989 (0.99 * 999 = 989.01).
    std::sort(latencies.begin(), latencies.end());
    const auto percentile = [&](double iShare) {
        return latencies.empty() ? 0.0 : latencies[std::size_t(iShare * double(latencies.size() - 1))];
    };
    ioState.counters["clients"] = clients;
    ioState.counters["requests"] = double(requests.load());
    ioState.counters["failures"] = double(failures.load());
    ioState.counters["lost_writes"] = double(lost);
    ioState.counters["p50_ms"] = percentile(0.5);
    ioState.counters["p99_ms"] = percentile(0.99);
    ioState.counters["rss_early_MB"] = earlyMB;
    ioState.counters["rss_final_MB"] = finalMB;
}
// Real time, because the main thread mostly sleeps or waits in join and its CPU time would say
// little about the load.
BENCHMARK(BM_DBServerLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
