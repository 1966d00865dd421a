// The REST server beside nginx serving a small file, each under 100 keep-alive connections
// of wrk (a program of its own) for 10 s on loopback, measured one after the other in the
// same run: the server answers a logged-in GET of the on-air status, nginx a file of the
// same length. Counted for both: requests a second, p50 and p99 latency, failures; and their
// ratio, whose target is at least 0.8 ("within_target").
// ONDALIS_PEER_LOAD_CONNECTIONS, _THREADS and _SECONDS set another load.

#include "BenchInstance.h"
#include "BenchRESTServer.h"
#include "ExternalLoad.h"
#include "modules/REST/CoreRESTPlugin.h"
#include "modules/TCPRemote/SocketFixtures.h"
#include "NginxPeer.h"

#include "Classes/Object/Factory.h"

#include <QTemporaryDir>

#include <cstdio>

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
    TLoadFigures ours, peer;
    for (auto _ : ioState) {
        ours = RunWrk(QStringLiteral("http://127.0.0.1:%1/status/onair").arg(port), shape, script,
                      folder.path());
        peer = RunWrk(nginx.URL(), shape, QString(), folder.path());
    }
    remote->SetActive(false);
    for (const TLoadFigures* figures : {&ours, &peer})
        if (!figures->Error.isEmpty()) {
            ioState.SkipWithError(figures->Error.toStdString().c_str());
            return;
        }
    ReportLoad(ioState, "server", ours);
    ReportLoad(ioState, "nginx", peer);
    const double ratio = peer.RequestsPerSecond > 0 ? ours.RequestsPerSecond / peer.RequestsPerSecond : 0;
    const bool met = ratio >= 0.8 && ours.Failures == 0;
    ioState.counters["body_bytes"] = double(body.size());
    ioState.counters["ratio"] = ratio;
    ioState.counters["within_target"] = met ? 1 : 0;
    std::fprintf(stderr, "server / nginx: %.3f (target at least 0.8 without failures): %s\n", ratio,
                 met ? "met" : "not met");
}
BENCHMARK(BM_RESTServerKeepAliveBesideNginx)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
