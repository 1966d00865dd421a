/*
 * Drives a database connection through connects, reconnects, logins and settings, with a scripted
 * backend standing in for the server. A typical test first gives the backend canned answers to
 * requests such as "GET /config/", because a connect reads them while it runs. It then connects in
 * its own thread with SetActiveSync or ConnectWithLogin, or hands the work to the connect thread
 * with SetActive(true). State, error text, messages and log lines are compared afterwards; results
 * of the connect thread are first waited for. The last two tests hold a connect open, one with a
 * silent TCP port and one with a promise, to see what other callers get meanwhile.
 */
#include "DB/DBFixtures.h"

#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Factory.h"

#include <QCoreApplication>
#include <QFile>

#include <future>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TConnectionTest = DBConnectionFixture;

// Each row pairs a configured ID with the backend's configuration answer. The comparison is exact,
// so "b" does not match "B", and a missing dbid counts as an empty one: "{}" fails against "B"
// with nothing after "Found: " but satisfies an empty configured ID. An empty configured ID is no
// wildcard, as the row that finds "A" shows.
TEST_F(TConnectionTest, ADatabaseOfAnotherIDLeavesTheConnectionDisconnectedWithBothIDs) {
    struct TCase {
        QString Configured;
        QString Answer;
        QString Error;
    };
    const std::vector<TCase> cases = {
        {"B", R"({"dbid":"A"})", "Database ID does not match. Expected: B. Found: A"},
        {"b", R"({"dbid":"B"})", "Database ID does not match. Expected: b. Found: B"},
        {"B", "{}", "Database ID does not match. Expected: B. Found: "},
        {"", R"({"dbid":"A"})", "Database ID does not match. Expected: . Found: A"},
        {"", "{}", "(no error)"},
        {"", R"({"dbid":""})", "(no error)"},
        // The name counts as written, not in any letter case.
        {"B", R"({"DBID":"B"})", "Database ID does not match. Expected: B. Found: "},
        {"", R"({"DbId":"A"})", "(no error)"},
    };
    for (const TCase& c : cases) {
        // A new connection per row keeps the state and error message of one case out of the next;
        // the backend is shared and gets its answer replaced.
        const auto connection = NewConnection();
        connection->fLoginBackend = fBackend;
        connection->SetDatabaseID(c.Configured);
        fBackend->Answer("GET /config/", c.Answer);
        EXPECT_EQ(ErrorOf([&] { connection->SetActiveSync(); }), c.Error)
            << qPrintable(c.Configured + " " + c.Answer);
        // The expected state follows from the expected text: "(no error)" is what ErrorOf returns
        // when nothing was raised, so that row must end connected.
        EXPECT_EQ(connection->GetState(),
                  c.Error == "(no error)" ? TDatabaseState::dsConnected : TDatabaseState::dsDisconnected);
        if (c.Error != "(no error)") {
            EXPECT_EQ(connection->GetErrorMessage(), c.Error);
        }
    }
}

// With SetActive(true) the mismatch has no caller to be raised to, so it shows in the log. It also
// ends the attempts: the state is dsDisconnected, unlike after a server that hangs up, where the
// connection stays dsConnecting. As no connection was ever announced, no DATABASE_DISCONNECTED
// follows either.
TEST_F(TConnectionTest, AMismatchFoundByTheConnectThreadIsLoggedAndEndsDisconnected) {
    fBackend->Answer("GET /config/", R"({"dbid":"other"})");
    fConnection->SetActive(true);
    ASSERT_TRUE(WaitForLogLine(
        fInstance, "Error connecting to Database: Database ID does not match. Expected: main. Found: other"));
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsDisconnected);
    EXPECT_TRUE(Messages().empty());
}

