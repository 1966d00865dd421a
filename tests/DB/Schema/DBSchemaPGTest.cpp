/*
 * Tests the schema work on a PostgreSQL server: setup, roles and rights, upgrades from version 4
 * and copies to and from a file. Each server test creates a database of its own on a shared
 * server, while roles belong to the whole server and may outlive a test. Structure is compared
 * through sorted lists from the server's catalogs, with a freshly set up database as the model for
 * an upgraded one. The last tests need no server: they check the text of the scripts held as
 * resources, including those for SQL Server.
 */
#include "DB/Access/DBTools.h"
#include "DB/Schema/DBSchema.h"

#include "Classes/PeakMemory.h"
#include "Classes/PGTestServer.h"
#include "Classes/Routines/FileRoutines.h"

#include "DB/SQLTestSupport.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Whether the statement runs on the connection.
bool Allowed(const ISQLConnectionPtr& iConnection, const QString& iSQL) {
    try {
        iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
        return true;
    } catch (const ESQLError& e) {
        // Other SQL errors, such as a missing table, fail the test here and do not pass as a
        // missing right.
        EXPECT_TRUE(e.Message().contains("permission denied")) << e.what();
        return false;
    }
}

// The server database's base tables, views and indices (without the primary keys' own), and
// each table's columns with their types, sorted.
QStringList PGTables(const ISQLConnectionPtr& iConnection, const char* iType = "BASE TABLE") {
    // The type keeps tables and views apart: "BASE TABLE" leaves views out, and "VIEW" asks for
    // them alone.
    return QueryColumn(iConnection, QString("SELECT table_name FROM information_schema.tables WHERE "
                                            "table_schema='public' AND table_type='%1' ORDER BY table_name")
                                        .arg(iType));
}
QStringList PGIndices(const ISQLConnectionPtr& iConnection) {
    // PostgreSQL names the index of a primary key after its table with _pkey at the end, unless
    // told otherwise.
    return QueryColumn(iConnection,
                       "SELECT indexname FROM pg_indexes WHERE schemaname='public' AND indexname "
                       "NOT LIKE '%_pkey' ORDER BY indexname");
}
QStringList PGColumns(const ISQLConnectionPtr& iConnection, const QString& iTable) {
    // Sorted by name because the position differs: a column added by an upgrade stands last in its
    // table, while a new schema may have it in the middle.
    const ISQLPreparedStatementPtr select =
        iConnection->PrepareStatement("SELECT column_name || ' ' || data_type FROM "
                                      "information_schema.columns WHERE table_schema='public' AND "
                                      "table_name=:table ORDER BY column_name");
    select->SetStringByName("table", iTable);
    QStringList result;
    // Result columns are counted from 1.
    for (const ISQLResultSetPtr rows = select->ExecuteQueryPrepared(); rows->Next();)
        result << rows->GetString(1);
    return result;
}
QStringList PGSchema(const ISQLConnectionPtr& iConnection) {
    // One flat list of index names and then a line for each table, so two states of a database can
    // be compared in one step.
    QStringList result = PGIndices(iConnection);
    for (const QString& table : PGTables(iConnection))
        result << table + ": " + PGColumns(iConnection, table).join(", ");
    return result;
}

