/*
 * Copies databases into SQLite files and reads the result back with plain SQL to compare it with
 * the source. The sources are complete, marked with another version, broken, filtered by options
 * or very large. Most tests build theirs from the schema and a script of sample rows under one
 * fixed file name, so a test that builds it twice removes the file in between. Failed and
 * cancelled copies are judged by what remains under the target's name and under that name with
 * ".part".
 */
#include "DB/Schema/DBSchema.h"

#include "Classes/SQL/SQLConnection.h"

#include <QDir>
#include <QTemporaryDir>

#include "Classes/PeakMemory.h"
#include "DB/SQLTestSupport.h"

#include <gtest/gtest.h>

namespace {

class DBCopy : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    // Creates the file when it is missing, so a test that expects no file has to ask QFile::exists
    // and not open it.
    ISQLConnectionPtr Open(const QString& iName) {
        return CreateSQLConnection("DriverID=SQLite;Database=\"" + fDir.filePath(iName) +
                                   "\";OpenMode=CreateUTF8");
    }
    // A new file with a row or more in every table.
    ISQLConnectionPtr Source() {
        const ISQLConnectionPtr source = Open("source.kxdb");
        SetupDatabase(source, TDBDialect::ddLite);
        RunTestScript(source, "copy_rows.sql");
        return source;
    }
    // The folder goes with the fixture, and gtest makes a new fixture for each test, so no file
    // passes from one test to the next.
    QTemporaryDir fDir;
};

TEST_F(DBCopy, AFileCopyHoldsEveryRowOfEveryTableAndGoesOnWithItsKeys) {
    const ISQLConnectionPtr source = Source();
    CopyDatabaseToFile(source, fDir.filePath("copy.kxdb"));
    EXPECT_FALSE(QFile::exists(fDir.filePath("copy.kxdb.part")));
    const ISQLConnectionPtr copy = Open("copy.kxdb");
    ASSERT_EQ(SQLiteTables(copy), SQLiteTables(source));
    for (const QString& table : SQLiteTables(source)) {
        // The source's column names serve for both reads, so values are compared by name and not
        // by position.
        const QStringList columns = TableColumns(source, table);
        EXPECT_EQ(TableColumns(copy, table), columns) << table.toStdString();
        const QStringList rows = TableRows(source, table, columns);
        // Two empty tables would compare equal and prove nothing, so the sample rows have to reach
        // each table.
        EXPECT_FALSE(rows.isEmpty()) << table.toStdString();
        EXPECT_EQ(TableRows(copy, table, columns), rows) << table.toStdString();
    }
    // Dates and times keep the file's text forms.
    EXPECT_EQ(QueryColumn(copy, "SELECT slot || '|' || fixtime FROM playlist"),
              QStringList{"2024-05-01 10:00:00.000|10:00:30.500"});
    // SQLite makes indices of its own for some constraints and names them with the prefix sqlite_;
    // they are left out of the count.
    EXPECT_EQ(QueryColumn(
                  copy, "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%'"),
              QStringList{"17"});
    EXPECT_TRUE(QueryColumn(copy, "PRAGMA foreign_key_check").isEmpty());
    // No key is given, so SQLite takes the next one: 13 shows that the copy goes on after 12, the
    // highest key among the copied items.
    copy->PrepareStatement("INSERT INTO items (title) VALUES ('new')")->ExecuteUpdatePrepared();
    EXPECT_EQ(QueryColumn(copy, "SELECT MAX(idx) FROM items"), QStringList{"13"});
}

