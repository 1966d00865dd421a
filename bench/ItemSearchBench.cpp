// The search route over a library of 100,000 items (artist, title, duration, two attributes
// and a cue marker each), against the same answer read by hand-written SQL in the same run,
// on a SQLite file and on a PostgreSQL server of the bench's own. The library is written
// straight into the tables: what is timed is the searches alone. The hand-written form reads
// the entries, their attributes and markers in one joined query. The counters "backend_ms" and "layer_ms" are
// the mean time of one search (the aim: under 50 ms), "ratio" the backend's time divided by the layer's (the
// aim: at most 1.3).

#include "DB/Backend/PostgreSQLDBBackend.h"
#include "DB/Backend/SQLiteDBBackend.h"
#include "DB/Schema/DBSchema.h"

#include "BenchInstance.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/PGTestServer.h"
#include "Classes/SQL/SQLConnection.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int cItems = 100000;

struct TSearch {
    const char* Term;
    const char* Fields;
};
// A title that names a dozen items, an artist that names a thousand, a duration and a
// comparison of durations that name a few hundred each.
const TSearch cSearches[] = {
    {"Title 4242", "Title"}, {"Artist 17", "Artist,Title"}, {"3:30", "Duration"}, {">=5:59", "Duration"}};
constexpr int cRounds = 10;

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}

ISQLConnectionPtr NewLibrary(const QString& iConnectionString, TDBDialect iDialect) {
    ISQLConnectionPtr connection = CreateSQLConnection(iConnectionString);
    SetupDatabase(connection, iDialect);
    connection->BeginTransaction();
    const ISQLPreparedStatementPtr item = connection->PrepareStatement(QStringLiteral(
        "INSERT INTO items (idx, title, artist, type, duration, xmltype) VALUES (:idx, :title, "
        ":artist, 'Music', :duration, 'Dummy')"));
    const ISQLPreparedStatementPtr attribute = connection->PrepareStatement(
        QStringLiteral("INSERT INTO item_attributes (item, name, value) VALUES (:item, :name, :value)"));
    const ISQLPreparedStatementPtr marker = connection->PrepareStatement(
        QStringLiteral("INSERT INTO item_cuemarkers (item, type, value) VALUES (:item, 'CueIn', 0.5)"));
    for (int i = 1; i <= cItems; ++i) {
        item->SetIntByName(QStringLiteral("idx"), i);
        item->SetStringByName(QStringLiteral("title"), QStringLiteral("Title %1").arg(i));
        item->SetStringByName(QStringLiteral("artist"), QStringLiteral("Artist %1").arg(i % 997));
        item->SetFloatByName(QStringLiteral("duration"), 120 + (i % 2400) / 10.0);
        item->ExecuteUpdatePrepared();
        for (const auto& [name, value] :
             {std::pair<QString, QString>{QStringLiteral("Genre"), QStringLiteral("Rock")},
              {QStringLiteral("Year"), QString::number(1960 + i % 60)}}) {
            attribute->SetIntByName(QStringLiteral("item"), i);
            attribute->SetStringByName(QStringLiteral("name"), name);
            attribute->SetStringByName(QStringLiteral("value"), value);
            attribute->ExecuteUpdatePrepared();
        }
        marker->SetIntByName(QStringLiteral("item"), i);
        marker->ExecuteUpdatePrepared();
    }
    connection->CommitTransaction();
    return connection;
}

template <class TBackend>
double ThroughBackend(const ISQLConnectionPtr& iConnection) {
    const std::shared_ptr<TInstanceData> instance = BenchInstance();
    const auto backend = CreateObject<TBackend>(instance, iConnection);
    const auto start = TClock::now();
    for (int round = 0; round < cRounds; ++round)
        for (const TSearch& search : cSearches) {
            const auto parameters = std::make_shared<TStringsAdapter>();
            parameters->Add(QStringLiteral("term=") + QLatin1String(search.Term));
            parameters->Add(QStringLiteral("fields=") + QLatin1String(search.Fields));
            benchmark::DoNotOptimize(backend
                                         ->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/search"),
                                                          QStringLiteral("1"), TDBUserLevel::ulReadOnly,
                                                          nullptr, nullptr, parameters, nullptr)
                                         ->AsJSon(false, false));
        }
    return Seconds(start);
}