// The granted level is the lower of the backend's level and the configured limit. A limit of DJ
// brings ulAdmin down to ulDJ but leaves ulStudio, which ranks below it, as it is. "Boss" names no
// level and therefore limits nothing. The capabilities follow the granted level, not the
// backend's: an administrator limited to FolderManager loses dcUpdateItem, one limited to Manager
// keeps it.
TEST_F(TConnectionTest, TheGrantedLevelIsTheBackendsCappedByLimitUserLevel) {
    using L = TDBUserLevel;
    struct TCase {
        const char* Limit; // the configured key; none when null
        L Backend;
        L Granted;
        TDatabaseCapabilities Capabilities;
    };
    const TDatabaseCapabilities lookup{TDatabaseCapability::dcReverseLookup};
    const TDatabaseCapabilities update{TDatabaseCapability::dcReverseLookup,
                                       TDatabaseCapability::dcUpdateItem};
    const std::vector<TCase> cases = {
        {"DJ", L::ulAdmin, L::ulDJ, lookup},
        {"DJ", L::ulStudio, L::ulStudio, lookup},
        {nullptr, L::ulAdmin, L::ulAdmin, update},
        {"Manager", L::ulAdmin, L::ulManager, update},
        {"FolderManager", L::ulAdmin, L::ulFolderManager, lookup},
        {"Boss", L::ulManager, L::ulManager, update},
    };
    for (const TCase& c : cases) {
        // The configuration comes from the connection itself and so still carries the limit of the
        // row before. The third row has none and must delete the key, or the DJ of the second row
        // would go on applying.
        const IConfigValuesPtr config = fConnection->GetConfig();
        if (c.Limit)
            config->WriteString("LimitUserLevel", c.Limit);
        else
            config->DeleteKey("LimitUserLevel");
        fConnection->SetConfig(config);
        fBackend->fLevel = c.Backend;
        // The level is set on the backend before this call because the connect takes it over;
        // changing fLevel afterwards would not reach the row's checks.
        fConnection->ConnectWithLogin("", "");
        EXPECT_EQ(fConnection->GetUserLevel(), c.Granted) << (c.Limit ? c.Limit : "none");
        EXPECT_EQ(fConnection->GetCapabilities(), c.Capabilities) << (c.Limit ? c.Limit : "none");
        // Requests run at the granted level.
        EXPECT_EQ(fBackend->Requests().back().UserLevel, c.Granted);
    }
}

// Stations are listed as "ID=Name", where the first equals sign is the separator: "2=Night = late"
// is station 2 with the name "Night = late". A configured station that the database does not list
// makes the connect fail as a whole.
TEST_F(TConnectionTest, StationsComeFromTheDatabaseAndTheConfiguredOneMustBeAmongThem) {
    fBackend->Answer("GET /stations/", R"([{"_id":"1","Name":"Main"},{"_id":"2","Name":"Night = late"}])");
    fConnection->SetStation("2");
    fConnection->SetActiveSync();
    EXPECT_EQ(Lines(fConnection->GetStations()), (QStringList{"1=Main", "2=Night = late"}));

    const auto other = NewConnection();
    other->fLoginBackend = fBackend;
    // The matching database ID lets this connect get past the ID check, so that the unknown
    // station is what it fails on.
    other->SetDatabaseID("main");
    other->SetStation("9");
    EXPECT_EQ(ErrorOf([&] { other->SetActiveSync(); }), "Invalid station ID: 9. Please check configuration.");
    EXPECT_EQ(other->GetState(), TDatabaseState::dsDisconnected);
}

// Three storages cover the choices. Storage 3 has an override, which wins over the database's
// D:\Music\. Storage 4 has an empty override, which counts as none, so the database's default is
// used. Storage 5 has no override at all. Each location comes out with forward slashes and one
// slash at its end, whatever way it was written: /mnt/music becomes /mnt/music/ and C:\Ads becomes
// C:/Ads/.
TEST_F(TConnectionTest, StorageLocationsPreferTheLocalOverrideThenTheServerThenTheDatabasesDefault) {
    fBackend->Answer("GET /storages/", R"([{"_id":"3","Name":"Music","DefaultLocation":"D:\\Music\\"},
                                          {"_id":"4","Name":"Jingles","DefaultLocation":"/srv/jingles"},
                                          {"_id":"5","Name":"Ads","DefaultLocation":"C:\\Ads"}])");
    fConnection->SetOverrideLocations(StringsOf({"3=/mnt/music", "4="}));
    fConnection->SetBackupLocations(StringsOf({"4=/backup/jingles", "5="}));
    fConnection->SetActiveSync();

    EXPECT_EQ(Lines(fConnection->GetStorages()), (QStringList{"3=Music", "4=Jingles", "5=Ads"}));
    EXPECT_EQ(fConnection->GetStorageLocation("3"), "/mnt/music/");
    EXPECT_EQ(fConnection->GetStorageLocation("4"), "/srv/jingles/");
    // Written by a Windows studio.
    EXPECT_EQ(fConnection->GetStorageLocation("5"), "C:/Ads/");
    EXPECT_EQ(ErrorOf([&] { fConnection->GetStorageLocation("6"); }), "Invalid storage");
    // Forward and Backward hold the same pairs with their sides exchanged, in the order of the
    // storages. Both sides end in a slash, so that storage 3 and a storage 30 could not share a
    // prefix.
    EXPECT_EQ(
        Lines(fConnection->Forward()),
        (QStringList{"storage:///3/=/mnt/music/", "storage:///4/=/srv/jingles/", "storage:///5/=C:/Ads/"}));
    EXPECT_EQ(
        Lines(fConnection->Backward()),
        (QStringList{"/mnt/music/=storage:///3/", "/srv/jingles/=storage:///4/", "C:/Ads/=storage:///5/"}));
    // The empty backup entry "5=" is dropped, just as the empty override is, which leaves storage
    // 4 alone in the list.
    EXPECT_EQ(Lines(fConnection->Backup()), QStringList{"storage:///4/=/backup/jingles/"});

    // Through the database server, storages without an override are the server's.
    fConnection->SetUseDBUrls(true);
    // The connection has to be inactive before SetActiveSync, which otherwise finds nothing to do
    // and makes no new connect with the changed setting.
    fConnection->SetActive(false);
    fConnection->SetActiveSync();
    EXPECT_EQ(fConnection->GetStorageLocation("3"), "/mnt/music/");
    EXPECT_EQ(fConnection->GetStorageLocation("4"), "dbserver:main:4:");
    // Index 1 is storage 4, the second in the database's order. Its server location takes the
    // place of the path in the map as well, not just in GetStorageLocation.
    EXPECT_EQ(Lines(fConnection->Forward()).at(1), "storage:///4/=dbserver:main:4:");
}