TEST_F(DBCopy, ACopyReplacesAnOldFileOnlyWhenItIsComplete) {
    const QString target = fDir.filePath("copy.kxdb");
    const auto writeOld = [&] {
        QFile old(target);
        // ASSERT_TRUE returns without a value, which this lambda allows. readTarget returns the
        // bytes, so it has to use EXPECT_TRUE.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old content");
    };
    const auto readTarget = [&] {
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };

    // A source of another version fails before a row is written: the old file stays.
    writeOld();
    const ISQLConnectionPtr old = Open("old.kxdb");
    SetupDatabase(old, TDBDialect::ddLite);
    // Just the recorded number changes; the tables still have the current form, so it is the
    // version check that refuses this source.
    old->PrepareStatement("UPDATE config SET value='22' WHERE name='schemaversion'")->ExecuteUpdatePrepared();
    try {
        CopyDatabaseToFile(old, target);
        ADD_FAILURE();
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), "Only a database of schema version 23 can be copied.");
    }
    EXPECT_EQ(readTarget(), "old content");
    EXPECT_FALSE(QFile::exists(target + ".part"));

    // A row the new tables refuse fails the copy in the middle: the old file stays.
    const ISQLConnectionPtr broken = Open("broken.kxdb");
    SetupDatabase(broken, TDBDialect::ddLite);
    // The table is made again without a NOT NULL, so it takes the NULL value that the copy's own
    // table refuses.
    for (const char* statement :
         {"DROP TABLE item_cuemarkers", "CREATE TABLE item_cuemarkers (item INT, type VARCHAR, value REAL)",
          "INSERT INTO item_cuemarkers VALUES (1, 'CueIn', NULL)"})
        broken->PrepareStatement(statement)->ExecuteUpdatePrepared();
    EXPECT_THROW(CopyDatabaseToFile(broken, target), ESQLError);
    EXPECT_EQ(readTarget(), "old content");
    EXPECT_FALSE(QFile::exists(target + ".part"));

    // The same target, still holding the old text, is now replaced: it opens as a database with
    // the source's stations.
    CopyDatabaseToFile(Source(), target);
    EXPECT_EQ(QueryColumn(Open("copy.kxdb"), "SELECT name FROM stations ORDER BY idx"),
              QStringList({"Default", "Zweite Welle"}));
}

