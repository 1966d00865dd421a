/*
 * Checks the playlist cache: hourly files written ahead from the database, and read in its place
 * when it cannot answer. The name test needs no database; the others use a real PostgreSQL server,
 * a temporary folder and a clock set by the test. Cache runs are held back by a flag on the
 * connection, so a test first stores its hours and prepares files, then raises the flag and waits
 * for files or log lines. The last test takes the server down in the middle of a simulated
 * playout.
 */
#include "DB/Access/DBPlaylistCache.h"
#include "DB/Access/LocalConnectionFixtures.h"
#include "DB/Actions/DatabasePlaylistAction.h"

#include "Classes/Lists/DatabaseList.h"
#include "Classes/PGTestServer.h"
#include "Playlist/AutomationControlFixtures.h"
#include "Playlist/Model/Playlist.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>

namespace {

TDateTime At(int iYear, int iMonth, int iDay, int iHour, int iMinute) {
    return EncodeDateTime(QDate(iYear, iMonth, iDay), QTime(iHour, iMinute));
}

// The PostgreSQL connection, as the playout runs it, in a test instance.
class TCachingPG : public TRecording<TDBConnectionProPG> {
    ONDALIS_OBJECT(TCachingPG, TDBConnectionProPG)
public:
    using TRecording<TDBConnectionProPG>::TRecording;
    using TBaseDatabase::SetConnectInterval;

    // Atomic because the test changes it while the connection is active and may be asking for it.
    std::atomic<bool> fPlayout{true};

protected:
    // The gate for cache runs: while it returns false, the fixture can store playlists without
    // files appearing meanwhile.
    bool PlaylistCacheRunModeAllowed() override { return fPlayout; }
};

TEST(DBPlaylistCacheNames, FileNamesAreWholeHoursAndOnlyValidOnesCount) {
    // The hour is cut off, not rounded: one millisecond before 15:00 still belongs to the file of
    // 14.
    EXPECT_EQ(TDBPlaylistCache::FileNameOf(
                  TDBPlaylistCache::HourOf(QDateTime(QDate(2026, 3, 2), QTime(14, 59, 59, 999)))),
              "2026-03-02-14.kxp");
    // Whole hours in steps: never the last millisecond of the hour before.
    QDateTime hour = TDBPlaylistCache::HourOf(QDateTime(QDate(2026, 3, 2), QTime(14, 20)));
    for (int i = 0; i < 24; ++i)
        hour = hour.addSecs(3600);
    // 24 steps of 3600 seconds from 14:00 lead to 14:00 on the next day. A start that kept a
    // fraction below the hour would give 13 here.
    EXPECT_EQ(TDBPlaylistCache::FileNameOf(hour), "2026-03-03-14.kxp");
    bool isCache = false;
    EXPECT_EQ(TDBPlaylistCache::HourOfFileName("2026-03-02-07.kxp", isCache),
              QDateTime(QDate(2026, 3, 2), QTime(7, 0)));
    EXPECT_TRUE(isCache);
    // Month 13 has the form of a cache name but gives no time. The flag and the validity of the
    // result are therefore separate answers: "notes.kxp" fails both.
    EXPECT_FALSE(TDBPlaylistCache::HourOfFileName("2026-13-02-07.kxp", isCache).isValid());
    EXPECT_TRUE(isCache);
    EXPECT_FALSE(TDBPlaylistCache::HourOfFileName("notes.kxp", isCache).isValid());
    EXPECT_FALSE(isCache);
}

// A PostgreSQL database on the test server with one storage, a connection to it that
// caches, and an instance whose clock the test sets.
class DBPlaylistCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ONDALIS_REQUIRE_PG_SERVER();
        ASSERT_TRUE(fDir.isValid());
        TPGTestServer& server = TPGTestServer::Shared();
        // The line number of the running test makes the name differ between the tests of this
        // fixture, so none finds another's data.
        fDatabase = server.CreateDatabase(
            QString("cache_%1").arg(::testing::UnitTest::GetInstance()->current_test_info()->line()));
        const ISQLConnectionPtr sql = CreateSQLConnection(server.ConnectionString(fDatabase));
        fDatabaseID = SetupDatabase(sql, TDBDialect::ddProPG);
        // The clock reads fNow at each call, so a test moves time just by assigning to it.
        fInstance->SetClock([this] { return fNow.load(); });
        fConnection = CreateObject<TCachingPG>(fInstance);
        fConnection->SetHost(QString("127.0.0.1:%1").arg(server.Port()));
        fConnection->SetDatabase(fDatabase);
        fConnection->SetUser("ondalis");
        fConnection->SetDatabaseID(fDatabaseID);
        // With the clock at 14:20, four hours mean the files of 14, 15, 16 and 17.
        fConnection->SetPlaylistCacheHours(4);
        fConnection->SetPlaylistCacheInterval(60);
        fConnection->SetConnectInterval(50);
        // Switched off before the connection becomes active, or a run could start before the test
        // has stored its hours.
        fConnection->fPlayout = false;
        fConnection->SetActiveSync();
        fCacheFolder = fDir.path() + "/PlaylistCache/" + fDatabaseID + "/1/";
    }
    void TearDown() override {
        // The log is printed while the instance still exists, since its logger holds the lines.
        if (HasFailure())
            for (const QString& line : LogMessages(fInstance->GetLogger()))
                std::cerr << "log: " << line.toStdString() << "\n";
        // The pointer is null when SetUp ended early, for example because its first assertion
        // failed.
        if (fConnection)
            fConnection->SetActive(false);
        fConnection.reset();
        ReleaseInstance(fInstance);
    }
    // Stores a playlist of one new item titled iTitle for the hour.
    void StoreHour(TDateTime iSlot, const QString& iTitle) {
        auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetDuration(600);
        // The playlist takes the item returned by the save, not the local one, because that is the
        // form the database knows.
        const IPlaylistItemPtr stored = fConnection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, "");
        const auto playlist = CreateObject<TPlaylist>(fInstance);
        playlist->Add(stored);
        fConnection->SavePlaylist(iSlot, 0, playlist);
    }
    void Touch(const QString& iName) {
        // A test may place files before any cache run has created the folder.
        QDir().mkpath(fCacheFolder);
        QFile file(fCacheFolder + iName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Playlist/>");
    }
    QStringList CacheFiles() { return QDir(fCacheFolder).entryList(QDir::Files, QDir::Name); }
    QString FirstTitleOfFile(const QString& iName) {
        const auto playlist = CreateObject<TPlaylist>(fInstance);
        playlist->LoadFromXMLFile(fCacheFolder + iName);
        // The marker text tells a file without items apart from one whose first item has some
        // title.
        return playlist->GetCount() > 0 ? playlist->GetItem(0)->GetTitle() : QString("<empty>");
    }

    QTemporaryDir fDir;
    QString fDatabase;
    QString fDatabaseID;
    QString fCacheFolder;
    std::atomic<TDateTime> fNow{At(2026, 3, 2, 14, 20)};
    // The initializer uses fDir, so fDir must stay declared above it: members are initialized in
    // the order of their declaration.
    std::shared_ptr<TInstanceData> fInstance = MakeDBItemInstance(fDir.path());
    std::shared_ptr<TCachingPG> fConnection;
};