// The database window's administration adds a storage while the program runs: an import
// into it finds its location without a new connect.
TEST_F(TConnectionTest, AStorageAddedSinceTheConnectIsFoundWhenItsLocationIsAskedFor) {
    fBackend->Answer("GET /storages/", "[]");
    fConnection->SetActiveSync();
    // This miss is part of the test: although ID 6 was just looked for in vain, the request for ID
    // 1 below reads the list again. Holding back repeated reads therefore goes by the ID asked for
    // and not by the time of the last read.
    EXPECT_EQ(ErrorOf([&] { fConnection->GetStorageLocation("6"); }), "Invalid storage");
    fBackend->Answer("GET /storages/", R"([{"_id":"1","Name":"Music","DefaultLocation":"/srv/music"}])");
    EXPECT_EQ(fConnection->GetStorageLocation("1"), "/srv/music/");
    EXPECT_EQ(Lines(fConnection->GetStorages()), QStringList{"1=Music"});
    EXPECT_EQ(Lines(fConnection->Forward()), QStringList{"storage:///1/=/srv/music/"});
    // A failing read leaves what is known.
    fBackend->Answer("GET /storages/", "{}");
    // ID 2 is unknown and sets off a read, whose answer is an object where a list is expected. The
    // caller gets that error rather than "Invalid storage", and storage 1 stays known.
    EXPECT_EQ(ErrorOf([&] { fConnection->GetStorageLocation("2"); }), "Invalid answer to GET /storages/");
    EXPECT_EQ(fConnection->GetStorageLocation("1"), "/srv/music/");
    // An ID that stays unknown is not asked for again at once: the rows of its items do not each
    // read the list.
    fBackend->Answer("GET /storages/", R"([{"_id":"1","Name":"Music","DefaultLocation":"/srv/music"}])");
    // Counts the storage list requests the backend has seen so far. The test compares two counts,
    // so earlier reads by the connect and the lookups above do not matter.
    const auto reads = [&] {
        int count = 0;
        for (const auto& request : fBackend->Requests())
            count += request.URL == "/storages/";
        return count;
    };
    EXPECT_EQ(ErrorOf([&] { fConnection->GetStorageLocation("7"); }), "Invalid storage");
    // Taken after the first miss of ID 7, which may still read the list. The three further misses
    // must leave the count where it is.
    const int before = reads();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ErrorOf([&] { fConnection->GetStorageLocation("7"); }), "Invalid storage");
    EXPECT_EQ(reads(), before);
}

// Without dbcStorageRedirection, SetOverrideLocations keeps nothing and raises nothing. Backup
// locations do not depend on that capability and are kept.
TEST_F(TConnectionTest, OverridesNeedStorageRedirection) {
    fConnection->fCapabilities = {TDBCapability::dbcLoginCredentials};
    fConnection->SetOverrideLocations(StringsOf({"3=/mnt/music"}));
    EXPECT_EQ(fConnection->GetOverrideLocations()->GetCount(), 0);
    fConnection->SetBackupLocations(StringsOf({"3=/backup"}));
    EXPECT_EQ(Lines(fConnection->GetBackupLocations()), QStringList{"3=/backup"});
}

