#include "DB/Schema/DBSchema.h"

#include "Classes/SQL/SQLConnection.h"

#include <QTemporaryDir>

#include "DB/SQLTestSupport.h"

#include <gtest/gtest.h>

namespace {

class DBCopy : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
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
    QTemporaryDir fDir;
};

TEST_F(DBCopy, AFileCopyHoldsEveryRowOfEveryTableAndGoesOnWithItsKeys) {
    const ISQLConnectionPtr source = Source();
    CopyDatabaseToFile(source, fDir.filePath("copy.kxdb"));
    EXPECT_FALSE(QFile::exists(fDir.filePath("copy.kxdb.part")));
    const ISQLConnectionPtr copy = Open("copy.kxdb");
    ASSERT_EQ(SQLiteTables(copy), SQLiteTables(source));
    for (const QString& table : SQLiteTables(source)) {
        const QStringList columns = TableColumns(source, table);
        EXPECT_EQ(TableColumns(copy, table), columns) << table.toStdString();
        const QStringList rows = TableRows(source, table, columns);
        EXPECT_FALSE(rows.isEmpty()) << table.toStdString();
        EXPECT_EQ(TableRows(copy, table, columns), rows) << table.toStdString();
    }
    // Dates and times keep the file's text forms.
    EXPECT_EQ(QueryColumn(copy, "SELECT slot || '|' || fixtime FROM playlist"),
              QStringList{"2024-05-01 10:00:00.000|10:00:30.500"});
    EXPECT_EQ(QueryColumn(
                  copy, "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%'"),
              QStringList{"17"});
    EXPECT_TRUE(QueryColumn(copy, "PRAGMA foreign_key_check").isEmpty());
    copy->PrepareStatement("INSERT INTO items (title) VALUES ('new')")->ExecuteUpdatePrepared();
    EXPECT_EQ(QueryColumn(copy, "SELECT MAX(idx) FROM items"), QStringList{"13"});
}

TEST_F(DBCopy, ACopyReplacesAnOldFileOnlyWhenItIsComplete) {
    const QString target = fDir.filePath("copy.kxdb");
    const auto writeOld = [&] {
        QFile old(target);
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
    for (const char* statement :
         {"DROP TABLE item_cuemarkers", "CREATE TABLE item_cuemarkers (item INT, type VARCHAR, value REAL)",
          "INSERT INTO item_cuemarkers VALUES (1, 'CueIn', NULL)"})
        broken->PrepareStatement(statement)->ExecuteUpdatePrepared();
    EXPECT_THROW(CopyDatabaseToFile(broken, target), ESQLError);
    EXPECT_EQ(readTarget(), "old content");
    EXPECT_FALSE(QFile::exists(target + ".part"));

    CopyDatabaseToFile(Source(), target);
    EXPECT_EQ(QueryColumn(Open("copy.kxdb"), "SELECT name FROM stations ORDER BY idx"),
              QStringList({"Default", "Zweite Welle"}));
}

} // namespace