TEST(DBSchemaPG, ANewServerDatabaseHoldsTheSchemaAndItsRolesHaveTheirRights) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    // The name that comes back goes into the connection strings, here and for the logins further
    // down.
    const QString database = server.CreateDatabase("music");
    const ISQLConnectionPtr connection = CreateSQLConnection(server.ConnectionString(database));
    SetupDatabase(connection, TDBDialect::ddProPG);
    EXPECT_EQ(QueryColumn(connection,
                          "SELECT table_name FROM information_schema.tables WHERE table_schema='public'")
                  .size(),
              29);
    EXPECT_EQ(QueryColumn(connection,
                          "SELECT indexname FROM pg_indexes WHERE schemaname='public' AND indexname NOT LIKE "
                          "'%_pkey'")
                  .size(),
              17);
    EXPECT_EQ(QueryColumn(connection, "SELECT idx || ':' || name FROM stations"), QStringList{"1:Default"});
    EXPECT_EQ(ReadDBSchemaVersion(connection), 23);
    // A new database stands at the current version: the upgrade has nothing to do.
    UpgradeDatabase(connection, TDBDialect::ddProPG, nullptr);

    // Roles live in the whole cluster: another test program may have made them already.
    const QStringList created = CreateDBRoles(connection, TDBDialect::ddProPG);
    // Fatal because the next check reads entry 3. The entries follow the order of the user levels,
    // with the read-only role first.
    ASSERT_EQ(created.size(), 6);
    EXPECT_TRUE(created[3] == "ondalis_foldermanager: created" ||
                created[3] == "ondalis_foldermanager: already exists");
    EXPECT_EQ(CreateDBRoles(connection, TDBDialect::ddProPG)[0], "ondalis_readonly: already exists");
    // The roles are shared by the whole server, but rights on tables belong to this database. They
    // have to be granted here even when the roles were there before, and after CreateDBRoles has
    // made sure that they exist.
    SetDBRolePermissions(connection, TDBDialect::ddProPG);

    struct TAttempt {
        const char* What;
        const char* SQL;
        // The order has to match TDBUserLevel, since the loop below picks the expected value by
        // the level's number.
        bool ReadOnly, Studio, DJ, FolderManager, Manager, Admin;
    };
    // Several roles run the same statements on the same tables, so keys and positions are computed
    // from the rows present, such as COUNT(*) + 1 for a new sub-playlist. The rights are no plain
    // ladder: a folder manager may make a folder but not log a play, and for the studio it is the
    // other way round.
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
        // Drops the 8 characters of "ondalis_": ondalis_dj gives the user test_dj.
        const QString user = "test_" + role.mid(8);
        // A user outlives the database it was made for, and CREATE ROLE would fail on one left by
        // an earlier run.
        connection->PrepareStatement("DROP ROLE IF EXISTS " + user)->ExecuteUpdatePrepared();
        // The user gets its rights through membership alone, as the roles themselves cannot log
        // in.
        connection->PrepareStatement("CREATE ROLE " + user + " LOGIN IN ROLE " + role)
            ->ExecuteUpdatePrepared();
        // The attempts need a connection of this user; the one above belongs to the user that set
        // up the database and would not show the limits.
        const ISQLConnectionPtr login = CreateSQLConnection(server.ConnectionString(database, user));
        for (const TAttempt& attempt : attempts) {
            const bool expected[] = {attempt.ReadOnly,      attempt.Studio,  attempt.DJ,
                                     attempt.FolderManager, attempt.Manager, attempt.Admin};
            EXPECT_EQ(Allowed(login, attempt.SQL), expected[level])
                << role.toStdString() << ": " << attempt.What;
        }
    }
}

TEST(DBSchemaPG, CreatingTheRolesTwiceReportsEachCreatedAndThenExisting) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const ISQLConnectionPtr connection =
        CreateSQLConnection(server.ConnectionString(server.CreateDatabase("roles")));
    // The order matters: CreateDBRoles reports the roles in this sequence, and the lists are
    // compared entry by entry.
    const QStringList roles = {"ondalis_readonly",      "ondalis_studio",  "ondalis_dj",
                               "ondalis_foldermanager", "ondalis_manager", "ondalis_admin"};
    // Roles belong to the whole server; a test that ran before in this process may have made
    // them (a test run by ctest has a server of its own and finds none).
    const QStringList existing =
        QueryColumn(connection, "SELECT rolname FROM pg_roles WHERE rolname LIKE 'ondalis_%'");
    QStringList first;
    // The expected report is built role by role, so it also fits a server where just some of the
    // roles exist.
    for (const QString& role : roles)
        first << role + (existing.contains(role) ? ": already exists" : ": created");
    EXPECT_EQ(CreateDBRoles(connection, TDBDialect::ddProPG), first);
    QStringList second;
    for (const QString& role : roles)
        second << role + ": already exists";
    EXPECT_EQ(CreateDBRoles(connection, TDBDialect::ddProPG), second);
    // The roles are groups without a login. PostgreSQL writes a boolean joined to text as true or
    // false, hence the ending ":false".
    EXPECT_EQ(
        QueryColumn(connection,
                    "SELECT rolname || ':' || rolcanlogin FROM pg_roles WHERE rolname LIKE 'ondalis_%' AND "
                    "rolname <> 'ondalis' ORDER BY rolname"),
        QStringList({"ondalis_admin:false", "ondalis_dj:false", "ondalis_foldermanager:false",
                     "ondalis_manager:false", "ondalis_readonly:false", "ondalis_studio:false"}));
}

