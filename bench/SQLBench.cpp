// The SQL layer against the drivers' own APIs on the same statements, timed in the same
// run: 100,000 item inserts in one transaction, then 10,000 look-ups through an index, on
// a SQLite file and on a PostgreSQL server of the bench's own. The counter "ratio" is the
// layer's time divided by the raw API's (the aim: at most 1.2); "layer_s" and "raw_s" are the
// means of the runs, with their min, median and max beside them ("layer_s_median", ...).

#include "Classes/PGTestServer.h"
#include "Classes/SQL/SQLConnection.h"

#include "BenchSpread.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int cInserts = 100000;
constexpr int cLookups = 10000;
const char* const cCreate =
    "CREATE TABLE items (idx INT PRIMARY KEY, title VARCHAR, artist VARCHAR, duration REAL)";
// Created before the rows go in, so the timed inserts include the index's upkeep. The look-ups by
// title then have it to search.
const char* const cIndex = "CREATE INDEX items_title ON items (title)";

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}

// Times the layer's side. Connecting and creating the table stay outside the clock; preparing both
// statements, the inserts, the commit and the look-ups are inside. The database must not hold an
// items table yet, since cCreate has no IF NOT EXISTS.
double ThroughLayer(const QString& iConnectionString) {
    const ISQLConnectionPtr connection = CreateSQLConnection(iConnectionString);
    connection->PrepareStatement(cCreate)->ExecuteUpdatePrepared();
    connection->PrepareStatement(cIndex)->ExecuteUpdatePrepared();
    const auto start = TClock::now();
    // One transaction around all the inserts: committed one by one, the cost of 100,000 commits
    // would hide the cost per statement that is to be compared.
    connection->BeginTransaction();
    const ISQLPreparedStatementPtr insert =
        connection->PrepareStatement("INSERT INTO items VALUES (:idx, :title, :artist, :duration)");
    for (int i = 0; i < cInserts; ++i) {
        // Parameters count from 1, in the order their names appear in the statement: idx is 1,
        // duration 4.
        insert->SetInt(1, i);
        insert->SetString(2, QStringLiteral("Title %1").arg(i));
        insert->SetString(3, QStringLiteral("Artist %1").arg(i % 97));
        insert->SetFloat(4, 180.0 + i % 60);
        insert->ExecuteUpdatePrepared();
    }
    connection->CommitTransaction();
    const ISQLPreparedStatementPtr select =
        connection->PrepareStatement("SELECT idx, artist, duration FROM items WHERE title=:title");
    qint64 sum = 0;
    for (int i = 0; i < cLookups; ++i) {
        // 7919 shares no factor with 100,000, so the 10,000 look-ups hit different titles
        // scattered over the table: i = 1 asks for title 7919, i = 13 for 102,947 % 100,000 =
        // 2947. The largest product, about 79 million, still fits an int.
        select->SetString(1, QStringLiteral("Title %1").arg((i * 7919) % cInserts));
        const ISQLResultSetPtr rows = select->ExecuteQueryPrepared();
        while (rows->Next())
            sum += rows->GetInt(1);
    }
    // Using the sum keeps the compiler from dropping the reads that built it.
    benchmark::DoNotOptimize(sum);
    return Seconds(start);
}

