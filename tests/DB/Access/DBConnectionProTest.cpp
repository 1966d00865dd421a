/*
 * Covers the connections to PostgreSQL and SQL Server, from pure string building to a real login.
 * The string tests parse the result with TSQLConnectionString and compare single values, so they
 * need no server. The tests that create connection objects share one pattern: make an instance,
 * use the connections in an inner scope, then release the instance. The last test prepares a
 * database and a studio role of its own on the PostgreSQL test server and signs in with that role.
 */
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/PGTestServer.h"
#include "Classes/SQL/ODBCDriver.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <gtest/gtest.h>

namespace {

TEST(DBConnectionPro, APostgreSQLHostNamesItsPortAfterTheLastColonOnlyWhenThatIsANumber) {
    struct TCase {
        QString Host;
        QString Server;
        QString Port;
    };
    // The part after the last colon counts as a port only if it is a valid number. "fe80::1:6543"
    // is split into "fe80::1" and 6543. In "db1:pg" it is no number, and 99999 is above 65535, the
    // highest port, so both stay whole as the server name with the default port 5432.
    const std::vector<TCase> cases = {
        {"db1:5433", "db1", "5433"},        {"db1", "db1", "5432"},
        {"db1:pg", "db1:pg", "5432"},       {"fe80::1:6543", "fe80::1", "6543"},
        {"db1:99999", "db1:99999", "5432"},
    };
    for (const TCase& c : cases) {
        const TSQLConnectionString parsed(
            TDBConnectionProPG::ConnectionString(c.Host, "music", "dj", "pw", ""));
        EXPECT_EQ(parsed.Value("Server"), c.Server) << c.Host.toStdString();
        EXPECT_EQ(parsed.Value("Port"), c.Port) << c.Host.toStdString();
        EXPECT_EQ(parsed.Value("DriverID"), "PG");
    }
}

TEST(DBConnectionPro, ALoginCanAddNoKeyOfItsOwnToTheConnectionString) {
    // The quote and semicolons would end the value and start new pairs if they were written as
    // they are. Both login values must come back unchanged from the parser, with Server and
    // Database still those passed as arguments.
    const QString password = "x\";OSAuthent=True;Server=\"evil";
    const QString user = "dj;Database=other";
    const TSQLConnectionString pg(TDBConnectionProPG::ConnectionString("db1", "music", user, password, ""));
    EXPECT_EQ(pg.Value("Password"), password);
    EXPECT_EQ(pg.Value("User_name"), user);
    EXPECT_EQ(pg.Value("Server"), "db1");
    EXPECT_EQ(pg.Value("Database"), "music");
    EXPECT_FALSE(pg.Has("OSAuthent"));

    const TSQLConnectionString mssql(
        TDBConnectionProMSSQL::ConnectionString("sql1\\STUDIO", "music", user, password, ""));
    EXPECT_EQ(mssql.Value("Password"), password);
    EXPECT_EQ(mssql.Value("Server"), "sql1\\STUDIO");
    EXPECT_FALSE(mssql.Has("OSAuthent"));
    // What reaches the ODBC driver: every login value braced, its "}" doubled.
    const QString odbc = MSSQLODBCConnectionString(mssql);
    // Within braces, quotes and semicolons are plain text to ODBC, so the password appears as one
    // value and its OSAuthent part does not turn into Trusted_Connection.
    EXPECT_TRUE(odbc.contains("PWD={x\";OSAuthent=True;Server=\"evil}")) << odbc.toStdString();
    EXPECT_FALSE(odbc.contains("Trusted_Connection")) << odbc.toStdString();
    // A value that could close its braces early is refused rather than passed on.
    EXPECT_THROW(MSSQLODBCConnectionString(TSQLConnectionString(TDBConnectionProMSSQL::ConnectionString(
                     "sql1", "music", "dj", "a};Trusted_Connection=Yes", ""))),
                 ESQLError);
}

TEST(DBConnectionPro, ASQLServerLoginWithoutAUserUsesTheAccountOfTheProcessAndNoPassword) {
    // The empty user name selects the login by process account. The password "stored" is then left
    // out of the string altogether, and extra options are still added.
    const TSQLConnectionString parsed(
        TDBConnectionProMSSQL::ConnectionString("sql1", "music", "", "stored", "App=1"));
    EXPECT_EQ(parsed.Value("OSAuthent"), "True");
    EXPECT_FALSE(parsed.Has("Password"));
    EXPECT_FALSE(parsed.Has("User_name"));
    EXPECT_EQ(parsed.Value("App"), "1");
    EXPECT_EQ(parsed.Value("DriverID"), "MSSQL");
}

TEST(DBConnectionPro, TheServerConnectionsKeepALoginACacheAndTheirClassNames) {
    auto instance = MakeDBItemInstance();
    {
        // The connections belong to this scope, so they are gone before ReleaseInstance() is
        // called on the instance they were created with.
        const auto pg = CreateObject<TDBConnectionProPG>(instance);
        const auto mssql = CreateObject<TDBConnectionProMSSQL>(instance);
        const TDBCapabilities expected{TDBCapability::dbcLoginCredentials, TDBCapability::dbcPlaylistCaching,
                                       TDBCapability::dbcStorageRedirection};
        EXPECT_EQ(pg->GetDBCapabilities(), expected);
        EXPECT_EQ(mssql->GetDBCapabilities(), expected);
        EXPECT_EQ(pg->GetObjectClassID(), "OndalisDBPro");
        EXPECT_EQ(mssql->GetObjectClassID(), "OndalisDBProMSSQL");
        EXPECT_EQ(pg->GetObjectClassDescription(), "CORAVEL DB (networked, PostgreSQL backend)");

        pg->SetHost("db1:5433");
        pg->SetDatabase("music");
        pg->SetUser("dj");
        pg->SetPassword("secret");
        const IConfigValuesPtr config = pg->GetConfig();
        EXPECT_EQ(config->ReadString("Host", ""), "db1:5433");
        EXPECT_EQ(config->ReadString("Database", ""), "music");
        EXPECT_EQ(config->ReadString("User", ""), "dj");
        EXPECT_EQ(config->ReadPassword("Password", ""), "secret");
        const auto restored = CreateObject<TDBConnectionProPG>(instance);
        // Set beforehand to show what loading does with an absent key: Host is deleted from the
        // config, so "kept" stays, while Database is present and is taken over.
        restored->SetHost("kept");
        config->Delete(config->IndexOfName("Host"));
        restored->SetConfig(config);
        EXPECT_EQ(restored->GetHost(), "kept") << "a missing key keeps the value";
        EXPECT_EQ(restored->GetDatabase(), "music");
    }
    ReleaseInstance(instance);
}

// SQL Server itself cannot run here: the path through the ODBC driver manager and FreeTDS
// is shown up to the network, with a server that does not listen.
TEST(DBConnectionPro, ASQLServerThatCannotBeReachedLeavesTheConnectionDisconnectedWithTheDriversMessage) {
    auto instance = MakeDBItemInstance();
    {
        const auto mssql = CreateObject<TDBConnectionProMSSQL>(instance);
        mssql->SetHost("127.0.0.1");
        mssql->SetDatabase("music");
        mssql->SetUser("dj");
        mssql->SetPassword("pw");
        // The port is given through the extra options here, not after a colon in the host name as
        // with PostgreSQL.
        mssql->SetExtraConnectionOptions("Port=9;");
        try {
            mssql->SetActiveSync();
            ADD_FAILURE() << "connected";
        } catch (const Exception& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
        // A failed connect is reported in two ways: SetActiveSync() raises, and the connection
        // also keeps the state and the message for callers that look later.
        EXPECT_EQ(mssql->GetState(), TDatabaseState::dsDisconnected);
        EXPECT_FALSE(mssql->GetErrorMessage().isEmpty());
        mssql->SetActive(false);
    }
    ReleaseInstance(instance);
}

TEST(DBConnectionPro, APostgreSQLConnectionWorksOnTheServerAndTellsTheLevelOfItsLogin) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const QString database = server.CreateDatabase("connection_pro");
    QString databaseID;
    {
        const ISQLConnectionPtr sql = CreateSQLConnection(server.ConnectionString(database));
        // The order matters: the permissions refer to both the tables and the roles, so these have
        // to exist first. The ID returned here is handed to the client connection below.
        databaseID = SetupDatabase(sql, TDBDialect::ddProPG);
        CreateDBRoles(sql, TDBDialect::ddProPG);
        SetDBRolePermissions(sql, TDBDialect::ddProPG);
        // PostgreSQL keeps roles for the whole server and not for one database. A studio1 left by
        // an earlier run would make CREATE ROLE fail, even though the database is new.
        sql->PrepareStatement("DROP ROLE IF EXISTS studio1")->ExecuteUpdatePrepared();
        // The membership in ondalis_studio is what the connection later reports as ulStudio; the
        // login name itself plays no part in it.
        sql->PrepareStatement("CREATE ROLE studio1 LOGIN IN ROLE ondalis_studio")->ExecuteUpdatePrepared();
    }
    auto instance = MakeDBItemInstance();
    {
        const auto pg = CreateObject<TDBConnectionProPG>(instance);
        pg->SetHost(QString("127.0.0.1:%1").arg(server.Port()));
        pg->SetDatabase(database);
        pg->SetDatabaseID(databaseID);
        pg->SetUser("studio1");
        // The role was created without a password. This one has a semicolon and quotes so that a
        // real login also passes through the quoting of the connection string.
        pg->SetPassword("not needed; \"quoted\"");
        pg->SetActiveSync();
        EXPECT_EQ(pg->GetUserLevel(), TDBUserLevel::ulStudio);
        EXPECT_EQ(pg->GetConfigValue("schemaversion", ""), "23");
        // A studio may not add items.
        const auto item = CreateObject<TDummyPlaylistItem>(instance);
        EXPECT_THROW(pg->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, ""), Exception);
        pg->SetActive(false);

        const auto wrong = CreateObject<TDBConnectionProPG>(instance);
        wrong->SetHost(QString("127.0.0.1:%1").arg(server.Port()));
        // Host, database ID and user are the same as in the login that worked, which leaves the
        // unknown database name as the reason for the failure.
        wrong->SetDatabase(database + "_missing");
        wrong->SetDatabaseID(databaseID);
        wrong->SetUser("studio1");
        EXPECT_THROW(wrong->SetActiveSync(), Exception);
        EXPECT_EQ(wrong->GetState(), TDatabaseState::dsDisconnected);
        wrong->SetActive(false);
    }
    ReleaseInstance(instance);
}

} // namespace