TEST(DBSchemaPG, AVersion4ServerDatabaseUpgradesToTheCurrentSchemaKeepingItsRows) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const ISQLConnectionPtr connection =
        CreateSQLConnection(server.ConnectionString(server.CreateDatabase("old")));
    RunTestScript(connection, "schema_v4_pro_pg.sql");
    // Step 5 has nothing to do on a server: after it only the indices that every step
    // makes where it can are new.
    RunSQLScriptResource(connection, "sql_indices", true);
    // Taken with the indices already made, so that step 5 must leave this list exactly as it is.
    const QStringList before = PGSchema(connection);
    // A type of its own, so that a real error from the upgrade cannot be taken for the planned
    // stop.
    struct TStop {};
    // The exception leaves the upgrade from within the callback for step 5. The version then reads
    // 5, so a step is recorded before its callback runs.
    EXPECT_THROW(UpgradeDatabase(connection, TDBDialect::ddProPG, nullptr,
                                 [](int iVersion) {
                                     if (iVersion == 5)
                                         throw TStop();
                                 }),
                 TStop);
    EXPECT_EQ(ReadDBSchemaVersion(connection), 5);
    EXPECT_EQ(PGSchema(connection), before);

    QList<int> steps;
    // The second call goes on where the first one stopped: the callback hears 6 to 23, each once
    // and in order, and step 5 is not repeated.
    UpgradeDatabase(connection, TDBDialect::ddProPG, nullptr, [&](int iVersion) { steps << iVersion; });
    QList<int> expected;
    for (int version = 6; version <= 23; ++version)
        expected << version;
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(ReadDBSchemaVersion(connection), 23);

    // Serves as the model: the upgraded database must end with the same tables, columns, types and
    // indices as one set up from scratch.
    const ISQLConnectionPtr fresh =
        CreateSQLConnection(server.ConnectionString(server.CreateDatabase("fresh")));
    SetupDatabase(fresh, TDBDialect::ddProPG);
    EXPECT_EQ(PGTables(connection), PGTables(fresh));
    EXPECT_TRUE(PGTables(connection, "VIEW").isEmpty());
    EXPECT_EQ(PGIndices(connection), PGIndices(fresh));
    for (const QString& table : PGTables(fresh))
        EXPECT_EQ(PGColumns(connection, table), PGColumns(fresh, table)) << table.toStdString();
    // The catalog lists ordinary functions and aggregates alike; neither of these two may remain
    // after the upgrade.
    EXPECT_EQ(QueryColumn(connection,
                          "SELECT COUNT(*) FROM pg_proc WHERE proname IN ('group_concat', '_group_concat')"),
              QStringList{"0"});

    // In SQL a NULL joined with || makes the whole text NULL, so a value lost in one column fails
    // the comparison of the row.
    EXPECT_EQ(QueryColumn(connection,
                          "SELECT idx || '|' || title || '|' || artist || '|' || storage || '|' || "
                          "filename FROM items"),
              QStringList{"1|Song|Ann/Bob|1|pop/song.mp3"});
    EXPECT_EQ(QueryColumn(connection, "SELECT item || ':' || folder FROM item_folders"), QStringList{"1:1"});
    EXPECT_EQ(QueryColumn(connection, "SELECT name || '=' || value FROM item_attributes"),
              QStringList{"Mood=happy"});
    // The server writes a timestamp without a fraction when that is zero, so this form has no .000
    // as the SQLite files have.
    EXPECT_EQ(QueryColumn(connection, "SELECT slot || '|' || subplaylist FROM playlist"),
              QStringList{"2010-01-01 10:00:00|0"});
    EXPECT_EQ(QueryColumn(connection,
                          "SELECT station || '|' || subplaylist || '|' || hour FROM template_assignment"),
              QStringList{"1|0|10"});
    // The setting has to be there with an empty list, not be missing.
    EXPECT_EQ(QueryColumn(connection, "SELECT value FROM config WHERE name='ArtistGroups'"),
              QStringList{"[]"});
    // The generated keys go on.
    connection->PrepareStatement("INSERT INTO items (title) VALUES ('new')")->ExecuteUpdatePrepared();
    // The one old item has key 1, so the next generated key is 2.
    EXPECT_EQ(QueryColumn(connection, "SELECT MAX(idx) FROM items"), QStringList{"2"});
}

