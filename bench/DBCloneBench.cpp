// The clone of a database file against SQLite's own copy of the same file (VACUUM INTO), in
// the same iterations: 100,000 items and 1,000,000 rows of play history, the source attached to
// the clone's connection and every table copied by SQLite itself in the clone's one transaction.
// "clone_s" and "sqlite_s" are the means of three runs, with their min, median and max beside
// them ("clone_s_median", ...); "ratio" is the clone's time divided by SQLite's (the aim: at
// most 3); "clone_grown_mb" is how far the process's resident memory rose above what it held
// before the clone, at its peak (the aim: at most 100 MB).

#include "DB/Schema/DBSchema.h"

#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include "BenchSpread.h"

#include "Classes/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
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
    std::vector<double> clones, copies;
    double grown = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QString target = dir.filePath(QStringLiteral("clone.kxdb"));
        const QString copy = dir.filePath(QStringLiteral("copy.kxdb"));
        QFile::remove(target);
        QFile::remove(copy);
        ResetPeakResident();
        const double before = PeakResidentMiB();
        auto start = TClock::now();
        rows = CopyDatabaseToFile(connection, target);
        clones.push_back(Seconds(start));
        grown = std::max(grown, (PeakResidentMiB() - before) * 1.048576);
        start = TClock::now();
        const ISQLPreparedStatementPtr vacuum =
            connection->PrepareStatement(QStringLiteral("VACUUM INTO :file"));
        vacuum->SetStringByName(QStringLiteral("file"), copy);
        vacuum->ExecuteUpdatePrepared();
        copies.push_back(Seconds(start));
    }
    const double clone = ReportMeanAndSpread(state, "clone_s", clones);
    state.counters["ratio"] = clone / ReportMeanAndSpread(state, "sqlite_s", copies);
    state.counters["rows"] = double(rows);
    state.counters["clone_grown_mb"] = grown;
}
BENCHMARK(BM_CloneFileVsSQLiteCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
