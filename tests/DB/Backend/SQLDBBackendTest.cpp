/*
 * Drives the SQL database backend through its request entry point, ProcessRequest, and checks the
 * JSON answers, the errors raised and the rows left behind. The SQLite tests share a fixture that
 * sets up a new database in a temporary directory, creates the backend on first use and releases
 * the instance at the end. Requests within a test build on one another, so their order matters.
 * The PostgreSQL tests create databases on a shared test server and cover login roles that decide
 * the user level and writes that collide between connections.
 */
#include "DB/Backend/PostgreSQLDBBackend.h"
#include "DB/Backend/SQLiteDBBackend.h"

#include "DB/Access/DBRequestErrors.h"
#include "DB/DBFixtures.h"
#include "DB/Schema/DBSchema.h"
#include "DB/SQLTestSupport.h"

#include "Classes/PGTestServer.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/Storage/PersistentJSON.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The outermost JSON value decides the type the backend receives: "[]" gives an array, a quoted
// text gives a string.
IPersistentStoragePtr JSON(const char* iText) {
    return ParsePersistentJSON(QString::fromUtf8(iText));
}

class SQLDBBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // A failed assertion leaves SetUp at once and the test body is skipped. TearDown still
        // runs, and resetting the empty fBackend does nothing.
        ASSERT_TRUE(fDir.isValid());
        fConnection = CreateSQLConnection("DriverID=SQLite;Database=\"" + fDir.filePath("music.kxdb") +
                                          "\";OpenMode=CreateUTF8;SharedCache=False;LockingMode=Normal;"
                                          "StringFormat=Unicode;DateTimeFormat=String");
        // The schema has to exist before Backend() is called, because creating a backend reads the
        // schema version from the config table.
        SetupDatabase(fConnection, TDBDialect::ddLite);
    }
    void TearDown() override {
        // The backend was created from fInstance, so this reference to it is dropped before the
        // instance is released.
        fBackend.reset();
        ReleaseInstance(fInstance);
    }

    // Created late on purpose: a test can change the config table first, and the constructor's
    // version check then sees that change. Later calls in the same test get the same backend.
    std::shared_ptr<TSQLiteDBBackend> Backend() {
        if (!fBackend)
            fBackend = CreateObject<TSQLiteDBBackend>(fInstance, fConnection);
        return fBackend;
    }
    IPersistentStoragePtr Request(const QString& iMethod, const QString& iURL,
                                  const IPersistentStoragePtr& iDocument = nullptr,
                                  TDBUserLevel iLevel = TDBUserLevel::ulAdmin) {
        return Backend()->ProcessRequest(iMethod, iURL, QStringLiteral("1"), iLevel, nullptr, iDocument,
                                         nullptr, nullptr);
    }
    // Compares as whole JSON text, so member order counts too. A refused request throws out of
    // here and fails the test.
    QString Answer(const QString& iMethod, const QString& iURL,
                   const IPersistentStoragePtr& iDocument = nullptr) {
        return Request(iMethod, iURL, iDocument)->AsJSon(false, false);
    }
    // What the request raised: its class and text.
    template <class E>
    QString Refusal(const QString& iMethod, const QString& iURL,
                    const IPersistentStoragePtr& iDocument = nullptr,
                    TDBUserLevel iLevel = TDBUserLevel::ulAdmin) {
        // Each outcome becomes a string, so a failed comparison shows what happened instead: the
        // expected message, another error's text or "no error". The handler for E stands first and
        // also takes classes derived from E.
        try {
            Request(iMethod, iURL, iDocument, iLevel);
        } catch (const E& e) {
            return e.Message();
        } catch (const std::exception& e) {
            return QStringLiteral("another error: ") + QString::fromUtf8(e.what());
        }
        return QStringLiteral("no error");
    }
    // Only updates an existing row; once the row is deleted this changes nothing and the version
    // must be inserted again.
    void SetSchemaVersion(const QString& iVersion) {
        const ISQLPreparedStatementPtr update =
            fConnection->PrepareStatement("UPDATE config SET value = :value WHERE name = 'schemaversion'");
        update->SetStringByName("value", iVersion);
        update->ExecuteUpdatePrepared();
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // Declared before fConnection: members are destroyed in reverse order, so the fixture lets go
    // of its connection before the directory with the database file is removed.
    QTemporaryDir fDir;
    ISQLConnectionPtr fConnection;
    std::shared_ptr<TSQLiteDBBackend> fBackend;
};