TEST_F(TConnectionTest, StandardAttributesLoadFromTheDatabaseAndDamagedOnesAreIgnored) {
    // As the core module registers it.
    fInstance->GetFactory().RegisterClass<IStandardAttribute>(TStandardAttribute::ClassType().CreateAdapter(),
                                                              0);
    // The backslashes stay in the raw string on purpose: the XML is spliced into a JSON text
    // value, where its quotes have to be escaped.
    const QString attributes =
        R"(<StandardAttributes><StandardAttribute Name=\"Mood\" Kind=\"SingleLine\"/></StandardAttributes>)";
    fBackend->Answer(
        "GET /config/",
        QStringLiteral(R"({"dbid":"main","StandardAttributes":"%1","PlaylistAttributes":"<broken"})")
            .arg(attributes));
    fConnection->SetActiveSync();
    // The playlist attributes are broken XML, yet the connect succeeds and the intact standard
    // attributes load. Each of the two definitions is handled on its own.
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsConnected);
    // An assertion, not an expectation, because the next line reads item 0 and needs it to exist.
    ASSERT_EQ(fConnection->GetStandardAttributes()->GetCount(), 1);
    EXPECT_EQ(fConnection->GetStandardAttributes()->GetItem(0)->GetName(), "Mood");
    EXPECT_EQ(fConnection->GetPlaylistStandardAttributes()->GetCount(), 0);

    // A damaged definition at the next connect keeps what was loaded.
    fBackend->Answer("GET /config/", R"({"dbid":"main","StandardAttributes":"<StandardAttributes><"})");
    fConnection->SetActive(false);
    fConnection->SetActiveSync();
    ASSERT_EQ(fConnection->GetStandardAttributes()->GetCount(), 1);
}

// ---- settings and their configuration keys ---------------------------------------------------

QStringList Keys(const IConfigValuesPtr& iValues) {
    // The names keep their stored order and duplicates stay, so comparing two results also checks
    // the order of the keys and that none is written twice.
    QStringList keys;
    for (int i = 0; i < iValues->GetCount(); ++i)
        keys << iValues->GetName(i);
    return keys;
}

// The common keys come first in a fixed order, and the keys that depend on capabilities or on
// configured storages follow. Backup locations appear even with no capability, while login, cache
// and override keys need theirs.
TEST_F(TConnectionTest, TheConfigurationHoldsTheKeysOfTheClassesCapabilities) {
    const QStringList common = {"CustomCaption",        "Enabled",
                                "DatabaseID",           "Station",
                                "ManagementLogin",      "DBServerLogin",
                                "AutoImporterLogin",    "DatabaseButtonInPlayoutWindow",
                                "UseExternalIDs",       "DisableInternalLogging",
                                "DisableSchedulingTab", "DisableHistoryTab",
                                "ImportVoiceTracks",    "ImportVoiceTracksPlayout"};
    using C = TDBCapability;
    struct TCase {
        TDBCapabilities Capabilities;
        QStringList Extra;
    };
    const std::vector<TCase> cases = {
        {{}, {"BackupStorageLocation5"}},
        {{C::dbcStorageRedirection}, {"StorageLocation3", "BackupStorageLocation5"}},
        {{C::dbcLoginCredentials, C::dbcPlaylistCaching, C::dbcStorageRedirection},
         {"User", "Password", "PlaylistCacheInterval", "PlaylistCacheHours", "StorageLocation3",
          "BackupStorageLocation5"}},
    };
    for (const TCase& c : cases) {
        const auto connection = NewConnection();
        // Redirection is switched on just to get the override stored, as SetOverrideLocations
        // would otherwise ignore it. The row's own capabilities then replace it. The first row
        // thus shows that an override already held is still left out of the configuration when the
        // capability is missing.
        connection->fCapabilities = {C::dbcStorageRedirection};
        connection->SetOverrideLocations(StringsOf({"3=/mnt/music"}));
        connection->SetBackupLocations(StringsOf({"5=/backup/ads"}));
        connection->fCapabilities = c.Capabilities;
        EXPECT_EQ(Keys(connection->GetConfig()), common + c.Extra);
    }

    // The default options and level.
    const IConfigValuesPtr config = NewConnection()->GetConfig();
    EXPECT_EQ(config->ReadString("DatabaseButtonInPlayoutWindow", ""), "on");
    EXPECT_EQ(config->ReadString("ImportVoiceTracks", ""), "on");
    EXPECT_EQ(config->ReadString("ManagementLogin", ""), "off");
    EXPECT_EQ(config->ReadString("Station", ""), "1");
    // A connection without a level limit writes no key for it at all, which is why LimitUserLevel
    // is missing from the lists of keys above.
    EXPECT_EQ(config->IndexOfName("LimitUserLevel"), -1);
}

