// The database server on PostgreSQL beside PostgreSQL itself, each under 200 clients of a
// mixed read load on loopback: an item by its ID, the storages and the configuration in turn.
// The clients run in programs of their own: wrk asks the server over keep-alive connections,
// PGReadLoad asks PostgreSQL the statements that the server's routes run, prepared, over as
// many connections and threads. Three rounds of 10 s a side, the server and PostgreSQL taking
// turns in each. Counted for both: requests a second, p50 and p99 latency, each as min,
// median and max over the rounds, the slowest request and the failures of all rounds; the
// server's resident memory after its first round and at the end (the benchmark's process
// holds the server and nothing else of weight); and the ratio of the median requests a
// second, whose target is at least a quarter without failures ("within_target").
// ONDALIS_PEER_LOAD_CONNECTIONS, _THREADS, _SECONDS and _ROUNDS set another load.

#include "BenchDBServer.h"
#include "BenchInstance.h"
#include "ExternalLoad.h"
#include "TargetPaths.h"

#include "Classes/Object/Factory.h"
#include "Playlist/Items/DummyPlaylistItem.h"

#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

// Items read by their IDs, one after the other in the table.
constexpr int cItems = 1000;
// Connections of PostgreSQL beyond the clients: the server's own and the benchmark's.
constexpr int cSpareConnections = 100;

QString Scalar(const ISQLConnectionPtr& iSQL, const QString& iQuery) {
    const ISQLResultSetPtr rows = iSQL->PrepareStatement(iQuery)->ExecuteQueryPrepared();
    return rows->Next() ? rows->GetString(1) : QString();
}

// PostgreSQL takes 100 connections unless told otherwise; the setting needs a restart.
bool AllowConnections(TPGTestServer& ioServer, int iCount) {
    {
        const ISQLConnectionPtr admin = CreateSQLConnection(ioServer.ConnectionString());
        if (Scalar(admin, QStringLiteral("SHOW max_connections")).toInt() >= iCount)
            return true;
        admin->PrepareStatement(QStringLiteral("ALTER SYSTEM SET max_connections = %1").arg(iCount))
            ->ExecuteUpdatePrepared();
    }
    return ioServer.Stop() && ioServer.Start();
}

// The requests of the server's routes, in turn on each connection.
QString ServerRequests(const QByteArray& iLogin, qint64 iFirstItem, qint64 iLastItem) {
    return QStringLiteral("wrk.headers[\"Authorization\"] = \"Basic %1\"\n"
                          "local turn = 0\n"
                          "request = function()\n"
                          "  turn = turn + 1\n"
                          "  local k = turn % 3\n"
                          "  if k == 0 then\n"
                          "    return wrk.format(\"GET\", \"/db/items/\" .. math.random(%2, %3))\n"
                          "  elseif k == 1 then\n"
                          "    return wrk.format(\"GET\", \"/db/storages/\")\n"
                          "  end\n"
                          "  return wrk.format(\"GET\", \"/db/config/\")\n"
                          "end\n")
        .arg(QString::fromLatin1(iLogin.toBase64()))
        .arg(iFirstItem)
        .arg(iLastItem);
}

// The same reads straight on PostgreSQL: the statements each route runs, as it runs them
// (prepared, $1 the item's ID), in the same turns.
const QStringList cStraightReads = {
    QStringLiteral(
        "SELECT i.xmldata, i.title, i.storage, i.filename, i.totalduration, i.comment, i.xmltype, "
        "i.type, i.artist, i.fadeduration, i.endtype, i.color, ic.filename, ic.data, i.amplification, "
        "i.pitch, i.tempo, i.externalid, i.idx FROM items i LEFT JOIN item_icons ic ON ic.item = i.idx "
        "WHERE i.idx = $1;\n"
        "SELECT name, value FROM item_attributes WHERE item = $1 ORDER BY name , value"),
    QStringLiteral(
        "SELECT s.idx, s.name, s.description, s.defaultLocation, (SELECT COUNT(*) FROM items i WHERE "
        "i.storage = s.idx) FROM storages s  ORDER BY s.idx"),
    QStringLiteral("SELECT name, value FROM config")};

void BM_DBServerReadsBesidePostgreSQL(benchmark::State& ioState) {
    const TLoadShape shape = LoadShapeFromEnvironment(200);
    TPGTestServer& pg = TPGTestServer::Shared();
    if (!pg.SkipReason().isEmpty()) {
        ioState.SkipWithError(pg.SkipReason().toStdString().c_str());
        return;
    }
    if (!AllowConnections(pg, shape.Connections + cSpareConnections)) {
        ioState.SkipWithError("PostgreSQL did not come back with more connections");
        return;
    }
    const auto instance = BenchInstance();
    instance->GetFactory().RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(), 0);
    const TBenchDBServer server(instance, pg, QStringLiteral("dbserver_reads"));
    if (!server.Slot->IsRunning()) {
        ioState.SkipWithError("the server did not start");
        return;
    }
    std::vector<qint64> ids;
    for (int i = 0; i < cItems; ++i) {
        const auto item = CreateObject<TDummyPlaylistItem>(instance);
        item->SetTitle(QStringLiteral("Read %1").arg(i));
        item->SetArtist(QStringLiteral("Artist %1").arg(i % 50));
        item->GetAttributes()->Add(QStringLiteral("Genre=Genre %1").arg(i % 7));
        ids.push_back(server.Served->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, QString())
                          ->GetDatabaseID()
                          .toLongLong());
    }
    const qint64 first = *std::min_element(ids.begin(), ids.end());
    const qint64 last = *std::max_element(ids.begin(), ids.end());
    if (last - first + 1 != cItems) {
        ioState.SkipWithError("the items' IDs are not one range");
        return;
    }

    QTemporaryDir folder;
    TLoadRounds rounds;
    for (auto _ : ioState)
        rounds = RunLoadRounds(
            shape, "server", "postgresql",
            [&] {
                return RunWrk(QStringLiteral("http://127.0.0.1:%1/").arg(server.Slot->GetPort()), shape,
                              ServerRequests("studio:secret", first, last), folder.path());
            },
            [&] {
                return RunPGReadLoad(ONDALIS_PG_READ_LOAD, pg.Port(), server.Database,
                                     QStringLiteral("ondalis"), shape, first, last, cStraightReads);
            });
    if (!rounds.Error.isEmpty()) {
        ioState.SkipWithError(rounds.Error.toStdString().c_str());
        return;
    }
    ioState.counters["clients"] = shape.Connections;
    ReportLoadRounds(ioState, rounds, "server", "postgresql", 0.25);
}
BENCHMARK(BM_DBServerReadsBesidePostgreSQL)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