TEST_F(SQLDBBackendTest, OnlyTheCurrentSchemaVersionMakesABackend) {
    // An older version asks for a database upgrade, a newer one for a software upgrade. Text that
    // is no number counts as 0, so "abc" is reported as older than 23.
    const std::vector<std::pair<QString, QString>> cases = {
        {"22", "Invalid schema version (found 22, need 23). Please upgrade your database."},
        {"24",
         "Invalid schema version (found 24, need 23). Please upgrade the VELMAR CORAVEL software on this "
         "computer."},
        {"abc", "Invalid schema version (found 0, need 23). Please upgrade your database."},
    };
    for (const auto& [version, text] : cases) {
        SCOPED_TRACE(version.toStdString());
        SetSchemaVersion(version);
        try {
            CreateObject<TSQLiteDBBackend>(fInstance, fConnection);
            ADD_FAILURE() << "made";
        } catch (const EMessage& e) {
            EXPECT_EQ(e.Message(), text);
        }
    }
    fConnection->PrepareStatement("DELETE FROM config WHERE name = 'schemaversion'")->ExecuteUpdatePrepared();
    // The inner handler checks the text and throws again so that EXPECT_THROW can check the type.
    // Without an exception the inner check wouldn't run, and EXPECT_THROW reports the failure.
    EXPECT_THROW(
        {
            try {
                CreateObject<TSQLiteDBBackend>(fInstance, fConnection);
            } catch (const EMessage& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Unable to retrieve schema version"));
                throw;
            }
        },
        EMessage);
    // The row must be back before the next line, where Answer creates this test's fixture backend
    // for the first time.
    fConnection->PrepareStatement("INSERT INTO config (name, value) VALUES ('schemaversion', '23')")
        ->ExecuteUpdatePrepared();
    EXPECT_EQ(Answer("GET", "/config/schemaversion"), QStringLiteral("\"23\""));
}

TEST_F(SQLDBBackendTest, MethodsPathsLevelsAndDocumentsAreCheckedBeforeAnyWork) {
    // Method and path are both wrong here; the answer names the method, so that is checked first.
    // The next case shows that method names are case-sensitive.
    EXPECT_EQ(Refusal<EInvalidRequest>("PATCH", "/nothing/"), QStringLiteral("Invalid method: PATCH"));
    EXPECT_EQ(Refusal<EInvalidRequest>("get", "/ping"), QStringLiteral("Invalid method: get"));
    EXPECT_EQ(Refusal<EInvalidRequest>("GET", "/nothing/"), QStringLiteral("Invalid document: /nothing/"));
    // The trailing slash counts: "/ping" is a route, "/ping/" is not.
    EXPECT_EQ(Refusal<EInvalidRequest>("GET", "/ping/"), QStringLiteral("Invalid document: /ping/"));
    EXPECT_EQ(Answer("GET", "/ping"), QStringLiteral("\"pong\""));
    // Every level reads; a change needs the route's level.
    EXPECT_EQ(Request("GET", "/stations/", nullptr, TDBUserLevel::ulReadOnly)->AsArray()->GetCount(), 1);
    EXPECT_EQ(Refusal<E403>("PUT", "/stations/1", JSON(R"({"Name":"Other"})"), TDBUserLevel::ulManager),
              QStringLiteral("You must be Administrator to perform this operation"));
    EXPECT_EQ(Refusal<Exception>("PUT", "/stations/1"), QStringLiteral("Missing upload document"));
    EXPECT_EQ(Refusal<Exception>("PUT", "/stations/1", JSON("[]")),
              QStringLiteral("Invalid upload document type"));
    // None of the refused PUT requests above reached the table: station 1 still has its first
    // name.
    EXPECT_EQ(TableRows(fConnection, "stations", {"idx", "name"}), QStringList{"1|Default"});
    // A station text that is no number fails the request.
    EXPECT_THROW(Backend()->ProcessRequest("GET", "/ping", "x", TDBUserLevel::ulAdmin, nullptr, nullptr,
                                           nullptr, nullptr),
                 EConvertError);
}