TEST(DBSchemaPG, AFailingServerStepRollsBackAllOfIt) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const ISQLConnectionPtr connection =
        CreateSQLConnection(server.ConnectionString(server.CreateDatabase("old")));
    RunTestScript(connection, "schema_v4_pro_pg.sql");
    // Step 17 alters the playlist before it fails on a table that is there already.
    connection->PrepareStatement("CREATE TABLE playlist_categories (x INT)")->ExecuteUpdatePrepared();
    try {
        UpgradeDatabase(connection, TDBDialect::ddProPG, nullptr);
        ADD_FAILURE();
    } catch (const EMessage& e) {
        EXPECT_TRUE(e.Message().startsWith("Error upgrading to version 17: SQL Error: \"")) << e.what();
        EXPECT_TRUE(e.Message().contains("playlist_categories")) << e.what();
    }
    // The steps before the failing one stay: the database is left at 16, not thrown back to
    // version 4.
    EXPECT_EQ(ReadDBSchemaVersion(connection), 16);
    // PostgreSQL can roll back changes to tables as well as to rows, so the column that step 17
    // had already added is gone again.
    EXPECT_FALSE(PGColumns(connection, "playlist").join(' ').contains("category"));
    EXPECT_TRUE(PGTables(connection).contains("templateitems"));
}

TEST(DBSchemaPG, AFileCopiedToTheServerHoldsEveryRowAndTheServerGoesOnWithItsKeys) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    // Declared before the connections, so it is destroyed after them and the folder is removed
    // when the file is no longer held by them.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ISQLConnectionPtr source =
        CreateSQLConnection("DriverID=SQLite;Database=\"" + dir.filePath("source.kxdb") + "\"");
    SetupDatabase(source, TDBDialect::ddLite);
    RunTestScript(source, "copy_rows.sql");
    const ISQLConnectionPtr target =
        CreateSQLConnection(server.ConnectionString(server.CreateDatabase("copy")));
    // The target is an empty database with no setup call before, so the copy has to make the
    // tables and indices too.
    CopyDatabase(source, target, TDBDialect::ddProPG);
    const QStringList tables = SQLiteTables(source);
    ASSERT_EQ(tables.size(), 29);
    for (const QString& table : tables) {
        const QStringList columns = TableColumns(source, table);
        // Both sides are read by the source's column names and compared as text, so a date or
        // number that changes its form on the way to the server shows up.
        EXPECT_EQ(TableRows(target, table, columns), TableRows(source, table, columns))
            << table.toStdString();
    }
    EXPECT_EQ(PGIndices(target).size(), 17);
    // Rows copied with their own keys do not move a PostgreSQL sequence. Unless the copy sets the
    // sequences past those keys, inserts without a key could collide with copied rows; 13, 6 and 9
    // are each the next free number.
    for (const char* insert :
         {"INSERT INTO items (title) VALUES ('new')", "INSERT INTO stations (name) VALUES ('new')",
          "INSERT INTO transitiontemplates (name) VALUES ('new')"})
        target->PrepareStatement(insert)->ExecuteUpdatePrepared();
    EXPECT_EQ(QueryColumn(target, "SELECT MAX(idx) FROM items"), QStringList{"13"});
    EXPECT_EQ(QueryColumn(target, "SELECT MAX(idx) FROM stations"), QStringList{"6"});
    EXPECT_EQ(QueryColumn(target, "SELECT MAX(idx) FROM transitiontemplates"), QStringList{"9"});
}

