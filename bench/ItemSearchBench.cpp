// The search route over a library of 100,000 items (artist, title, duration, two attributes
// and a cue marker each), against the same statements as the route makes them run straight
// through the database's own client library in the same run: SQLite's C API on a SQLite file,
// libpq on a PostgreSQL server of the bench's own (the IDs found into a temporary table, the
// entries, their attributes and markers read for those IDs, each column taken as text, and the
// table emptied). What the route adds is the SQL layer, the answer's tree and its JSON text.
// The library is written straight into the tables: what is timed is the searches alone. The
// counters "backend_ms" and "raw_ms" are the mean time of one search (the aim: under 50 ms),
// with the min, median and max of the searches ("backend_ms_min", ...); "ratio" is the
// backend's time divided by the raw client's (the aim: at most 1.3).

#include "DB/Backend/PostgreSQLDBBackend.h"
#include "DB/Backend/SQLiteDBBackend.h"
#include "DB/Schema/DBSchema.h"

#include "BenchInstance.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/PGTestServer.h"
#include "Classes/SQL/SQLConnection.h"

#include <benchmark/benchmark.h>

#include "BenchSpread.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <vector>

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

// The time of each search, in the order made.
using TTimes = std::vector<double>;

template <class TBackend>
TTimes ThroughBackend(const ISQLConnectionPtr& iConnection) {
    const std::shared_ptr<TInstanceData> instance = BenchInstance();
    const auto backend = CreateObject<TBackend>(instance, iConnection);
    TTimes times;
    for (int round = 0; round < cRounds; ++round)
        for (const TSearch& search : cSearches) {
            const auto start = TClock::now();
            const auto parameters = std::make_shared<TStringsAdapter>();
            parameters->Add(QStringLiteral("term=") + QLatin1String(search.Term));
            parameters->Add(QStringLiteral("fields=") + QLatin1String(search.Fields));
            benchmark::DoNotOptimize(backend
                                         ->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/search"),
                                                          QStringLiteral("1"), TDBUserLevel::ulReadOnly,
                                                          nullptr, nullptr, parameters, nullptr)
                                         ->AsJSon(false, false));
            times.push_back(Seconds(start));
        }
    return times;
}

// A statement's parameter, as text, and whether it is a number.
struct TParameter {
    QByteArray Text;
    bool Number = false;
};

// The search's statements as the route makes them, on the engine's own client: the IDs that
// meet the condition into a temporary table of IDs, the entries of those IDs with their last
// and next hour slot, their attributes and their markers, and the table emptied for the next
// search. Placeholders are $1, $2, ... (SQLite reads them as ?1, ?2, ...).
struct TRawStatement {
    QByteArray SQL;
    std::vector<TParameter> Parameters;
    bool Rows = false;
};

std::vector<TRawStatement> RawStatements(const TSearch& iSearch, bool iPG) {
    const QByteArray term = iSearch.Term;
    const QByteArray fields = iSearch.Fields;
    const QByteArray insert = iPG ? "INSERT INTO ids (idx) " : "INSERT OR IGNORE INTO ids (idx) ";
    const auto like = [&](const QByteArray& iColumn) {
        return iPG ? "lower(" + iColumn + ") LIKE lower($1)" : iColumn + " LIKE $1";
    };
    std::vector<TRawStatement> statements;
    if (fields == "Duration") {
        const bool atLeast = term.startsWith(">=");
        const double low = atLeast ? 359 : 210;
        if (atLeast)
            statements.push_back(
                {insert + "SELECT idx FROM items WHERE duration >= $1", {{QByteArray::number(low), true}}});
        else
            statements.push_back({insert + "SELECT idx FROM items WHERE duration >= $1 AND duration < $2",
                                  {{QByteArray::number(low), true}, {QByteArray::number(low + 1), true}}});
    } else {
        QByteArray condition = like("title");
        if (fields == "Artist,Title")
            condition = like("artist") + " OR " + condition;
        statements.push_back({insert + "SELECT idx FROM items WHERE " + condition, {{"%" + term + "%"}}});
    }
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    statements.push_back(
        {"SELECT i.idx, i.externalid, i.title, i.artist, i.type, i.duration, i.color, i.storage, i.filename, "
         "i.xmltype, (SELECT MAX(p.slot) FROM playlist p WHERE p.station = $1 AND p.item = i.idx AND p.slot "
         "<= "
         "$2), (SELECT MIN(p.slot) FROM playlist p WHERE p.station = $1 AND p.item = i.idx AND p.slot >= $2) "
         "FROM items i WHERE i.idx IN (SELECT idx FROM ids) ORDER BY i.artist, i.title, i.idx",
         {{"1", true}, {now}},
         true});
    statements.push_back(
        {"SELECT item, name, value FROM item_attributes WHERE item IN (SELECT idx FROM ids) ORDER BY 1, 2",
         {},
         true});
    statements.push_back(
        {"SELECT item, type, value FROM item_cuemarkers WHERE item IN (SELECT idx FROM ids) ORDER BY 1, 2",
         {},
         true});
    statements.push_back({iPG ? "TRUNCATE TABLE ids" : "DELETE FROM ids", {}});
    return statements;
}

// False when the statement failed.
bool RunSQLite(sqlite3* iDB, const TRawStatement& iStatement) {
    QByteArray sql = iStatement.SQL;
    sql.replace('$', '?');
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(iDB, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return false;
    for (std::size_t i = 0; i < iStatement.Parameters.size(); ++i) {
        const TParameter& parameter = iStatement.Parameters[i];
        if (parameter.Number)
            sqlite3_bind_double(statement, int(i + 1), parameter.Text.toDouble());
        else
            sqlite3_bind_text(statement, int(i + 1), parameter.Text.constData(), int(parameter.Text.size()),
                              SQLITE_TRANSIENT);
    }
    int status = 0;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            benchmark::DoNotOptimize(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                  sqlite3_column_bytes(statement, column)));
    sqlite3_finalize(statement);
    return status == SQLITE_DONE;
}