// Sets a full configuration, checks what arrives, then sets one with a single key to see which
// settings fall back and which stay.
TEST_F(TConnectionTest, TheConfigurationReadsBackAndIgnoresKeysOfNoStorage) {
    fConnection->fCapabilities = {TDBCapability::dbcLoginCredentials, TDBCapability::dbcPlaylistCaching,
                                  TDBCapability::dbcStorageRedirection};
    const IConfigValuesPtr config = fConnection->GetConfig();
    for (const char* line :
         {"DatabaseID=studio2", "Station=4", "LimitUserLevel=dj", "User=anna", "PlaylistCacheHours=48",
          "PlaylistCacheInterval=10", "ManagementLogin=on", "ImportVoiceTracks=off",
          "StorageLocation3=/mnt/music", "StorageLocationX=/nowhere", "MyStorageLocation4=/nowhere",
          "BackupStorageLocation5=/backup/ads"}) {
        // Each line is split at its first equals sign: section 0 is the key and everything from
        // section 1 on is the value, so a value could hold further equals signs.
        const QString text = QString::fromUtf8(line);
        config->WriteString(text.section('=', 0, 0), text.section('=', 1));
    }
    config->WritePassword("Password", "s3cret");
    fConnection->SetConfig(config);
    EXPECT_EQ(fConnection->GetDatabaseID(), "studio2");
    EXPECT_EQ(fConnection->GetStation(), "4");
    EXPECT_EQ(fConnection->GetUser(), "anna");
    EXPECT_EQ(fConnection->GetPassword(), "s3cret");
    EXPECT_EQ(fConnection->GetPlaylistCacheHours(), 48);
    EXPECT_EQ(fConnection->GetPlaylistCacheInterval(), 10);
    // Derived from the defaults, which have the database button and ImportVoiceTracks on:
    // ManagementLogin=on adds one, ImportVoiceTracks=off takes one away, and the button, which the
    // lines do not name, remains.
    EXPECT_EQ(fConnection->GetOptions(),
              (TDBOptions{TDBOption::dboManagementLogin, TDBOption::dboDatabaseButtonInPlayoutWindow}));
    // One entry is left out of four keys that contain "StorageLocation". "X" is no storage ID, and
    // MyStorageLocation4 and BackupStorageLocation5 do not begin with the word, so the key has to
    // be matched from its start.
    EXPECT_EQ(Lines(fConnection->GetOverrideLocations()), QStringList{"3=/mnt/music"});
    EXPECT_EQ(Lines(fConnection->GetBackupLocations()), QStringList{"5=/backup/ads"});
    // The limit was given as "dj" and comes back as "DJ": level names are read in any letter case
    // and written in one spelling.
    EXPECT_EQ(fConnection->GetConfig()->ReadString("LimitUserLevel", ""), "DJ");

    // Absent keys: no database ID, station "1"; an option keeps its state.
    const IConfigValuesPtr bare = std::make_shared<TConfigStringList>();
    bare->WriteString("UseExternalIDs", "on");
    fConnection->SetConfig(bare);
    EXPECT_EQ(fConnection->GetDatabaseID(), "");
    EXPECT_EQ(fConnection->GetStation(), "1");
    // The user stays although its key is absent, as the options do. Storage locations and the
    // level limit are cleared instead, so leaving out their keys is how they are removed.
    EXPECT_EQ(fConnection->GetUser(), "anna");
    EXPECT_TRUE(fConnection->GetOptions().Contains(TDBOption::dboManagementLogin));
    EXPECT_TRUE(fConnection->GetOptions().Contains(TDBOption::dboUseExternalIDs));
    EXPECT_EQ(fConnection->GetOverrideLocations()->GetCount(), 0);
    EXPECT_EQ(fConnection->GetConfig()->IndexOfName("LimitUserLevel"), -1);
}

