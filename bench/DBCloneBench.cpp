// The clone of a database file against SQLite's own copy of the same file (VACUUM INTO), in
// the same run: 100,000 items and 1,000,000 rows of play history, with every table's rows
// read through the SQL layer and written by one prepared insert per table in one
// transaction. The counter "ratio" is the clone's time divided by SQLite's; "peak_mb" is the
// process's largest resident size after the clone, as the layer holds a query's rows at once.

#include "DB/Schema/DBSchema.h"

#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}

double PeakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_CloneFileVsSQLiteCopy(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.kxdb"));
    const ISQLConnectionPtr connection = CreateSQLConnection(
        QStringLiteral("DriverID=SQLite;Database=%1;OpenMode=CreateUTF8;Synchronous=OFF;ForeignKeys=Off")
            .arg(QuoteConnectionStringValue(source)));
    SetupDatabase(connection, TDBDialect::ddLite);
    for (const char* statement :
         {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) INSERT INTO "
          "items "
          "(idx, title, artist, type, duration, storage, filename, xmltype) SELECT i, 'Title ' || i, 'Artist "
          "' || "
          "(i % 97), 'Music', 180 + i % 60, 1, 'music/' || (i % 100) || '/Track ' || i || '.mp3', 'File' "
          "FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) INSERT INTO "
          "playlistlog SELECT strftime('%Y-%m-%d %H:%M:%f', '2024-01-01', '+' || (i * 3) || ' minutes'), 1, "
          "'studio1', 1 + i % 100000, 'u' || i, NULL, 180.5, NULL, NULL, 'ok' FROM n"})
        connection->PrepareStatement(QString::fromLatin1(statement))->ExecuteUpdatePrepared();
    double clone = 0;
    double reference = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QString target = dir.filePath(QStringLiteral("clone.kxdb"));
        const QString copy = dir.filePath(QStringLiteral("copy.kxdb"));
        QFile::remove(target);
        QFile::remove(copy);
        auto start = TClock::now();
        rows = CopyDatabaseToFile(connection, target);
        clone += Seconds(start);
        start = TClock::now();
        const ISQLPreparedStatementPtr vacuum =
            connection->PrepareStatement(QStringLiteral("VACUUM INTO :file"));
        vacuum->SetStringByName(QStringLiteral("file"), copy);
        vacuum->ExecuteUpdatePrepared();
        reference += Seconds(start);
    }
    state.counters["clone_s"] = clone / double(state.iterations());
    state.counters["sqlite_s"] = reference / double(state.iterations());
    state.counters["ratio"] = clone / reference;
    state.counters["rows"] = double(rows);
    state.counters["peak_mb"] = PeakResidentMB();
}
BENCHMARK(BM_CloneFileVsSQLiteCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