bool RunPG(PGconn* iConnection, const TRawStatement& iStatement) {
    std::vector<const char*> values;
    for (const TParameter& parameter : iStatement.Parameters)
        values.push_back(parameter.Text.constData());
    // Untyped text parameters: the server takes each one's type from what it is compared with.
    PGresult* rows = PQexecParams(iConnection, iStatement.SQL.constData(), int(values.size()), nullptr,
                                  values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(rows);
    const bool ok = status == (iStatement.Rows ? PGRES_TUPLES_OK : PGRES_COMMAND_OK);
    for (int row = 0; ok && row < PQntuples(rows); ++row)
        for (int column = 0; column < PQnfields(rows); ++column)
            benchmark::DoNotOptimize(
                QString::fromUtf8(PQgetvalue(rows, row, column), PQgetlength(rows, row, column)));
    PQclear(rows);
    return ok;
}

// Every search of the rounds through iRun; empty when a statement failed.
template <class TRun>
TTimes RawSearches(bool iPG, TRun&& iRun) {
    TTimes times;
    for (int round = 0; round < cRounds; ++round)
        for (const TSearch& search : cSearches) {
            const auto start = TClock::now();
            for (const TRawStatement& statement : RawStatements(search, iPG))
                if (!iRun(statement))
                    return {};
            times.push_back(Seconds(start));
        }
    return times;
}

TTimes RawSQLite(const QString& iFile) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open(iFile.toUtf8().constData(), &opened);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, sqlite3_close);
    // The route's table of IDs is made once and kept empty between searches.
    if (status != SQLITE_OK || sqlite3_exec(opened, "CREATE TEMPORARY TABLE ids (idx INTEGER PRIMARY KEY)",
                                            nullptr, nullptr, nullptr) != SQLITE_OK)
        return {};
    return RawSearches(false, [&](const TRawStatement& iStatement) { return RunSQLite(opened, iStatement); });
}

TTimes RawPG(int iPort, const QString& iDatabase) {
    const QByteArray port = QByteArray::number(iPort);
    const QByteArray database = iDatabase.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {"127.0.0.1", port.constData(), database.constData(), "ondalis", nullptr};
    const std::unique_ptr<PGconn, void (*)(PGconn*)> connection(PQconnectdbParams(keys, values, 0), PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK ||
        !RunPG(connection.get(), {"CREATE TEMPORARY TABLE ids (idx INT)", {}}))
        return {};
    return RawSearches(true,
                       [&](const TRawStatement& iStatement) { return RunPG(connection.get(), iStatement); });
}

double Sum(const TTimes& iTimes) {
    double sum = 0;
    for (const double time : iTimes)
        sum += time;
    return sum;
}

// False, with the benchmark skipped, when the raw client could not run the searches.
bool Report(benchmark::State& ioState, const TTimes& iBackend, const TTimes& iRaw) {
    if (iRaw.size() != iBackend.size() || iRaw.empty()) {
        ioState.SkipWithError("the raw client could not run the searches");
        return false;
    }
    const double searches = double(iBackend.size());
    ioState.counters["backend_ms"] = 1000 * Sum(iBackend) / searches;
    ioState.counters["raw_ms"] = 1000 * Sum(iRaw) / searches;
    ioState.counters["ratio"] = Sum(iBackend) / Sum(iRaw);
    ReportSpread(ioState, "backend_ms", iBackend, 1000);
    ReportSpread(ioState, "raw_ms", iRaw, 1000);
    return true;
}

void Append(TTimes& ioTimes, const TTimes& iMore) {
    ioTimes.insert(ioTimes.end(), iMore.begin(), iMore.end());
}

void BM_SQLiteItemSearchVsRaw(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("library.kxdb"));
    const ISQLConnectionPtr library =
        NewLibrary("DriverID=SQLite;Database=\"" + file +
                       "\";OpenMode=CreateUTF8;StringFormat=Unicode;DateTimeFormat=String;Synchronous=Off",
                   TDBDialect::ddLite);
    TTimes backend, raw;
    for (auto _ : state) {
        Append(backend, ThroughBackend<TSQLiteDBBackend>(library));
        Append(raw, RawSQLite(file));
    }
    Report(state, backend, raw);
}
BENCHMARK(BM_SQLiteItemSearchVsRaw)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PGItemSearchVsRaw(benchmark::State& state) {
    TPGTestServer& server = TPGTestServer::Shared();
    if (!server.SkipReason().isEmpty()) {
        state.SkipWithError(server.SkipReason().toStdString().c_str());
        return;
    }
    const QString database = server.CreateDatabase("bench_item_search");
    const ISQLConnectionPtr library = NewLibrary(server.ConnectionString(database), TDBDialect::ddProPG);
    // A station's server has statistics of its tables: autovacuum analyses a library this size
    // within a minute of its loading. Without them the plans are those for tables of unknown
    // size, until autovacuum comes by in the middle of a run and changes them.
    library->PrepareStatement(QStringLiteral("ANALYZE"))->ExecuteUpdatePrepared();
    TTimes backend, raw;
    for (auto _ : state) {
        Append(backend, ThroughBackend<TPostgreSQLDBBackend>(library));
        Append(raw, RawPG(server.Port(), database));
    }
    Report(state, backend, raw);
}
BENCHMARK(BM_PGItemSearchVsRaw)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