TEST_F(DBCopy, ACopyTakesThePartsAndDaysItIsGivenAndCountsWhatItCopied) {
    const ISQLConnectionPtr source = Source();
    // An older hour and an older play beside the fixture's of 1 May.
    for (const char* statement :
         {"INSERT INTO playlist VALUES (5, 1, '2024-04-01 10:00:00.000', 0, 7, 180.5, NULL, 'Hard', "
          "'10:00:30.500', NULL, NULL)",
          "INSERT INTO playlist_attributes VALUES (5, '2024-04-01 10:00:00.000', 'Host', 'Bob')",
          "INSERT INTO playlistlog VALUES ('2024-04-01 10:00:01.000', 5, 'studio1', 7, 'u1', NULL, 179.5, "
          "NULL, "
          "NULL, 'ok')"})
        source->PrepareStatement(statement)->ExecuteUpdatePrepared();
    const auto count = [](const ISQLConnectionPtr& iConnection, const QString& iTable) {
        return QueryColumn(iConnection, "SELECT COUNT(*) FROM " + iTable).value(0).toLongLong();
    };
    qint64 sourceRows = 0;
    for (const QString& table : SQLiteTables(source))
        sourceRows += count(source, table);

    struct TCase {
        const char* Name;
        // By position: playlists wanted and from which day, history wanted and from which day,
        // icons wanted, then the database ID. Empty braces take the defaults, which copy
        // everything.
        TDBCopyOptions Options;
        qint64 Playlists, Attributes, History, Icons;
    };
    // The sample rows are of 1 May and the added ones of 1 April, so a start on 15 April leaves
    // one of two. The last case also gives a day for playlists it does not want, which must bring
    // none in.
    const TCase cases[] = {
        {"everything", {}, 2, 2, 2, 1},
        {"from 15 April on", {true, QDate(2024, 4, 15), true, QDate(2024, 4, 15), true, ""}, 1, 1, 1, 1},
        {"without playlists, history and icons",
         {false, QDate(2024, 4, 15), false, {}, false, "{NEW}"},
         0,
         0,
         0,
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString target = fDir.filePath("copy.kxdb");
        QFile::remove(target);
        qint64 heard = 0;
        // Stays -1 when the progress is never called, which no number of copied rows can equal.
        qint64 total = -1;
        const qint64 copied =
            CopyDatabaseToFile(source, target, c.Options, [&](const QString&, qint64 iDone, qint64 iTotal) {
                // The count runs on through all the tables, one call for each row: 1, 2, 3 and so
                // on, with no new start at the next table.
                EXPECT_EQ(iDone, heard + 1);
                heard = iDone;
                total = iTotal;
                return true;
            });
        const ISQLConnectionPtr copy = Open("copy.kxdb");
        EXPECT_EQ(count(copy, "playlist"), c.Playlists);
        EXPECT_EQ(count(copy, "playlist_attributes"), c.Attributes);
        EXPECT_EQ(count(copy, "playlistlog"), c.History);
        EXPECT_EQ(count(copy, "item_icons"), c.Icons);
        // The number reported is the rows that the copy holds, and the progress knew it first.
        qint64 copyRows = 0;
        for (const QString& table : SQLiteTables(copy))
            copyRows += count(copy, table);
        EXPECT_EQ(copied, copyRows);
        EXPECT_EQ(heard, copied);
        EXPECT_EQ(total, copied);
        // An empty ID keeps the source's own; a given one, here {NEW}, takes its place in the
        // copy's config.
        EXPECT_EQ(QueryColumn(copy, "SELECT value FROM config WHERE name='dbid'"),
                  c.Options.DatabaseID.isEmpty()
                      ? QueryColumn(source, "SELECT value FROM config WHERE name='dbid'")
                      : QStringList{c.Options.DatabaseID});
        // Two playlist rows mark the case that leaves nothing out; there the copy must be as large
        // as the source.
        if (c.Playlists == 2) {
            EXPECT_EQ(copied, sourceRows);
        }
    }
}

TEST_F(DBCopy, ACopyOfAFileTakesTheRowsItIsGivenWhateverTheirKeys) {
    // Plays over several ranges of keys, scattered, down to the smallest and up to the largest
    // key the file allows, before and after 10 January.
    const auto plays = [&](const ISQLConnectionPtr& iSource) {
        // The keys i * 7 - 90000 run from -89993 to 85000 in steps of 7, so negative keys,
        // positive keys and gaps all occur.
        iSource
            ->PrepareStatement(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
                "INSERT INTO playlistlog (rowid, starttime, station, studio, item, uniqueid, duration, info) "
                "SELECT i * 7 - 90000, strftime('%Y-%m-%d %H:%M:%f', '2024-01-01', '+' || i || ' minutes'), "
                "5, 'studio1', 7, 'u' || i, 180.5, 'ok' FROM n")
            ->ExecuteUpdatePrepared();
        // These are the ends of the signed 64-bit range: one less than the first or one more than
        // the second would overflow, which a copy that steps through key ranges has to avoid.
        for (const char* key : {"-9223372036854775808", "9223372036854775807"})
            iSource
                ->PrepareStatement(
                    QStringLiteral("INSERT INTO playlistlog (rowid, starttime, item, uniqueid) "
                                   "VALUES (%1, '2024-02-01 00:00:00.000', 7, 'k%1')")
                        .arg(key))
                ->ExecuteUpdatePrepared();
    };
    // Read before any case alters the table, so the extra column legacy is not part of the
    // comparison.
    const QStringList columns = TableColumns(Source(), "playlistlog");
    struct TCase {
        const char* Name;
        TDBCopyOptions Options;
        // What the source's file has more: an upgraded file's column.
        const char* Upgrade;
        // The SQL condition for the source rows that the copy must hold; 1 = 1 takes them all.
        const char* Rows;
    };
    const TCase cases[] = {
        {"from 10 January on",
         {true, {}, true, QDate(2024, 1, 10), true, ""},
         nullptr,
         "starttime >= '2024-01-10'"},
        {"with a column more", {}, "ALTER TABLE playlistlog ADD legacy VARCHAR DEFAULT 'x'", "1 = 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The connections used before are gone by now: one lived in a single expression, the
        // others in the loop's body.
        QFile::remove(fDir.filePath("source.kxdb"));
        const ISQLConnectionPtr source = Source();
        plays(source);
        if (c.Upgrade)
            source->PrepareStatement(c.Upgrade)->ExecuteUpdatePrepared();
        const QString target = fDir.filePath("copy.kxdb");
        QFile::remove(target);
        CopyDatabaseToFile(source, target, c.Options);
        const QStringList expected =
            ResultRows(source
                           ->PrepareStatement("SELECT " + columns.join(", ") + " FROM playlistlog WHERE " +
                                              c.Rows + " ORDER BY " + columns.join(", "))
                           ->ExecuteQueryPrepared());
        // Guards against a filter that leaves too little to compare. With one play a minute, 10
        // January begins at i = 12960, so 12041 plays and the two with the extreme keys remain.
        EXPECT_GT(expected.size(), 10000);
        EXPECT_EQ(TableRows(Open("copy.kxdb"), "playlistlog", columns), expected);
    }
}

TEST_F(DBCopy, ACancelledCopyLeavesNoFileAndACopyNeverReplacesItsSource) {
    const ISQLConnectionPtr source = Source();
    const QString target = fDir.filePath("copy.kxdb");
    int rows = 0;
    // The callback returns true four times and false at the fifth call. A count of exactly 5 shows
    // that the copy stops there and does not ask again.
    EXPECT_THROW(
        CopyDatabaseToFile(source, target, {}, [&](const QString&, qint64, qint64) { return ++rows < 5; }),
        EAbort);
    EXPECT_EQ(rows, 5);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + ".part"));

    // Under its own name or another way to it, the source's file is refused before anything is
    // written.
    const QStringList before = TableRows(source, "items", TableColumns(source, "items"));
    // The folder has to exist, or the file system could not follow the path through sub/.. back to
    // the source.
    QDir(fDir.path()).mkdir("sub");
    for (const QString& name : {fDir.filePath("source.kxdb"), fDir.filePath("sub/../source.kxdb")}) {
        SCOPED_TRACE(name.toStdString());
        try {
            CopyDatabaseToFile(source, name);
            ADD_FAILURE();
        } catch (const EMessage& e) {
            EXPECT_TRUE(e.Message().endsWith("is the database that is copied. Please choose another file."))
                << e.what();
        }
    }
    EXPECT_EQ(TableRows(Open("source.kxdb"), "items", TableColumns(source, "items")), before);
    EXPECT_FALSE(QFile::exists(fDir.filePath("source.kxdb.part")));
}