// The same work through SQLite's C API: each statement is prepared once, then bound, stepped and
// reset for every row. The file must be new, as for the layer.
double RawSQLite(const QString& iFile) {
    sqlite3* db = nullptr;
    sqlite3_open(iFile.toUtf8().constData(), &db);
    sqlite3_exec(db, cCreate, nullptr, nullptr, nullptr);
    sqlite3_exec(db, cIndex, nullptr, nullptr, nullptr);
    const auto start = TClock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO items VALUES (?1, ?2, ?3, ?4)", -1, &insert, nullptr);
    for (int i = 0; i < cInserts; ++i) {
        const QByteArray title = QStringLiteral("Title %1").arg(i).toUtf8();
        const QByteArray artist = QStringLiteral("Artist %1").arg(i % 97).toUtf8();
        sqlite3_bind_int(insert, 1, i);
        // SQLITE_TRANSIENT has SQLite take its own copy of the text, so the binding does not
        // depend on the byte array, which ends with this pass of the loop.
        sqlite3_bind_text(insert, 2, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, artist.constData(), int(artist.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, 180.0 + i % 60);
        sqlite3_step(insert);
        // A stepped statement has to be reset before it accepts new bindings. The old values
        // survive the reset and are overwritten in the next pass.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT idx, artist, duration FROM items WHERE title=?1", -1, &select, nullptr);
    qint64 sum = 0;
    for (int i = 0; i < cLookups; ++i) {
        const QByteArray title = QStringLiteral("Title %1").arg((i * 7919) % cInserts).toUtf8();
        sqlite3_bind_text(select, 1, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        // Titles are unique, so a look-up yields one row; the step after it returns SQLITE_DONE
        // and ends the loop.
        while (sqlite3_step(select) == SQLITE_ROW) {
            sum += sqlite3_column_int(select, 0);
            // Artist and duration do not enter the sum, so their conversions are kept alive
            // explicitly.
            benchmark::DoNotOptimize(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1))));
            benchmark::DoNotOptimize(sqlite3_column_double(select, 2));
        }
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    // Comes after both statements are finalised: sqlite3_close refuses a connection that still has
    // open statements.
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
    return Seconds(start);
}

// The same work through libpq, one round trip per execution, with parameters and results passed as
// text. Connecting and creating the table are again left out of the time.
double RawPG(int iPort, const QString& iDatabase) {
    const QByteArray port = QByteArray::number(iPort);
    const QByteArray database = iDatabase.toUtf8();
    // Two parallel arrays, matched by position and ended by a null key.
    const char* keys[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {"127.0.0.1", port.constData(), database.constData(), "ondalis", nullptr};
    PGconn* connection = PQconnectdbParams(keys, values, 0);
    // PQexec hands over a result that the caller must free, so each call is wrapped in PQclear
    // even where the result is not looked at.
    PQclear(PQexec(connection, cCreate));
    PQclear(PQexec(connection, cIndex));
    const auto start = TClock::now();
    PQclear(PQexec(connection, "BEGIN"));
    // The statement is kept on the server under the name "insert" for this connection. With no
    // parameter types given, the server infers them from the table's columns.
    PQclear(PQprepare(connection, "insert", "INSERT INTO items VALUES ($1, $2, $3, $4)", 4, nullptr));
    for (int i = 0; i < cInserts; ++i) {
        // These arrays own the text that params points into, so they must live until
        // PQexecPrepared has returned. 17 significant digits carry a double through text
        // unchanged.
        const QByteArray texts[] = {QByteArray::number(i), QStringLiteral("Title %1").arg(i).toUtf8(),
                                    QStringLiteral("Artist %1").arg(i % 97).toUtf8(),
                                    QByteArray::number(180.0 + i % 60, 'g', 17)};
        const char* params[] = {texts[0].constData(), texts[1].constData(), texts[2].constData(),
                                texts[3].constData()};
        // Null lengths and formats mean that all parameters are null-terminated text; the final 0
        // asks for text results.
        PQclear(PQexecPrepared(connection, "insert", 4, params, nullptr, nullptr, 0));
    }
    PQclear(PQexec(connection, "COMMIT"));
    PQclear(PQprepare(connection, "select", "SELECT idx, artist, duration FROM items WHERE title=$1", 1,
                      nullptr));
    qint64 sum = 0;
    for (int i = 0; i < cLookups; ++i) {
        const QByteArray title = QStringLiteral("Title %1").arg((i * 7919) % cInserts).toUtf8();
        const char* params[] = {title.constData()};
        PGresult* rows = PQexecPrepared(connection, "select", 1, params, nullptr, nullptr, 0);
        for (int row = 0; row < PQntuples(rows); ++row) {
            sum += QByteArray(PQgetvalue(rows, row, 0)).toLongLong();
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(rows, row, 1)));
            benchmark::DoNotOptimize(QByteArray(PQgetvalue(rows, row, 2)).toDouble());
        }
        // PQgetvalue points into the result, so the values are converted before it is freed here.
        PQclear(rows);
    }
    PQfinish(connection);
    benchmark::DoNotOptimize(sum);
    return Seconds(start);
}

// Each iteration gets a fresh folder with one file per side, so both start from an empty database;
// the folder goes at the end of the pass.
void BM_SQLiteLayerVsRaw(benchmark::State& state) {
    std::vector<double> layers, raws;
    for (auto _ : state) {
        QTemporaryDir dir;
        layers.push_back(ThroughLayer("DriverID=SQLite;Database=\"" + dir.filePath("layer.kxdb") + "\""));
        raws.push_back(RawSQLite(dir.filePath("raw.kxdb")));
    }
    const double layer = ReportMeanAndSpread(state, "layer_s", layers);
    // The ratio divides the two means rather than averaging each iteration's ratio: means of 0.6 s
    // and 0.5 s give 1.2.
    state.counters["ratio"] = layer / ReportMeanAndSpread(state, "raw_s", raws);
}
// The library's own time spans both sides and the untimed set-up, so the comparison is read from
// the counters.
BENCHMARK(BM_SQLiteLayerVsRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PGLayerVsRaw(benchmark::State& state) {
    TPGTestServer& server = TPGTestServer::Shared();
    // Without a usable server the benchmark reports the server's reason and returns before its
    // loop starts.
    if (!server.SkipReason().isEmpty()) {
        state.SkipWithError(server.SkipReason().toStdString().c_str());
        return;
    }
    std::vector<double> layers, raws;
    for (auto _ : state) {
        // Both sides connect to the name that CreateDatabase returns, each to a database of its
        // own on the same server.
        layers.push_back(ThroughLayer(server.ConnectionString(server.CreateDatabase("bench_layer"))));
        raws.push_back(RawPG(server.Port(), server.CreateDatabase("bench_raw")));
    }
    const double layer = ReportMeanAndSpread(state, "layer_s", layers);
    state.counters["ratio"] = layer / ReportMeanAndSpread(state, "raw_s", raws);
}
BENCHMARK(BM_PGLayerVsRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