TEST_F(DBPlaylistCacheTest, ARunWritesTheComingHoursAndDeletesThePastOnes) {
    // From 14:00 today, 24 hours end with 13:00 tomorrow. The playlist stored for 14:00 tomorrow
    // is the first one outside and must not get a file.
    fConnection->SetPlaylistCacheHours(24);
    StoreHour(At(2026, 3, 2, 14, 0), "fourteen today");
    StoreHour(At(2026, 3, 3, 13, 0), "thirteen tomorrow");
    StoreHour(At(2026, 3, 3, 14, 0), "beyond");
    // Two past hours that must go, the current hour with old content that must be overwritten, a
    // cache name with an impossible month, and a file that is no cache file at all.
    for (const char* name :
         {"2026-03-02-13.kxp", "2026-03-01-22.kxp", "2026-03-02-14.kxp", "2026-13-01-10.kxp", "notes.kxp"})
        Touch(name);
    // Raised only now, so the run finds the stored hours and the prepared files complete.
    fConnection->fPlayout = true;
    // The run ends with the deletions; the damaged name is its last word.
    ASSERT_TRUE(WaitForLogLine(fInstance, "Error deleting playlist cache file " + fCacheFolder +
                                              "2026-13-01-10.kxp: Invalid date in file name"));

    // These two survive: one has no usable date, the other is not the cache's to delete. Together
    // with 10 hours of today and 14 of tomorrow they make 26 files.
    QStringList expected{"2026-13-01-10.kxp", "notes.kxp"};
    for (int h = 14; h < 24; ++h)
        expected << QString("2026-03-02-%1.kxp").arg(h, 2, 10, QChar('0'));
    for (int h = 0; h < 14; ++h)
        expected << QString("2026-03-03-%1.kxp").arg(h, 2, 10, QChar('0'));
    expected.sort();
    EXPECT_EQ(CacheFiles(), expected);
    EXPECT_EQ(FirstTitleOfFile("2026-03-02-14.kxp"), "fourteen today");
    EXPECT_EQ(FirstTitleOfFile("2026-03-03-13.kxp"), "thirteen tomorrow");
    // Nothing was stored for this hour, yet it has a file. An hour without a playlist is cached as
    // an empty one.
    EXPECT_EQ(FirstTitleOfFile("2026-03-02-15.kxp"), "<empty>");
    EXPECT_TRUE(
        WaitForLogLine(fInstance, "Deleting playlist cache file " + fCacheFolder + "2026-03-02-13.kxp"));
}

