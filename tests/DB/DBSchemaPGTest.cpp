/*
 * Sets up a database on a PostgreSQL test server, checks its tables, indexes, first station and
 * schema version, and then tests the rights of the roles by logging in as a member of each and
 * trying statements. A second test needs no server: it loads the schema scripts of three dialects
 * from the resources and checks their text. The expected counts are literals, so a table, index or
 * role added to the schema has to be counted here as well.
 */
#include "DB/DBSchema.h"
#include "DB/DBTools.h"

#include "Classes/PGTestServer.h"
#include "Classes/Routines/FileRoutines.h"

#include "DB/SQLTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Whether the statement runs on the connection.
bool Allowed(const ISQLConnectionPtr& iConnection, const QString& iSQL) {
    // A statement that is allowed really runs and nothing here takes it back, so its rows are
    // there for the attempts that follow.
    try {
        iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
        return true;
    } catch (const ESQLError& e) {
        // Only a missing right is an expected failure. Another error, such as a violated
        // constraint or a misspelt column, also returns false but fails the test here, so a broken
        // statement cannot pass for a refused one.
        EXPECT_TRUE(e.Message().contains("permission denied")) << e.what();
        return false;
    }
}

TEST(DBSchemaPG, ANewServerDatabaseHoldsTheSchemaAndItsRolesHaveTheirRights) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const QString database = server.CreateDatabase("music");
    const ISQLConnectionPtr connection = CreateSQLConnection(server.ConnectionString(database));
    SetupDatabase(connection, TDBDialect::ddProPG);
    EXPECT_EQ(QueryColumn(connection,
                          "SELECT table_name FROM information_schema.tables WHERE table_schema='public'")
                  .size(),
              29);
    // PostgreSQL names the index of a primary key after its table with "_pkey" at the end; those
    // are left out, so 17 counts the other indexes.
    EXPECT_EQ(QueryColumn(connection,
                          "SELECT indexname FROM pg_indexes WHERE schemaname='public' AND indexname NOT LIKE "
                          "'%_pkey'")
                  .size(),
              17);
    EXPECT_EQ(QueryColumn(connection, "SELECT idx || ':' || name FROM stations"), QStringList{"1:Default"});
    EXPECT_EQ(ReadDBSchemaVersion(connection), 23);
    // A new database stands at the current version: the upgrade has nothing to do.
    UpgradeDatabase(connection, TDBDialect::ddProPG);

    // Roles live in the whole cluster: another test program may have made them already.
    const QStringList created = CreateDBRoles(connection, TDBDialect::ddProPG);
    // One line for each role, in the order of the user levels, which puts the folder manager at
    // index 3.
    ASSERT_EQ(created.size(), 6);
    EXPECT_TRUE(created[3] == "ondalis_foldermanager: created" ||
                created[3] == "ondalis_foldermanager: already exists");
    // After the call above the roles exist in any case, so this answer does not depend on earlier
    // runs.
    EXPECT_EQ(CreateDBRoles(connection, TDBDialect::ddProPG)[0], "ondalis_readonly: already exists");
    // Has to come after the roles are made and before the logins below try their statements.
    SetDBRolePermissions(connection, TDBDialect::ddProPG);

    // The flags stand in the order of the TDBUserLevel values, because the loop below picks the
    // expected one by the number of the level.
    struct TAttempt {
        const char* What;
        const char* SQL;
        bool ReadOnly, Studio, DJ, FolderManager, Manager, Admin;
    };
    // The statements run once for each level on the same database, so they are written to be
    // repeatable: positions and indexes come from COUNT(*), which grows with each insert, and the
    // configuration is updated to its own value. "add an item" stands before the icon and the
    // restriction, so a manager and an administrator each attach these to the item they have just
    // added, the one with the highest idx.
    const TAttempt attempts[] = {
        {"read items", "SELECT * FROM items", true, true, true, true, true, true},
        {"log a play", "INSERT INTO playlistlog (starttime, item) SELECT now(), MIN(idx) FROM items", false,
         true, true, false, true, true},
        {"write an hour", "INSERT INTO playlist (station, slot, pos) SELECT 1, now(), COUNT(*) FROM playlist",
         false, false, true, false, true, true},
        {"make a folder", "INSERT INTO folders (name) VALUES ('f')", false, false, false, true, true, true},
        {"add an item", "INSERT INTO items (title) VALUES ('t')", false, false, false, false, true, true},
        {"set an icon", "INSERT INTO item_icons (item) SELECT MAX(idx) FROM items", false, false, false,
         false, true, true},
        {"restrict an item", "INSERT INTO item_restrictions (item, station) SELECT MAX(idx), 1 FROM items",
         false, false, false, false, true, true},
        {"save a transition template", "INSERT INTO transitiontemplates (name) VALUES ('t')", false, false,
         false, false, true, true},
        {"add a station", "INSERT INTO stations (name) VALUES ('s')", false, false, false, false, true, true},
        {"change the configuration", "UPDATE config SET value=value WHERE name='dbid'", false, false, false,
         false, false, true},
        {"change the sub-playlists", "INSERT INTO subplaylists (idx) SELECT COUNT(*) + 1 FROM subplaylists",
         false, false, false, false, false, true},
    };
    // An item for the statements that need one.
    connection->PrepareStatement("INSERT INTO items (title) VALUES ('first')")->ExecuteUpdatePrepared();
    for (int level = 0; level < EnumCountOf(TDBUserLevel{}); ++level) {
        const QString role = GetDBRoleName(TDBUserLevel(level));
        // Drops the 8 characters of "ondalis_": the role ondalis_readonly gives the user
        // test_readonly.
        const QString user = "test_" + role.mid(8);
        // Users belong to the whole cluster and not to the new database, so one left by an earlier
        // run would make CREATE ROLE fail.
        connection->PrepareStatement("DROP ROLE IF EXISTS " + user)->ExecuteUpdatePrepared();
        connection->PrepareStatement("CREATE ROLE " + user + " LOGIN IN ROLE " + role)
            ->ExecuteUpdatePrepared();
        // A connection of its own for the user; the first connection keeps the rights needed to
        // make the next user.
        const ISQLConnectionPtr login = CreateSQLConnection(server.ConnectionString(database, user));
        for (const TAttempt& attempt : attempts) {
            // Must keep the order of the levels: level 3 reads the flag of the folder manager.
            const bool expected[] = {attempt.ReadOnly,      attempt.Studio,  attempt.DJ,
                                     attempt.FolderManager, attempt.Manager, attempt.Admin};
            EXPECT_EQ(Allowed(login, attempt.SQL), expected[level])
                << role.toStdString() << ": " << attempt.What;
        }
    }
}