TEST_F(SQLDBBackendTest, ConfigurationValuesAreReadAndWrittenByName) {
    EXPECT_EQ(Answer("GET", "/config/unknown"), QStringLiteral("\"\""));
    // Only the first member is stored.
    EXPECT_EQ(Answer("POST", "/config", JSON(R"({"logo":"a.png","other":"x"})")), QStringLiteral("null"));
    EXPECT_EQ(Answer("GET", "/config/logo"), QStringLiteral("\"a.png\""));
    EXPECT_EQ(Answer("GET", "/config/other"), QStringLiteral("\"\""));
    // Posting a name that exists replaces its value, as the read of "b.png" below confirms.
    Request("POST", "/config", JSON(R"({"logo":"b.png"})"));
    const IPersistentObjectPtr all = Request("GET", "/config/")->AsObject();
    EXPECT_EQ(all->FindString("logo", QString()), QStringLiteral("b.png"));
    EXPECT_EQ(all->FindString("schemaversion", QString()), QStringLiteral("23"));
    EXPECT_FALSE(all->FindString("dbid", QString()).isEmpty());
}

TEST_F(SQLDBBackendTest, StationsAndTheirSettings) {
    const IPersistentObjectPtr added =
        Request("POST", "/stations/", JSON(R"({"Name":"Second"})"))->AsObject();
    // The set-up already made station 1, "Default", so the new one gets 2. IDs are answered as
    // strings.
    EXPECT_EQ(added->AsJSon(false, false), QStringLiteral(R"({"_id":"2","Name":"Second"})"));
    Request("PUT", "/stations/2", JSON(R"({"Name":"Two"})"));
    EXPECT_EQ(Refusal<E404>("PUT", "/stations/9", JSON(R"({"Name":"Nine"})")),
              QStringLiteral("Invalid station ID"));
    EXPECT_EQ(Answer("GET", "/stations/"),
              QStringLiteral(R"([{"_id":"1","Name":"Default"},{"_id":"2","Name":"Two"}])"));

    // A setting's document is a bare JSON string, not an object with members.
    Request("PUT", "/stations/2/config/Logo", JSON(R"("two.png")"));
    Request("PUT", "/stations/2/config/Jingle", JSON(R"("j.mp3")"));
    EXPECT_EQ(Answer("GET", "/stations/2/config/Logo"), QStringLiteral("\"two.png\""));
    EXPECT_EQ(Answer("GET", "/stations/1/config/Logo"), QStringLiteral("\"\""));
    // An empty value removes the setting.
    Request("PUT", "/stations/2/config/Logo", JSON(R"("")"));
    EXPECT_EQ(Answer("GET", "/stations/2/config/"), QStringLiteral(R"({"Jingle":"j.mp3"})"));

    // The prefix pattern takes any path below the station.
    EXPECT_EQ(Answer("DELETE", "/stations/2/anything"), QStringLiteral("null"));
    EXPECT_EQ(TableRows(fConnection, "stations", {"idx", "name"}), QStringList{"1|Default"});
    // "Jingle" was still set when the station was deleted, so an empty table shows that its
    // settings went with it.
    EXPECT_TRUE(TableRows(fConnection, "station_config", {"station", "name"}).isEmpty());
}

TEST_F(SQLDBBackendTest, StoragesCountTheirItemsAndStayWhileInUse) {
    const IPersistentObjectPtr added =
        Request("POST", "/storages/", JSON(R"({"Name":"Music","DefaultLocation":"/srv/music","Extra":1})"))
            ->AsObject();
    EXPECT_EQ(added->FindString("_id", QString()), QStringLiteral("1"));
    EXPECT_EQ(added->FindNumber("Extra", 0), 1) << "the document is answered as sent";
    fConnection->PrepareStatement("INSERT INTO items (title, storage, filename) VALUES ('a', 1, 'b.mp3')")
        ->ExecuteUpdatePrepared();
    fConnection->PrepareStatement("INSERT INTO items (title, storage, filename) VALUES ('c', 1, 'a.mp3')")
        ->ExecuteUpdatePrepared();
    // The count comes from the two items inserted above. "Extra" was echoed by the POST but isn't
    // stored, and the Description left out there reads back as an empty text.
    EXPECT_EQ(
        Answer("GET", "/storages/1"),
        QStringLiteral(
            R"({"_id":"1","Name":"Music","Description":"","DefaultLocation":"/srv/music","ItemCount":2})"));
    EXPECT_EQ(Refusal<E404>("GET", "/storages/9"), QStringLiteral("Invalid storage ID"));
    EXPECT_EQ(Refusal<EInvalidRequest>("DELETE", "/storages/1"),
              QStringLiteral("The storage cannot be removed because it is in use."));
    IStringsPtr filenames, ids;
    Backend()->GetFilenamesForStorage("1", filenames, ids);
    // Sorted by filename, not by ID: "a.mp3" was inserted second, so ID 2 comes first. Both lists
    // run in parallel, and entry n of one belongs to entry n of the other.
    EXPECT_EQ(Lines(filenames), (QStringList{"a.mp3", "b.mp3"}));
    EXPECT_EQ(Lines(ids), (QStringList{"2", "1"}));

    // The part after the ID is ignored; storage 1 is renamed.
    Request("PUT", "/storages/1/whatever", JSON(R"({"Name":"Archive"})"));
    EXPECT_EQ(Refusal<E404>("PUT", "/storages/9", JSON(R"({"Name":"Nine"})")),
              QStringLiteral("Invalid storage ID"));
    EXPECT_EQ(Request("GET", "/storages/")->AsArray()->GetItem(0)->AsObject()->FindString("Name", QString()),
              QStringLiteral("Archive"));
    // With its items gone the storage is no longer in use, and the DELETE refused earlier now
    // succeeds.
    fConnection->PrepareStatement("DELETE FROM items")->ExecuteUpdatePrepared();
    Request("DELETE", "/storages/1");
    EXPECT_EQ(Answer("GET", "/storages/"), QStringLiteral("[]"));
}

