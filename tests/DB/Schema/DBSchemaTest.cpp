/*
 * Exercises schema creation and the SQL script functions against real SQLite files. The fixture
 * gives each test a fresh temporary directory, and its tests fill a new file there through
 * SetupDatabase before they read it, insert into it or run scripts on it again. What was created
 * is read back from SQLite's catalogue sqlite_master and from the config table. The splitter test
 * works on strings alone and needs no file.
 */
#include "DB/Schema/DBSchema.h"
#include "DB/Access/DBTools.h"

#include "Classes/SQL/SQLConnection.h"

#include <QTemporaryDir>

#include "DB/SQLTestSupport.h"

#include <gtest/gtest.h>

namespace {

QString ConfigValue(const ISQLConnectionPtr& iConnection, const QString& iName) {
    const ISQLPreparedStatementPtr select =
        iConnection->PrepareStatement("SELECT value FROM config WHERE name=:name");
    select->SetStringByName("name", iName);
    const ISQLResultSetPtr rows = select->ExecuteQueryPrepared();
    return rows->First() ? rows->GetString(1) : QString("<none>");
}

class DBSchemaFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    ISQLConnectionPtr Open() {
        return CreateSQLConnection("DriverID=SQLite;Database=\"" + fDir.filePath("music.kxdb") +
                                   "\";OpenMode=CreateUTF8;SharedCache=False;LockingMode=Normal;"
                                   "StringFormat=Unicode;DateTimeFormat=String");
    }
    QStringList Tables(const ISQLConnectionPtr& iConnection) {
        // The name filter drops the tables SQLite keeps for itself, such as sqlite_sequence, which
        // would otherwise upset the count.
        return QueryColumn(iConnection,
                           "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name");
    }
    QStringList Indices(const ISQLConnectionPtr& iConnection) {
        // SQLite names the indices it makes for PRIMARY KEY and UNIQUE sqlite_autoindex_..., so
        // only indices created by statement are counted.
        return QueryColumn(iConnection,
                           "SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name");
    }
    QTemporaryDir fDir;
};

TEST_F(DBSchemaFile, ANewFileHoldsTheWholeSchemaWithItsDefaultStation) {
    const ISQLConnectionPtr connection = Open();
    const QString id = SetupDatabase(connection, TDBDialect::ddLite);
    EXPECT_EQ(Tables(connection).size(), 29) << Tables(connection).join(' ').toStdString();
    EXPECT_EQ(Indices(connection).size(), 17);
    EXPECT_EQ(QueryColumn(connection, "SELECT idx || ':' || name FROM stations"), QStringList{"1:Default"});
    EXPECT_EQ(ConfigValue(connection, "schemaversion"), "23");
    EXPECT_EQ(ConfigValue(connection, "dbid"), id);
    // 38 is a GUID in braces: 32 hex digits, 4 hyphens and the 2 braces.
    EXPECT_TRUE(id.startsWith('{') && id.endsWith('}') && id.size() == 38) << id.toStdString();
    EXPECT_EQ(ReadDBSchemaVersion(connection), 23);

    // The index script again finds every index in place and leaves the file as it was.
    RunSQLScriptResource(connection, "sql_indices", true);
    EXPECT_EQ(Indices(connection).size(), 17);
    // With false as the last argument the first index that already exists ends the run with an
    // exception; the call with true passed over the same clash.
    EXPECT_THROW(RunSQLScriptResource(connection, "sql_indices", false), EMessage);
}

TEST_F(DBSchemaFile, TheSchemaAcceptsTheRowsOfItsTablesAndEnforcesItsKeys) {
    const ISQLConnectionPtr connection = Open();
    SetupDatabase(connection, TDBDialect::ddLite);
    // The first item of an empty table gets idx 1, which the playlist row below refers to.
    connection
        ->PrepareStatement(
            "INSERT INTO items (title, duration, created) VALUES ('a', 1.5, '2024-01-01 00:00:00.000')")
        ->ExecuteUpdatePrepared();
    const ISQLPreparedStatementPtr entry = connection->PrepareStatement(
        "INSERT INTO playlist (station, slot, pos, item) VALUES (1, :slot, 0, 1)");
    entry->SetTimestamp(1, EncodeDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    EXPECT_EQ(entry->ExecuteUpdatePrepared(), 1);
    // The statement keeps its bound slot, so the second run inserts an identical row.
    EXPECT_THROW(entry->ExecuteUpdatePrepared(), ESQLError); // the same hour and position
    // Nothing numbered 99 was inserted, so the foreign key rejects the row.
    EXPECT_THROW(
        connection->PrepareStatement("INSERT INTO item_folders VALUES (1, 99)")->ExecuteUpdatePrepared(),
        ESQLError);
    const ISQLResultSetPtr rows =
        connection->PrepareStatement("SELECT slot, subplaylist FROM playlist")->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->First());
    EXPECT_EQ(rows->GetString(1), "2024-05-01 10:00:00.000");
    EXPECT_EQ(rows->GetInt(2), 0);
}

TEST(SQLScript, StatementsSplitAtSemicolonsOnly) {
    EXPECT_EQ(SplitSQLScript("CREATE TABLE a (\r\n  x INT,\r\n  y INT\r\n);\r\nSELECT 1;\r\n\r\n\r\n"),
              QStringList({"CREATE TABLE a (   x INT,   y INT )", "SELECT 1"}));
    // The blank piece between the two semicolons yields no statement.
    EXPECT_EQ(SplitSQLScript("SELECT 1 ; ; SELECT 2"), QStringList({"SELECT 1", "SELECT 2"}));
    EXPECT_TRUE(SplitSQLScript(" \r\n ").isEmpty());
}

TEST_F(DBSchemaFile, AFailingScriptStatementIsReportedWithItsQuery) {
    const ISQLConnectionPtr connection = Open();
    SetupDatabase(connection, TDBDialect::ddLite);
    try {
        RunSQLScriptResource(connection, "sql_schema_lite", false);
        FAIL();
    } catch (const EMessage& e) {
        EXPECT_TRUE(e.Message().startsWith(
            "SQL Error: \"table config already exists\". Query: \"CREATE TABLE config ("))
            << e.what();
    }
    // The true flag covers failing statements only; a script that doesn't exist still throws.
    EXPECT_THROW(RunSQLScriptResource(connection, "no_such_script", true), EResNotFound);
    EXPECT_THROW(ReadDBSchemaVersion(
                     CreateSQLConnection("DriverID=SQLite;Database=\"" + fDir.filePath("x.kxdb") + "\"")),
                 ESQLError);
}

} // namespace