// Writes a connection's settings to the store, looks at the file's bytes, loads the settings into
// a second connection and lets a login with them fail. The test needs the configuration object
// itself for its file, so it builds its own instance instead of taking the fixture's.
TEST(ConnectionPassword, IsKeptInTheStoreOnlyProtectedAndNeverLogged) {
    auto config = std::make_shared<TTestConfiguration>();
    auto instance = MakeTestInstance(config);
    auto connection = CreateObject<TTestDBConnection>(instance);
    connection->SetUser("anna");
    connection->SetPassword("s3cret-Pass");
    config->WriteSectionValues("database", "Database0", connection->GetConfig());
    config->Flush();
    const QByteArray file = ReadLogFile(config->ConfigFolder() + "/database.ini");
    // Shows that the section has reached the file. Without it, the two checks below would also
    // hold for an empty file.
    EXPECT_TRUE(file.contains("User=anna")) << file.constData();
    EXPECT_FALSE(file.contains("s3cret")) << file.constData();
    // A password that was merely Base64-encoded would pass the check above, so that form is looked
    // for as well.
    EXPECT_FALSE(file.contains(QByteArray("s3cret-Pass").toBase64())) << file.constData();

    auto reloaded = CreateObject<TTestDBConnection>(instance);
    reloaded->SetConfig(config->ReadSectionValues("database", "Database0"));
    EXPECT_EQ(reloaded->GetPassword(), "s3cret-Pass");

    // A failing login with it logs the caption and the reason only.
    reloaded->SetLogin(
        [](const QString&, const QString&) -> IDBBackendPtr { throw Exception("login refused"); });
    reloaded->SetActive(true);
    ASSERT_TRUE(WaitForLogLine(instance, "Error connecting to Database: login refused"));
    // Proves that the login really got the password; otherwise its absence from the log would say
    // nothing.
    EXPECT_EQ(reloaded->Logins().front(), "anna/s3cret-Pass");
    reloaded->SetActive(false);
    for (const QString& line : LogMessages(instance->GetLogger()))
        EXPECT_FALSE(line.contains("s3cret")) << qPrintable(line);
}

// Setting a new password drops the working connection and logs in again, while the station and the
// options take effect without a reconnect.
TEST_F(TConnectionTest, ANewLoginReconnectsAWorkingConnectionAndOtherSettingsDoNot) {
    fConnection->SetUser("anna");
    fConnection->SetPassword("old");
    fConnection->SetActive(true);
    ASSERT_TRUE(fMessages.WaitFor(1));
    fConnection->SetStation("1");
    fConnection->SetOptions(TDBOptions{TDBOption::dboUseExternalIDs});
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsConnected);

    fConnection->SetPassword("new");
    ASSERT_TRUE(WaitUntil([&] { return fConnection->Logins().size() == 2; }));
    // The two entries also prove the negative part: had the station or the options caused a
    // reconnect, "anna/old" would stand here twice.
    EXPECT_EQ(fConnection->Logins(), (std::vector<QString>{"anna/old", "anna/new"}));
    ASSERT_TRUE(WaitUntil([&] { return fMessages.Count() == 3; }));
    EXPECT_EQ(Messages(),
              (std::vector<QString>{"DATABASE_CONNECTED", "DATABASE_DISCONNECTED", "DATABASE_CONNECTED"}));
}

// One wake-up has to do all the work: find the link dead, announce the loss, log in again and
// announce the new connection.
TEST_F(TConnectionTest, ALinkFoundDeadIsAnnouncedAndReconnectedInTheSameCycle) {
    // Cycles only when woken: a reconnect left to a later cycle would not come.
    fConnection->SetConnectInterval(3600 * 1000);
    fConnection->SetActive(true);
    ASSERT_TRUE(fMessages.WaitFor(1));
    // The login that revives the backend is in place before the link is declared dead, since the
    // connect thread could notice the loss at once. If it left fAlive false, the new link would be
    // taken for lost at the next check.
    fConnection->SetLogin([this](const QString&, const QString&) -> IDBBackendPtr {
        fBackend->fAlive = true;
        return fBackend;
    });
    fBackend->fAlive = false;
    fConnection->WakeConnectThread();
    ASSERT_TRUE(fMessages.WaitFor(3));
    EXPECT_EQ(Messages(),
              (std::vector<QString>{"DATABASE_CONNECTED", "DATABASE_DISCONNECTED", "DATABASE_CONNECTED"}));
    EXPECT_EQ(fConnection->Logins().size(), 2u);
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsConnected);
    EXPECT_TRUE(WaitForLogLine(fInstance, "Lost connection to Database: connection lost"));
}