TEST(DBSchemaPG, AServerCopiedToAFileIsReadABatchAtATime) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ISQLConnectionPtr source =
        CreateSQLConnection(server.ConnectionString(server.CreateDatabase("history")));
    SetupDatabase(source, TDBDialect::ddProPG);
    // The items come first because the plays refer to them: 1 + i % 1000 stays within the keys 1
    // to 1000. The server generates the rows itself, so they do not pass through this process
    // before the measurement.
    for (const char* fill :
         {"INSERT INTO items (title, xmltype) SELECT 'Title ' || i, 'File' FROM generate_series(1, 1000) i",
          "INSERT INTO playlistlog (starttime, station, studio, item, uniqueid, duration, info) SELECT "
          "TIMESTAMP '2024-01-01' + i * INTERVAL '3 minutes', 1, 'studio1', 1 + i % 1000, 'u' || i, 180.5, "
          "'ok' "
          "FROM generate_series(1, 1000000) i"})
        source->PrepareStatement(fill)->ExecuteUpdatePrepared();
    // The server is a process of its own, so what it needs for the query does not count; the
    // growth is that of the reading and writing side.
    const double grownMB = PeakGrowthMB([&] { CopyDatabaseToFile(source, dir.filePath("copy.kxdb")); });
    if (grownMB < 0)
        GTEST_SKIP() << "the kernel does not let the peak memory start again";
        // Held whole, the rows took 590 MB more.
        // Under a sanitizer the process's resident memory says nothing of what the code keeps
        // (freed memory stays in the address sanitizer's quarantine, the thread sanitizer's
        // shadow grows with every page touched): the bound holds in the normal build.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LE(grownMB, 100.0);
#endif
    const ISQLConnectionPtr copy =
        CreateSQLConnection("DriverID=SQLite;Database=\"" + dir.filePath("copy.kxdb") + "\"");
    EXPECT_EQ(QueryColumn(copy, "SELECT COUNT(*) || '|' || MAX(uniqueid) FROM playlistlog"),
              QStringList{"1000000|u999999"});
}

TEST(DBSchemaText, TheServerScriptsUseTheirDialectsTypes) {
    struct TCase {
        const char* Script;
        const char* Key;
        const char* LongText;
        // The search is case-sensitive. The blank in " TEXT" ties the match to a word that begins
        // with TEXT and not to one that merely contains it.
        const char* Forbidden;
    };
    const TCase cases[] = {
        {"SQL_SCHEMA_LITE", "idx INTEGER PRIMARY KEY AUTOINCREMENT", "xmldata TEXT", "NVARCHAR"},
        {"SQL_SCHEMA_PRO_PG", "idx SERIAL PRIMARY KEY", "xmldata TEXT", "NVARCHAR"},
        {"SQL_SCHEMA_PRO_MSSQL", "idx INT PRIMARY KEY IDENTITY", "xmldata NVARCHAR(MAX)", " TEXT"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Script);
        const QString script = QString::fromLatin1(LoadResourceData(c.Script, "RCDATA"));
        const QStringList statements = SplitSQLScript(script);
        // One statement for each table, the same 29 that a finished database holds; the indices
        // are not made by these scripts.
        EXPECT_EQ(statements.size(), 29);
        EXPECT_EQ(script.count(c.Key), 7); // stations, folders, storages, items and the three template tables
        EXPECT_TRUE(script.contains(c.LongText));
        EXPECT_FALSE(script.contains(c.Forbidden));
    }
    const QString mssql = QString::fromLatin1(LoadResourceData("SQL_SCHEMA_PRO_MSSQL", "RCDATA"));
    for (const char* column : {"color CHAR(7)", "hours CHAR(168)", "filename NVARCHAR(448)", "slot DATETIME",
                               "fixtime DATETIME", "description VARCHAR(4000)", "type NVARCHAR(32)"})
        EXPECT_TRUE(mssql.contains(column)) << column;
}

} // namespace