TEST_F(SQLDBBackendTest, HostileTextsAreStoredAsTheyAreAndChangeNothingElse) {
    // Quotes, a statement separator and comment marks would alter a statement if pasted into its
    // text. The other two try length and characters outside ASCII.
    const QStringList hostile = {"x'; DROP TABLE config; --", "a\" OR \"1\"=\"1", "/* comment */",
                                 QString(100000, 'z'), "Ünïcødé ‘quotes’"};
    for (const QString& text : hostile) {
        SCOPED_TRACE(text.left(40).toStdString());
        auto document = std::make_shared<TPersistentObject>();
        document->SetString("Name", text);
        const QString id = Request("POST", "/stations/", document)->AsObject()->FindString("_id", QString());
        // The text serves as the setting's name, inside the path, and as its value. One of the
        // texts contains slashes, so the name has to take in the rest of the path.
        Request("PUT", "/stations/" + id + "/config/" + text, std::make_shared<TPersistentString>(text));
        EXPECT_EQ(Request("GET", "/stations/" + id + "/config/" + text)->AsString()->GetValue(), text);
    }
    // The default station plus one for each text: 1 + 5 = 6.
    EXPECT_EQ(TableRows(fConnection, "stations", {"idx"}).size(), 1 + hostile.size());
    EXPECT_EQ(Answer("GET", "/config/schemaversion"), QStringLiteral("\"23\""));
    // Path IDs are digits by their patterns: anything else finds no route.
    EXPECT_EQ(Refusal<EInvalidRequest>("PUT", "/stations/1;DROP", JSON("{}")),
              QStringLiteral("Invalid document: /stations/1;DROP"));
    // Twenty digits fit the path pattern, but the number exceeds even an unsigned 64-bit integer
    // (at most 18446744073709551615), so the conversion fails instead of the route lookup.
    EXPECT_THROW(Request("GET", "/storages/99999999999999999999"), EConvertError);
}

TEST_F(SQLDBBackendTest, TemporaryTablesGetFreshNames) {
    const QString first = Backend()->CreateTempTable();
    const QString second = Backend()->CreateTempTable();
    EXPECT_NE(first, second);
    EXPECT_TRUE(QRegularExpression("^temp[0-9a-f]{16}$").match(first).hasMatch()) << first.toStdString();
    // A table name can't be bound as a parameter, so it is joined into the statement. The insert
    // also proves that the table exists and has an idx column.
    fConnection->PrepareStatement("INSERT INTO " + first + " (idx) VALUES (1)")->ExecuteUpdatePrepared();
}