TEST_F(DBPlaylistCacheTest, AFailingDatabaseAnswersFromTheCacheFileWithAWarning) {
    StoreHour(At(2026, 3, 2, 14, 0), "cached");
    fConnection->fPlayout = true;
    // Four files are the full set for the configured four hours, 14 to 17.
    ASSERT_TRUE(WaitUntil([&] { return CacheFiles().size() == 4; }));
    ASSERT_TRUE(WaitForLogLine(fInstance, "Caching playlists for " + fConnection->GetCaption()));
    fConnection->SetActive(false);

    // 14:30 is answered from the file of 14: the request time is reduced to its hour.
    const IPlaylistPtr fromFile = fConnection->GetPlaylist(At(2026, 3, 2, 14, 30), 0);
    ASSERT_EQ(fromFile->GetCount(), 1);
    EXPECT_EQ(fromFile->GetItem(0)->GetTitle(), "cached");
    EXPECT_TRUE(WaitForLogLine(fInstance, "Using playlist cache file " + fCacheFolder + "2026-03-02-14.kxp"));
    // The hour has no file: the database's own error.
    try {
        // 20:00 lies behind the last cached hour, 17.
        fConnection->GetPlaylist(At(2026, 3, 2, 20, 0), 0);
        ADD_FAILURE() << "answered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Not connected.");
    }
}

// An automation run whose hourly event appends the hour's playlist from the database: the
// server goes down after the first hour and comes back before the fourth.
TEST_F(DBPlaylistCacheTest, PlayoutGoesOnFromTheCacheWhileTheServerIsDownAndPicksTheDatabaseUpAgain) {
    // Set before the run is allowed, so that the cached hours are 10 to 13 instead of those from
    // 14 on.
    fNow = At(2026, 3, 2, 10, 5);
    for (int h = 10; h < 14; ++h)
        StoreHour(At(2026, 3, 2, h, 0), QString("hour %1").arg(h));
    fConnection->fPlayout = true;
    ASSERT_TRUE(WaitUntil([&] { return CacheFiles().size() == 4; }));
    // A file can be listed before its content is complete, so the count alone is not enough. This
    // waits until the last of the four can be read with its title.
    ASSERT_TRUE(WaitUntil([&] { return FirstTitleOfFile("2026-03-02-13.kxp") == "hour 13"; }));
    // A change made after the cache run: only the database knows it.
    StoreHour(At(2026, 3, 2, 13, 0), "hour 13 as changed");

    fInstance->GetFactory().RegisterClass<IAction>(TDatabaseAppendPlaylistAction::ClassType().CreateAdapter(),
                                                   0);
    // In the instance's list, where the actions find it, and switched on again there.
    fInstance->GetDatabases()->Add(fConnection);
    TAutomationScene scene{fInstance};
    // A guard: the deleter of a shared pointer runs even for a null pointer, so the cleanup also
    // happens when an ASSERT leaves the test early. It is declared after the scene and thus runs
    // before the scene is destroyed.
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        fInstance->GetDatabases()->Remove(fConnection);
        fInstance->Finalize();
        scene.Release();
    });
    fConnection->SetActiveSync();
    const auto hourEvent = [&](int iHour) {
        // The clock moves first, because the action is executed for whatever hour the instance
        // takes as now.
        fNow = At(2026, 3, 2, iHour, 0);
        auto action = MakeAction<IDatabasePlaylistAction>(fInstance, "DatabaseAppendPlaylist");
        // The action gets only an ID and finds the connection through the instance's database
        // list.
        action->SetDatabaseID(fConnection->GetUniqueID());
        action->Execute(0, 0);
    };

    hourEvent(10);
    TPGTestServer& server = TPGTestServer::Shared();
    ASSERT_TRUE(server.Stop());
    hourEvent(11);
    hourEvent(12);
    EXPECT_TRUE(WaitForLogLine(fInstance, "Using playlist cache file " + fCacheFolder + "2026-03-02-11.kxp"));
    EXPECT_TRUE(WaitForLogLine(fInstance, "Using playlist cache file " + fCacheFolder + "2026-03-02-12.kxp"));
    ASSERT_TRUE(server.Start());
    // Nothing in the test reconnects: the connection has to come back by itself once the server
    // answers. Without this wait hour 13 could still be taken from the file.
    ASSERT_TRUE(WaitUntil([&] { return fConnection->GetState() == TDatabaseState::dsConnected; },
                          std::chrono::seconds(60)));
    hourEvent(13);

    // The last title decides: the cache file of 13 holds "hour 13", so the changed one can only
    // come from the database.
    EXPECT_EQ(scene.Control(0).Titles(),
              (QStringList{"hour 10", "hour 11", "hour 12", "hour 13 as changed"}));
    // The reverse check: the hours with a running server must not have touched their files.
    for (const QString& line : LogMessages(fInstance->GetLogger()))
        EXPECT_FALSE(line.startsWith("Using") && (line.endsWith("-10.kxp") || line.endsWith("-13.kxp")))
            << line.toStdString();
}

} // namespace