TEST(DBSchemaText, TheServerScriptsUseTheirDialectsTypes) {
    struct TCase {
        const char* Script;
        const char* Key;
        const char* LongText;
        const char* Forbidden;
    };
    // The blank in " TEXT" ties the match to the start of a word, so a longer word that merely
    // ends in TEXT does not count.
    const TCase cases[] = {
        {"SQL_SCHEMA_LITE", "idx INTEGER PRIMARY KEY AUTOINCREMENT", "xmldata TEXT", "NVARCHAR"},
        {"SQL_SCHEMA_PRO_PG", "idx SERIAL PRIMARY KEY", "xmldata TEXT", "NVARCHAR"},
        {"SQL_SCHEMA_PRO_MSSQL", "idx INT PRIMARY KEY IDENTITY", "xmldata NVARCHAR(MAX)", " TEXT"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Script);
        const QString script = QString::fromLatin1(LoadResourceData(c.Script, "RCDATA"));
        const QStringList statements = SplitSQLScript(script);
        // Each dialect must split into the same number of statements, so one added to a single
        // script is noticed.
        EXPECT_EQ(statements.size(), 29);
        EXPECT_EQ(script.count(c.Key), 7); // stations, folders, storages, items and the three template tables
        EXPECT_TRUE(script.contains(c.LongText));
        EXPECT_FALSE(script.contains(c.Forbidden));
    }
    const QString mssql = QString::fromLatin1(LoadResourceData("SQL_SCHEMA_PRO_MSSQL", "RCDATA"));
    // Types checked for SQL Server alone; a failure names the column that differs.
    for (const char* column : {"color CHAR(7)", "hours CHAR(168)", "filename NVARCHAR(448)", "slot DATETIME",
                               "fixtime DATETIME", "description VARCHAR(4000)", "type NVARCHAR(32)"})
        EXPECT_TRUE(mssql.contains(column)) << column;
}

} // namespace