TEST(SQLDBBackendPG, InsertsAnswerTheirIDAndRolesGiveTheLevel) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const QString database = server.CreateDatabase("backend");
    const ISQLConnectionPtr owner = CreateSQLConnection(server.ConnectionString(database));
    SetupDatabase(owner, TDBDialect::ddProPG);
    // Permissions are granted to roles on tables, so the schema and the roles must both exist
    // before the next call.
    CreateDBRoles(owner, TDBDialect::ddProPG);
    SetDBRolePermissions(owner, TDBDialect::ddProPG);
    // PostgreSQL roles belong to the whole server, not to one database. One left by an earlier run
    // would make CREATE ROLE fail.
    owner->PrepareStatement("DROP ROLE IF EXISTS backend_dj")->ExecuteUpdatePrepared();
    owner->PrepareStatement("CREATE ROLE backend_dj LOGIN IN ROLE ondalis_dj, ondalis_studio")
        ->ExecuteUpdatePrepared();

    std::shared_ptr<TInstanceData> instance = MakeTestInstance();
    {
        const auto backend = CreateObject<TPostgreSQLDBBackend>(instance, owner);
        // The owner belongs to none of the roles: full rights.
        EXPECT_EQ(backend->GetUserLevel(), TDBUserLevel::ulAdmin);
        auto document = std::make_shared<TPersistentObject>();
        document->SetString("Name", "Second");
        EXPECT_EQ(backend
                      ->ProcessRequest("POST", "/stations/", "1", TDBUserLevel::ulAdmin, nullptr, document,
                                       nullptr, nullptr)
                      ->AsJSon(false, false),
                  QStringLiteral(R"({"_id":"2","Name":"Second"})"));
        EXPECT_EQ(backend
                      ->ProcessRequest("GET", "/config/schemaversion", "1", TDBUserLevel::ulReadOnly, nullptr,
                                       nullptr, nullptr, nullptr)
                      ->AsJSon(false, false),
                  QStringLiteral("\"23\""));
        const auto dj = CreateObject<TPostgreSQLDBBackend>(
            instance, CreateSQLConnection(server.ConnectionString(database, "backend_dj")));
        // The login is a member of two roles, ondalis_dj and ondalis_studio, and the DJ level is
        // the one reported.
        EXPECT_EQ(dj->GetUserLevel(), TDBUserLevel::ulDJ);
    }
    // The backends' variables went out of scope with the block above, before the instance they
    // were created from is released.
    ReleaseInstance(instance);
}

// Writers that change one setting at once meet in the server's serializable transactions,
// which it then gives up; each must still end written.
TEST(SQLDBBackendPG, WritesThatMeetAnotherTransactionRunAgainUntilTheyCommit) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const QString database = server.CreateDatabase("conflicts");
    SetupDatabase(CreateSQLConnection(server.ConnectionString(database)), TDBDialect::ddProPG);
    std::shared_ptr<TInstanceData> instance = MakeTestInstance();
    {
        constexpr int cWriters = 4;
        constexpr int cWrites = 25;
        // One backend and connection per writer, so that the transactions meet in the server. All
        // are created before the first thread starts.
        std::vector<std::shared_ptr<TPostgreSQLDBBackend>> backends;
        for (int w = 0; w < cWriters; ++w)
            backends.push_back(CreateObject<TPostgreSQLDBBackend>(
                instance, CreateSQLConnection(server.ConnectionString(database))));
        std::mutex lock;
        QStringList failures;
        std::vector<std::thread> writers;
        // w is copied because the loop changes it while the threads run. The rest is captured by
        // reference, which holds because the threads are joined before those variables go out of
        // scope.
        for (int w = 0; w < cWriters; ++w)
            writers.emplace_back([&, w] {
                for (int n = 0; n < cWrites; ++n) {
                    try {
                        backends[std::size_t(w)]->ProcessRequest(
                            "PUT", "/stations/1/config/Name", "1", TDBUserLevel::ulAdmin, nullptr,
                            std::make_shared<TPersistentString>(QStringLiteral("%1-%2").arg(w).arg(n)),
                            nullptr, nullptr);
                    } catch (const std::exception& e) {
                        // The list is shared by the writers and needs the lock. An exception
                        // leaving a thread function would end the whole program, so it is kept as
                        // text and checked after the join.
                        std::lock_guard guard(lock);
                        failures << QString::fromUtf8(e.what());
                    }
                }
            });
        for (std::thread& writer : writers)
            writer.join();
        EXPECT_EQ(failures, QStringList());
        const QString last =
            backends[0]
                ->ProcessRequest("GET", "/stations/1/config/Name", "1", TDBUserLevel::ulReadOnly, nullptr,
                                 nullptr, nullptr, nullptr)
                ->AsJSon(false, false);
        // Which writer commits last is open, but each one writes its values in order, from n = 0
        // to 24. The final value is therefore some writer's last, such as "2-24".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\"[0-3]-24\"$")).match(last).hasMatch())
            << last.toStdString();
    }
    ReleaseInstance(instance);
}

} // namespace