// The login given to ConnectWithLogin serves that one connect. It neither replaces the stored user
// nor is it remembered for a later reconnect, which goes back to "anna/stored".
TEST_F(TConnectionTest, ConnectWithLoginUsesTheGivenLoginOnceAndKeepsTheStoredOne) {
    fConnection->SetUser("anna");
    fConnection->SetPassword("stored");
    fConnection->ConnectWithLogin("boss", "given");
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsConnected);
    EXPECT_EQ(fConnection->GetUser(), "anna");
    EXPECT_EQ(Messages(), std::vector<QString>{"DATABASE_CONNECTED"});

    // The connect thread's reconnect takes the stored login, and gets a link that lives.
    fConnection->SetLogin([this](const QString&, const QString&) -> IDBBackendPtr {
        fBackend->fAlive = true;
        return fBackend;
    });
    fConnection->SetConnectInterval(3600 * 1000);
    fBackend->fAlive = false;
    fConnection->WakeConnectThread();
    ASSERT_TRUE(WaitUntil([&] { return fConnection->Logins().size() == 2; }));
    EXPECT_EQ(fConnection->Logins(), (std::vector<QString>{"boss/given", "anna/stored"}));

    fConnection->SetLogin(
        [](const QString&, const QString&) -> IDBBackendPtr { throw Exception("login refused"); });
    // A refused login is raised to the caller and also kept as the error message. The connection
    // ends disconnected instead of returning to the link it had before.
    EXPECT_EQ(ErrorOf([&] { fConnection->ConnectWithLogin("boss", "wrong"); }), "login refused");
    EXPECT_EQ(fConnection->GetErrorMessage(), "login refused");
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsDisconnected);
}

// The fixture's login hands out the same backend object each time, so the comparison of pointers
// cannot show a second login. The list of logins does: one entry comes from the connect, the other
// from GetBackend.
TEST_F(TConnectionTest, GetBackendMakesANewBackendOfTheStoredLogin) {
    fConnection->SetUser("anna");
    fConnection->SetPassword("stored");
    fConnection->SetActiveSync();
    EXPECT_EQ(fConnection->GetBackend(), fBackend);
    EXPECT_EQ(fConnection->Logins(), (std::vector<QString>{"anna/stored", "anna/stored"}));
}

// The unique ID ends in the configured database ID. GetConfigValue accepts JSON texts alone: the
// answer "23" in quotes gives 23, while null and the bare number 5 both give the caller's default.
TEST_F(TConnectionTest, TheIdentityIsTheDatabaseIDAndConfigValuesAreTextsOrTheDefault) {
    EXPECT_EQ(fConnection->GetUniqueID(), "OndalisDB:main");
    EXPECT_EQ(fConnection->GetCaption(), "Database");
    fBackend->Answer("GET /config/schemaversion", R"("23")");
    fBackend->Answer("GET /config/missing", "null");
    fBackend->Answer("GET /config/number", "5");
    fConnection->SetActiveSync();
    EXPECT_EQ(fConnection->GetConfigValue("schemaversion", "0"), "23");
    EXPECT_EQ(fConnection->GetConfigValue("missing", "default"), "default");
    EXPECT_EQ(fConnection->GetConfigValue("number", "default"), "default");
}

// ---- connecting off the callers' threads --------------------------------------------------------