// The same rows by hand: one query that joins the attributes and markers to the entries
// that meet the search's condition.
double ThroughLayer(const ISQLConnectionPtr& iConnection) {
    // The case-insensitive match written as the route writes it, so that both pay the same
    // for the scan and the ratio is that of the rest.
    const auto like = [](const char* iColumn) {
        return QStringLiteral("{IIF (PG, lower(%1) LIKE lower(:pattern), %1 LIKE :pattern)}")
            .arg(QLatin1String(iColumn));
    };
    const auto condition = [&](const TSearch& iSearch) -> QString {
        const QString fields = QLatin1String(iSearch.Fields);
        if (fields == QLatin1String("Title"))
            return like("title");
        if (fields == QLatin1String("Artist,Title"))
            return QLatin1Char('(') + like("artist") + QStringLiteral(" OR ") + like("title") +
                   QLatin1Char(')');
        if (QLatin1String(iSearch.Term).startsWith(QLatin1String(">=")))
            return QStringLiteral("duration >= :low");
        return QStringLiteral("duration >= :low AND duration < :high");
    };
    const auto bind = [&](const ISQLPreparedStatementPtr& iStatement, const TSearch& iSearch) {
        const QString term = QLatin1String(iSearch.Term);
        if (QLatin1String(iSearch.Fields) == QLatin1String("Duration")) {
            const double low = term.startsWith(QLatin1String(">=")) ? 359 : 210;
            iStatement->SetFloatByName(QStringLiteral("low"), low);
            if (!term.startsWith(QLatin1String(">=")))
                iStatement->SetFloatByName(QStringLiteral("high"), low + 1);
        } else {
            iStatement->SetStringByName(QStringLiteral("pattern"),
                                        QLatin1Char('%') + term + QLatin1Char('%'));
        }
        return iStatement;
    };
    const auto start = TClock::now();
    for (int round = 0; round < cRounds; ++round)
        for (const TSearch& search : cSearches) {
            const QString where = condition(search);
            // One scan: the entries with their attributes and markers joined in.
            const ISQLPreparedStatementPtr list =
                bind(iConnection->PrepareStatement(
                         QStringLiteral("SELECT i.idx, i.externalid, i.title, i.artist, i.type, i.duration, "
                                        "i.color, i.storage, "
                                        "i.filename, i.xmltype, (SELECT MAX(p.slot) FROM playlist p WHERE "
                                        "p.station = 1 AND p.item "
                                        "= i.idx AND p.slot <= :now), (SELECT MIN(p.slot) FROM playlist p "
                                        "WHERE p.station = 1 AND "
                                        "p.item = i.idx AND p.slot >= :now), a.name, a.value, m.type, "
                                        "m.value FROM items i LEFT "
                                        "JOIN item_attributes a ON a.item = i.idx LEFT JOIN item_cuemarkers "
                                        "m ON m.item = i.idx "
                                        "WHERE ") +
                         where + QStringLiteral(" ORDER BY i.artist, i.title, i.idx")),
                     search);
            list->SetTimestampByName(QStringLiteral("now"), 46000);
            const ISQLResultSetPtr rows = list->ExecuteQueryPrepared();
            while (rows->Next())
                for (int column = 1; column <= 16; ++column)
                    benchmark::DoNotOptimize(rows->GetString(column));
        }
    return Seconds(start);
}

void Report(benchmark::State& ioState, double iBackend, double iLayer) {
    const double searches = double(ioState.iterations()) * cRounds * std::size(cSearches);
    ioState.counters["backend_ms"] = 1000 * iBackend / searches;
    ioState.counters["layer_ms"] = 1000 * iLayer / searches;
    ioState.counters["ratio"] = iBackend / iLayer;
}

void BM_SQLiteItemSearchVsLayer(benchmark::State& state) {
    QTemporaryDir dir;
    const ISQLConnectionPtr library =
        NewLibrary("DriverID=SQLite;Database=\"" + dir.filePath(QStringLiteral("library.kxdb")) +
                       "\";OpenMode=CreateUTF8;StringFormat=Unicode;DateTimeFormat=String;Synchronous=Off",
                   TDBDialect::ddLite);
    double backend = 0, layer = 0;
    for (auto _ : state) {
        backend += ThroughBackend<TSQLiteDBBackend>(library);
        layer += ThroughLayer(library);
    }
    Report(state, backend, layer);
}
BENCHMARK(BM_SQLiteItemSearchVsLayer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PGItemSearchVsLayer(benchmark::State& state) {
    TPGTestServer& server = TPGTestServer::Shared();
    if (!server.SkipReason().isEmpty()) {
        state.SkipWithError(server.SkipReason().toStdString().c_str());
        return;
    }
    const ISQLConnectionPtr library =
        NewLibrary(server.ConnectionString(server.CreateDatabase("bench_item_search")), TDBDialect::ddProPG);
    // A station's server has statistics of its tables: autovacuum analyses a library this size
    // within a minute of its loading. Without them the plans are those for tables of unknown
    // size, until autovacuum comes by in the middle of a run and changes them.
    library->PrepareStatement(QStringLiteral("ANALYZE"))->ExecuteUpdatePrepared();
    double backend = 0, layer = 0;
    for (auto _ : state) {
        backend += ThroughBackend<TPostgreSQLDBBackend>(library);
        layer += ThroughLayer(library);
    }
    Report(state, backend, layer);
}
BENCHMARK(BM_PGItemSearchVsLayer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