TEST_F(DBCopy, ACopyOfAMillionPlayLogRowsReadsThemABatchAtATime) {
    // Without waits for the disk the million rows are written faster. Foreign keys are off because
    // the plays name items that this database does not hold.
    const ISQLConnectionPtr source =
        CreateSQLConnection("DriverID=SQLite;Database=\"" + fDir.filePath("history.kxdb") +
                            "\";OpenMode=CreateUTF8;Synchronous=OFF;ForeignKeys=Off");
    SetupDatabase(source, TDBDialect::ddLite);
    source
        ->PrepareStatement(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) INSERT INTO "
            "playlistlog SELECT strftime('%Y-%m-%d %H:%M:%f', '2024-01-01', '+' || (i * 3) || ' minutes'), "
            "1, "
            "'studio1', 1 + i % 100000, 'u' || i, NULL, 180.5, NULL, NULL, 'ok' FROM n")
        ->ExecuteUpdatePrepared();
    // Measures the growth during the copy alone; filling the source above does not count.
    const double grownMB = PeakGrowthMB([&] { CopyDatabaseToFile(source, fDir.filePath("copy.kxdb")); });
    // A negative value means that nothing could be measured. The skip leaves the test here, so the
    // rows are not checked either.
    if (grownMB < 0)
        GTEST_SKIP() << "the kernel does not let the peak memory start again";
        // Held whole, the rows took over 550 MB more.
        // Under a sanitizer the process's resident memory says nothing of what the code keeps
        // (freed memory stays in the address sanitizer's quarantine, the thread sanitizer's
        // shadow grows with every page touched): the bound holds in the normal build.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LE(grownMB, 100.0);
#endif
    // MAX compares text, so u999999 stands above u1000000: the first differing character is 9
    // against 1.
    EXPECT_EQ(QueryColumn(Open("copy.kxdb"), "SELECT COUNT(*) || '|' || MAX(uniqueid) FROM playlistlog"),
              QStringList{"1000000|u999999"});
}

} // namespace