// A TCP port on 127.0.0.1 that takes connections into its queue and never answers them.
class TSilentServer {
public:
    // The address is zeroed, so its port is 0 and the system picks a free one; getsockname then
    // reads back which. After listen the kernel completes incoming connections by itself, so a
    // client gets connected although nobody calls accept.
    TSilentServer() {
        fListener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(fListener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(fListener, 4) != 0 ||
            getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw Exception("cannot listen");
        fPort = ntohs(address.sin_port);
    }
    ~TSilentServer() { close(fListener); }
    // Takes the waiting connection and closes it: its reader sees the end.
    void HangUp() {
        // Blocks until a connection is waiting, so it must be called after a client has connected.
        // The test makes sure of that by waiting for the promise that Ask fulfils.
        const int accepted = accept(fListener, nullptr, nullptr);
        if (accepted >= 0)
            close(accepted);
    }
    // Connects and waits for the first byte of an answer; iConnected is told once the
    // connection stands.
    static void Ask(quint16 iPort, std::promise<void>& iConnected) {
        const int client = socket(AF_INET, SOCK_STREAM, 0);
        // Only a guard against a broken test hanging forever.
        const timeval guard{60, 0};
        // When the 60 seconds run out, recv returns -1 and Ask ends with "no answer", which the
        // test tells apart from "server hung up".
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(iPort);
        const bool connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        // Fulfilled after a failed connect too, so that the waiting test goes on and fails at its
        // checks instead of hanging. A promise takes one value, so each call of Ask needs a
        // promise of its own.
        iConnected.set_value();
        char answer = 0;
        const ssize_t received = connected ? recv(client, &answer, 1, 0) : -1;
        close(client);
        // Ask leaves by an exception in each case. A received count of 0 means the other side
        // closed the connection; -1 covers the timeout, a receive error and a connect that failed.
        throw Exception(received == 0 ? "server hung up" : "no answer");
    }
    quint16 Port() const { return fPort; }

private:
    int fListener = -1;
    quint16 fPort = 0;
};

// The connect thread is kept inside the login while the test's thread tries state, settings, list,
// data requests, dispatcher and GUI queue in turn. A call that waited for the connect would stall
// here, since the server hangs up only at the end.
TEST_F(TConnectionTest, AServerThatNeverAnswersHoldsUpNeitherTheGUINorTheDispatcherNorOtherCallers) {
    TSilentServer server;
    std::promise<void> connected;
    fConnection->SetLogin([&](const QString&, const QString&) -> IDBBackendPtr {
        TSilentServer::Ask(server.Port(), connected);
        return nullptr;
    });
    // Also keeps a second attempt from following the hang-up, which would call Ask again with the
    // promise already fulfilled and get a std::future_error.
    fConnection->SetConnectInterval(3600 * 1000);
    // The instance's list reads the connection at each of its changes, on the dispatcher.
    fInstance->GetDatabases()->Add(fConnection);
    fConnection->SetActive(true);
    connected.get_future().wait();

    // The connect thread now waits for the server. Everything else goes on:
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsConnecting);
    EXPECT_EQ(fConnection->GetCaption(), "Database");
    EXPECT_EQ(fConnection->GetConfig()->ReadString("DatabaseID", ""), "main");
    EXPECT_EQ(fInstance->GetDatabases()->FindByUniqueID("OndalisDB:main"), fConnection);
    EXPECT_EQ(ErrorOf([&] { Get("/items/1"); }), "Not connected.");
    EXPECT_EQ(ErrorOf([&] { fConnection->CreatePlaylistItem("1"); }), "Not connected.");
    // The reverse lookup answers null where the other data requests raise "Not connected."
    EXPECT_EQ(fConnection->ReverseLookup("/music/a.mp3"), nullptr);
    // the dispatcher, which has handled the list's change meanwhile,
    fConnection->SetCustomCaption("Studio A");
    EXPECT_TRUE(WaitForDelivery(fInstance));
    // and the GUI thread's queues.
    TMessageRecorder gui;
    TVCLMessageQueue guiQueue(fInstance, QStringLiteral("TGUIProbe"));
    guiQueue.SetOnMessage([&](const IBaseMessagePtr& m) { gui.Record(m); });
    fInstance->GetMessageDispatcher().PostMessage(guiQueue.GetHandle(), Msg("PROBE"));
    // The probe is handled by this thread's event loop, which does not run during a test, so the
    // condition turns it by hand each time it is asked.
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return gui.Count() == 1;
    }));
    // Asked once more at the end: the connect was still waiting, so the calls above did run during
    // it and not after it.
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsConnecting);

    server.HangUp();
    ASSERT_TRUE(WaitForLogLine(fInstance, "Error connecting to Studio A: server hung up"));
    // A server that hangs up is worth another attempt, so the connection goes on connecting until
    // it is switched off.
    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsConnecting);
    fConnection->SetActive(false);
    fInstance->GetDatabases()->Remove(fConnection);
}

TEST_F(TConnectionTest, WhileTheInformationLoadsOtherCallersAreRefusedAtOnce) {
    std::promise<void> loading;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Despite the name, nothing fails here: the function reports that the backend's next request
    // has begun and then holds it. The login is over by then, and the connect is loading its
    // information.
    fBackend->FailNext([&] {
        loading.set_value();
        released.wait();
    });
    fConnection->SetActive(true);
    loading.get_future().wait();

    EXPECT_EQ(fConnection->GetState(), TDatabaseState::dsConnecting);
    // Asks from a third thread, apart from the test's and the connect thread. The release comes
    // after this wait, so a request that queued behind the connect would never let the test
    // finish.
    std::async(std::launch::async, [&] {
        EXPECT_EQ(ErrorOf([&] { Get("/stations/"); }), "Not connected.");
    }).wait();
    release.set_value();
    ASSERT_TRUE(WaitUntil([&] { return fConnection->GetState() == TDatabaseState::dsConnected; }));
    // The request refused before now gets its answer, so the refusal left nothing behind.
    EXPECT_EQ(Get("/stations/")->AsArray()->GetCount(), 1);
}

} // namespace
