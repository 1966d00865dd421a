/*
 * Checks the upkeep of database files: setting up a new one, clearing out old rows and making a
 * backup before an upgrade. Each test works on SQLite files in its own temporary folder and reads
 * the outcome back through SQL. The refusals are tested together with their effect, so after an
 * exception the file that was to be protected is read again.
 */
#include "DB/Schema/DBMaintenance.h"
#include "DB/Schema/DBSchema.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QFile>
#include <QTemporaryDir>

#include "DB/SQLTestSupport.h"

#include <gtest/gtest.h>

namespace {

class DBMaintenance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    ISQLConnectionPtr Open(const QString& iName) {
        return CreateSQLConnection("DriverID=SQLite;Database=" +
                                   QuoteConnectionStringValue(fDir.filePath(iName)) + ";OpenMode=CreateUTF8");
    }
    QTemporaryDir fDir;
};

TEST_F(DBMaintenance, ANewFileIsSetUpWholeAndNeverOverTheDatabaseInUse) {
    const QString file = fDir.filePath("new.kxdb");
    const QString id = SetupDatabaseFile(file);
    // Two braces with 36 characters between them, the length of a UUID written as text.
    EXPECT_TRUE(id.startsWith('{') && id.endsWith('}') && id.size() == 38) << id.toStdString();
    EXPECT_EQ(QueryColumn(Open("new.kxdb"), "SELECT value FROM config WHERE name='dbid'"), QStringList{id});
    EXPECT_EQ(ReadDBSchemaVersion(Open("new.kxdb")), 23);
    EXPECT_FALSE(QFile::exists(file + ".part"));
    // The first import has a storage to go to: a folder beside the file.
    EXPECT_EQ(QueryColumn(Open("new.kxdb"), "SELECT name || '=' || defaultLocation FROM storages"),
              QStringList{"Default=" + fDir.filePath("new audio/")});

    // Over another file: a new database with another ID. Over the open one: refused, and it
    // keeps its rows.
    Open("new.kxdb")->PrepareStatement("INSERT INTO items (title) VALUES ('kept')")->ExecuteUpdatePrepared();
    EXPECT_NE(SetupDatabaseFile(fDir.filePath("other.kxdb"), {file}), id);
    try {
        // "./new.kxdb" differs from the name in the list but leads to the same file, so comparing
        // the strings would not be enough. The match is also the second entry, not the first.
        SetupDatabaseFile(fDir.filePath("./new.kxdb"), {fDir.filePath("other.kxdb"), file});
        ADD_FAILURE();
    } catch (const EMessage& e) {
        EXPECT_TRUE(e.Message().endsWith("is a database in use. Please choose another file.")) << e.what();
    }
    EXPECT_EQ(QueryColumn(Open("new.kxdb"), "SELECT title FROM items"), QStringList{"kept"});
    // Called without a list of files in use, the same path is replaced: the protection depends on
    // what the caller passes.
    const QString replaced = SetupDatabaseFile(file);
    EXPECT_NE(replaced, id);
    EXPECT_TRUE(QueryColumn(Open("new.kxdb"), "SELECT title FROM items").isEmpty());
}

TEST_F(DBMaintenance, TheClearOutsKeepWhatIsYoungerThanTheirOwnAge) {
    const ISQLConnectionPtr connection = Open("db.kxdb");
    SetupDatabase(connection, TDBDialect::ddLite);
    // An hour and a play of 1 May 10:00, and an icon.
    RunTestScript(connection, "copy_rows.sql");
    const auto count = [&](const QString& iTable) {
        return QueryColumn(connection, "SELECT COUNT(*) FROM " + iTable).value(0);
    };
    // Ten days before 11 May is midnight of 1 May: the hour of 10:00 is younger.
    DeleteOldPlaylists(connection, QDate(2024, 5, 11), 10);
    EXPECT_EQ(count("playlist"), "1");
    DeleteOldHistory(connection, QDate(2024, 5, 11), 10);
    EXPECT_EQ(count("playlistlog"), "1");
    // Each task goes by its own age: the history's stays when the playlists' is short.
    DeleteOldPlaylists(connection, QDate(2024, 5, 11), 9);
    // Nine days before 11 May is midnight of 2 May, so the hour of 1 May 10:00 is now older than
    // the limit.
    EXPECT_EQ(count("playlist"), "0");
    EXPECT_EQ(count("playlistlog"), "1");
    DeleteOldHistory(connection, QDate(2024, 5, 11), 9);
    EXPECT_EQ(count("playlistlog"), "0");
    EXPECT_EQ(count("item_icons"), "1");
    DeleteItemIcons(connection);
    EXPECT_EQ(count("item_icons"), "0");
    EXPECT_EQ(count("items"), "2");
    VacuumDatabase(connection);
    EXPECT_EQ(count("items"), "2");
}

TEST_F(DBMaintenance, TheBackupBeforeAnUpgradeNeverReplacesAnEarlierOne) {
    const QString file = fDir.filePath("db.kxdb");
    SetupDatabase(Open("db.kxdb"), TDBDialect::ddLite);
    // The second argument is simply the suffix: the backup is called .16 although its content is
    // at version 23.
    EXPECT_EQ(BackupDatabaseFile(file, "16"), file + ".16");
    EXPECT_EQ(ReadDBSchemaVersion(Open("db.kxdb.16")), 23);
    // Changes the database after its backup, so that a second backup over the first would show as
    // the row "later".
    Open("db.kxdb")->PrepareStatement("INSERT INTO items (title) VALUES ('later')")->ExecuteUpdatePrepared();
    try {
        BackupDatabaseFile(file, "16");
        ADD_FAILURE();
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), "Error copying \"" + file + "\" to \"" + file + ".16\". Upgrade canceled.");
    }
    EXPECT_TRUE(QueryColumn(Open("db.kxdb.16"), "SELECT title FROM items").isEmpty());
}

} // namespace