namespace {

// The statements of a script, blanks collapsed.
QStringList Statements(const QString& iScript) {
    QStringList result;
    // Line breaks and runs of blanks become a single blank, which the patterns and the comparisons
    // below rely on.
    for (const QString& statement : SplitSQLScript(QString::fromLatin1(LoadResourceData(iScript, "RCDATA"))))
        result << statement.simplified();
    return result;
}

TEST(DBSchemaText, TheSQLServerUpgradeStepsBuildTheTablesOfItsSchema) {
    // No SQL Server runs here: what the steps from version 20 on create and add is held
    // against the SQL Server schema, and against what only the other dialects understand.
    QHash<QString, QString> schemaTables;
    for (const QString& statement : Statements("SQL_SCHEMA_PRO_MSSQL")) {
        const QRegularExpressionMatch table = QRegularExpression("^CREATE TABLE (\\w+) ").match(statement);
        // Each statement of this schema has to create a table; one of another kind would have no
        // name to be stored under.
        ASSERT_TRUE(table.hasMatch()) << statement.toStdString();
        schemaTables.insert(table.captured(1), statement);
    }
    // Captures the table and the whole definition of the new column: "ALTER TABLE t ADD c INT"
    // gives "t" and "c INT".
    const QRegularExpression addColumn("^ALTER TABLE (\\w+) ADD (\\w+ .+)$");
    // The word boundaries spare names that merely contain such a word. The last part refuses
    // NVARCHAR without a length but accepts NVARCHAR(32).
    const QRegularExpression otherDialects("\\bTEXT\\b|\\bSERIAL\\b|\\bTIMESTAMP\\b|AUTOINCREMENT|RENAME|"
                                           "DISTINCT ON|::|\\bUSING\\b|IF EXISTS|\\$|"
                                           "PRAGMA|\\bNVARCHAR\\b(?!\\()");
    // Counts the comparisons made, so that the test cannot pass because its patterns matched
    // nothing.
    int checked = 0;
    for (const char* script : {"DB_UPGRADE_20_PRO_MSSQL", "DB_UPGRADE_21_PRO_MSSQL",
                               "DB_UPGRADE_22_PRO_MSSQL", "DB_UPGRADE_23_PRO_MSSQL"})
        for (const QString& statement : Statements(script)) {
            SCOPED_TRACE(std::string(script) + ": " + statement.toStdString());
            EXPECT_FALSE(otherDialects.match(statement).hasMatch());
            if (statement.startsWith("CREATE TABLE ")) {
                // The third word is the name: "CREATE TABLE t (" gives "t".
                const QString table = statement.section(' ', 2, 2);
                // artistgroups lives only from step 20 to step 23.
                if (table != "artistgroups") {
                    // The whole text has to be equal, so a change to one of these tables in the
                    // schema needs the same change in the step that creates it.
                    EXPECT_EQ(statement, schemaTables.value(table));
                    ++checked;
                }
            } else if (const QRegularExpressionMatch add = addColumn.match(statement); add.hasMatch()) {
                ASSERT_TRUE(schemaTables.contains(add.captured(1)));
                // The definition has to end where the schema's ends, at a comma or at the closing
                // bracket of the last column. Otherwise "c INT" would also be found in "c INT NOT
                // NULL".
                EXPECT_TRUE(schemaTables.value(add.captured(1)).contains(add.captured(2) + ",") ||
                            schemaTables.value(add.captured(1)).contains(add.captured(2) + " )"));
                ++checked;
            }
        }
    // station_config, musictemplates, their assignment, the four campaign tables, the two
    // transition tables, playlist_info; and the columns that steps 20 and 23 add.
    EXPECT_EQ(checked, 10 + 5 + 5);
    // Every step of the dialect from version 20 on is there, and no earlier one.
    for (int version = 2; version <= 23; ++version) {
        bool found = true;
        // A missing resource is reported by an exception, which here is a valid answer: expected
        // for 2 to 19, wrong for 20 to 23. Exceptions of other types are not caught and fail the
        // test.
        try {
            LoadResourceData(QString("DB_UPGRADE_%1_PRO_MSSQL").arg(version), "RCDATA");
        } catch (const EResNotFound&) {
            found = false;
        }
        EXPECT_EQ(found, version >= 20) << version;
    }
}

} // namespace
