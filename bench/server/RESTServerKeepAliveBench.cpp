// The REST server beside nginx serving a small file, each under 100 keep-alive connections
// of wrk (a program of its own) on loopback: the server answers a logged-in GET of the on-air
// status, nginx a file of the same length. Three rounds of 10 s a side, the server and nginx
// taking turns in each. Counted for both: requests a second, p50 and p99 latency, each as
// min, median and max over the rounds, the slowest request and the failures of all rounds;
// the server's resident memory after its first round and at the end (the benchmark's process
// holds the server and nothing else of weight); and the ratio of the median requests a
// second, whose target is at least 0.8 without failures ("within_target").
// ONDALIS_PEER_LOAD_CONNECTIONS, _THREADS, _SECONDS and _ROUNDS set another load.

#include "BenchInstance.h"
#include "BenchRESTServer.h"
#include "ExternalLoad.h"
#include "modules/REST/CoreRESTPlugin.h"
#include "modules/TCPRemote/SocketFixtures.h"
#include "NginxPeer.h"

#include "Classes/Object/Factory.h"

#include <QTemporaryDir>

namespace {

// The body of one answer to iRequest, on a connection of its own.
QByteArray AnswerBody(int iPort, const QByteArray& iRequest) {
    TTestConnection connection;
    if (!connection.Connect(iPort) || !connection.Send(iRequest))
        return {};
    connection.ReadUntil("\r\n\r\n");
    connection.WaitForClose();
    return connection.ReadFor(std::chrono::milliseconds(0));
}

void BM_RESTServerKeepAliveBesideNginx(benchmark::State& ioState) {
    const TLoadShape shape = LoadShapeFromEnvironment(100);
    const auto instance = BenchInstance();
    instance->GetFactory().RegisterClass<IRESTPlugin>(TGeneralReadRESTPlugin::ClassType().CreateAdapter(), 0);
    const int port = FreeLoopbackPort();
    const auto remote = StartBenchRESTServer(instance, port);
    if (!remote->GetActive()) {
        ioState.SkipWithError("the server did not start");
        return;
    }
    const QByteArray login = "Basic " + QByteArray("studio:secret").toBase64();
    const QByteArray body =
        AnswerBody(port, "GET /status/onair HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + login +
                             "\r\nConnection: close\r\n\r\n");
    if (body.isEmpty()) {
        ioState.SkipWithError("the server did not answer");
        return;
    }
    QTemporaryDir folder;
    const TNginxPeer nginx(folder.path(), FreeLoopbackPort(), body);
    if (!nginx.Error().isEmpty()) {
        ioState.SkipWithError(nginx.Error().toStdString().c_str());
        return;
    }
    const QString script =
        QStringLiteral("wrk.headers[\"Authorization\"] = \"%1\"\n").arg(QString::fromLatin1(login));
    TLoadRounds rounds;
    for (auto _ : ioState)
        rounds = RunLoadRounds(
            shape, "server", "nginx",
            [&] {
                return RunWrk(QStringLiteral("http://127.0.0.1:%1/status/onair").arg(port), shape, script,
                              folder.path());
            },
            [&] { return RunWrk(nginx.URL(), shape, QString(), folder.path()); });
    remote->SetActive(false);
    if (!rounds.Error.isEmpty()) {
        ioState.SkipWithError(rounds.Error.toStdString().c_str());
        return;
    }
    ioState.counters["body_bytes"] = double(body.size());
    ReportLoadRounds(ioState, rounds, "server", "nginx", 0.8);
}
BENCHMARK(BM_RESTServerKeepAliveBesideNginx)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
