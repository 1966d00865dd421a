/*
 * Runs schema work in a child process, kills it at random moments and judges what is left on disk.
 * Each test first times one uninterrupted run, then draws every kill delay from zero up to that
 * time. Before each run the target file is put back to its starting state; after it the parent
 * opens the files again and compares rows, tables or version with what it noted before. A test
 * also fails when no kill came early enough to interrupt the work.
 */
#include "DB/Schema/DBSchema.h"

#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "DB/SQLTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include "TargetPaths.h"

namespace {

// The schema's work in a child process killed at random moments: 50 kills spread over the
// time that the same work takes when it runs to its end.
class DBAdminKill : public ::testing::Test {
protected:
    static constexpr int cKills = 50;

    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    ISQLConnectionPtr Open(const QString& iName) {
        return CreateSQLConnection("DriverID=SQLite;Database=" +
                                   QuoteConnectionStringValue(fDir.filePath(iName)) + ";OpenMode=CreateUTF8");
    }
    // Starts the child on a fresh copy of the pristine file and kills it after iDelay (never,
    // when negative); returns whether it finished its work first.
    bool RunChild(const QStringList& iArguments, std::chrono::microseconds iDelay) {
        QProcess child;
        // The task name goes first, then a path named child inside the temporary folder, then the
        // rest: {"upgrade", file} is passed as upgrade, the child path, file.
        child.start(ONDALIS_DB_ADMIN_CHILD,
                    QStringList{iArguments[0], fDir.filePath("child")} + iArguments.mid(1));
        EXPECT_TRUE(child.waitForStarted(60000));
        // Waits for a whole line, since a read may bring part of one. The delay then counts from
        // the child's own report and leaves out the time it took to start.
        while (!child.canReadLine())
            if (!child.waitForReadyRead(60000)) {
                ADD_FAILURE() << "the child never got ready: " << child.readAllStandardError().toStdString();
                return false;
            }
        EXPECT_EQ(child.readLine(), QByteArray("ready\n"));
        if (iDelay.count() >= 0) {
            // The moment of the kill is the point of the test, not a wait for a state.
            std::this_thread::sleep_for(iDelay);
            // On Unix this is SIGKILL: the child gets no chance to roll back, close files or run
            // destructors.
            child.kill();
        }
        // Once the process has ended, the system has dropped its file locks, so the caller can
        // open the same files.
        EXPECT_TRUE(child.waitForFinished(120000));
        return child.readAllStandardOutput().contains("done");
    }
    // The time of the whole work, measured once; the kills fall in it.
    std::chrono::microseconds Measure(const std::function<void()>& iPrepare, const QStringList& iArguments) {
        iPrepare();
        // The time includes the child's start and exit, so it is longer than the work after
        // "ready". Some of the later delays may therefore outlast the work.
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(RunChild(iArguments, std::chrono::microseconds(-1)));
        return std::chrono::microseconds(timer.nsecsElapsed() / 1000);
    }
    std::mt19937 Random() {
        // Each run draws other moments; the printed seed lets the same series of delays be drawn
        // again.
        const unsigned seed = std::random_device{}();
        RecordProperty("seed", std::to_string(seed));
        std::printf("kill moments from seed %u\n", seed);
        return std::mt19937(seed);
    }
    // Full rows, not sums: one string for each table, so a mismatch shows the data that differs.
    QStringList Checksums(const ISQLConnectionPtr& iConnection) {
        QStringList result;
        for (const QString& table : SQLiteTables(iConnection))
            result << table + ": " +
                          TableRows(iConnection, table, TableColumns(iConnection, table)).join(" ; ");
        return result;
    }
    QTemporaryDir fDir;
};

TEST_F(DBAdminKill, AnUpgradeKilledAnywhereLeavesTheFileAtItsOldVersionOrComplete) {
    const QString pristine = fDir.filePath("v10.kxdb");
    RunTestScript(Open("v10.kxdb"), "schema_v10_lite.sql");
    const QStringList oldForm = Checksums(Open("v10.kxdb"));
    const QString file = fDir.filePath("upgrade.kxdb");
    const auto prepare = [&] {
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(pristine, file));
    };
    const std::chrono::microseconds whole = Measure(prepare, {"upgrade", file});
    const QStringList newTables = SQLiteTables(Open("upgrade.kxdb"));
    ASSERT_EQ(ReadDBSchemaVersion(Open("upgrade.kxdb")), 23);

    std::mt19937 random = Random();
    // Both ends are possible: a delay of 0 kills right after "ready".
    std::uniform_int_distribution<long long> moment(0, whole.count());
    int old = 0;
    for (int kill = 0; kill < cKills; ++kill) {
        SCOPED_TRACE(kill);
        prepare();
        RunChild({"upgrade", file}, std::chrono::microseconds(moment(random)));
        const ISQLConnectionPtr connection = Open("upgrade.kxdb");
        EXPECT_EQ(QueryColumn(connection, "PRAGMA integrity_check"), QStringList{"ok"});
        const int version = ReadDBSchemaVersion(connection);
        // Two outcomes pass: version 10 with its rows untouched, or 23 with the full set of
        // tables. A file stopped at 15, say, fails.
        if (version == 10) {
            ++old;
            EXPECT_EQ(Checksums(connection), oldForm);
        } else {
            EXPECT_EQ(version, 23);
            EXPECT_EQ(SQLiteTables(connection), newTables);
        }
    }
    std::printf("%d of %d kills came before the upgrade's end\n", old, cKills);
    EXPECT_GT(old, 0) << "no kill came before the upgrade's end";
}

TEST_F(DBAdminKill, ACopyKilledAnywhereLeavesTheSourceAndNoPartOfTheCopyUnderItsName) {
    const ISQLConnectionPtr source = Open("source.kxdb");
    SetupDatabase(source, TDBDialect::ddLite);
    RunTestScript(source, "copy_rows.sql");
    // Rows enough that the copy takes a while.
    source
        ->PrepareStatement(
            "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO items (idx, title) SELECT i, 'item ' || i FROM n")
        ->ExecuteUpdatePrepared();
    const QStringList before = Checksums(source);
    const QString target = fDir.filePath("copy.kxdb");
    const auto prepare = [&] {
        QFile::remove(target);
        QFile::remove(target + ".part");
    };
    const std::chrono::microseconds whole = Measure(prepare, {"copy", fDir.filePath("source.kxdb"), target});
    ASSERT_EQ(Checksums(Open("copy.kxdb")), before);

    std::mt19937 random = Random();
    std::uniform_int_distribution<long long> moment(0, whole.count());
    int absent = 0;
    for (int kill = 0; kill < cKills; ++kill) {
        SCOPED_TRACE(kill);
        prepare();
        RunChild({"copy", fDir.filePath("source.kxdb"), target}, std::chrono::microseconds(moment(random)));
        EXPECT_EQ(Checksums(Open("source.kxdb")), before);
        // Must be asked before Open, which creates a missing file and would turn an absent copy
        // into an empty database.
        if (!QFile::exists(target)) {
            ++absent;
            continue;
        }
        EXPECT_EQ(Checksums(Open("copy.kxdb")), before);
    }
    std::printf("%d of %d kills came before the copy's end\n", absent, cKills);
    EXPECT_GT(absent, 0) << "no kill came before the copy's end";
}

} // namespace
