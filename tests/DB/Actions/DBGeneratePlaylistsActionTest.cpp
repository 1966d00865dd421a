/*
 * Runs the playlist generating action against a scripted backend with a fixed clock and checks
 * which hours it stores, which requests it sends and what it logs. The fixture replaces the
 * connection of its base class with a recording one, scripts the templates, assignments and hour
 * paths, and hands the action that connection's ID. A test then adjusts the action or single
 * answers, calls Run, and compares the recorded slots, requests and log lines. These records grow
 * over the whole test, so a test with several runs clears them or remembers where the next run
 * starts.
 */
#include "DB/Actions/DBGeneratePlaylistsAction.h"
#include "DB/Access/DatabasePlaylist.h"
#include "DB/Generation/GeneratorFixtures.h"

#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/TestInstance.h"
#include "Classes/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The scripted connection that also keeps the exact slot and the fingerprint of every hour
// it is asked to save, and whether saving left the caller's hour as it was.
class TSlotConnection : public TItemDBConnection {
    ONDALIS_OBJECT(TSlotConnection, TItemDBConnection)
public:
    using TItemDBConnection::TItemDBConnection;
    // The hash is taken before the inherited save and compared after it, so a save that alters the
    // caller's playlist turns fUntouched false for good. A save that throws leaves no slot behind,
    // so fSlots lists completed saves in their order.
    void SavePlaylist(TDateTime iSlot, int iSubPlaylist, const IPlaylistPtr& iPlaylist) override {
        const QString before = PlaylistContentHash(iPlaylist);
        TItemDBConnection::SavePlaylist(iSlot, iSubPlaylist, iPlaylist);
        fSlots.push_back(iSlot);
        fHashes << before;
        fUntouched = fUntouched && PlaylistContentHash(iPlaylist) == before;
    }
    // Kept as raw TDateTime values, not as text, so that a test can compare a slot with an exact
    // midnight.
    std::vector<TDateTime> fSlots;
    QStringList fHashes;
    bool fUntouched = true;
};

// In this format mm is the month and nn the minutes.
QString HourText(TDateTime iSlot) {
    return FormatDateTime("yyyy-mm-dd hh:nn", iSlot);
}

// Monday 2 March 2026 and the days after it: two jingles per hour from folder 5, hour
// template 1 assigned to every hour but Monday 12:00, music template 9 to every hour.
class DBGeneratePlaylistsActionTest : public GeneratorTest {
protected:
    // The connection must have its backend, ID and station before it becomes active, and the
    // answers must be scripted before a test runs the action.
    void SetUp() override {
        GeneratorTest::SetUp();
        DisconnectItemDB(fDB);
        fConnection = CreateObject<TSlotConnection>(fInstance);
        fConnection->fLoginBackend = fBackend;
        fConnection->SetDatabaseID(QStringLiteral("main"));
        fConnection->SetStation(QStringLiteral("1"));
        fConnection->SetCustomCaption(QStringLiteral("Studio DB"));
        // The list takes over the connections it is given: it connects them itself.
        fInstance->GetDatabases()->Add(fConnection);
        fConnection->SetActiveSync();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so it
        // has to cope with an fLog that was not created yet.
        ASSERT_EQ(fConnection->GetState(), TDatabaseState::dsConnected)
            << fConnection->GetErrorMessage().toStdString();
        // The inherited fDB has to name the new connection too, or the fixture and the base class
        // would work on different ones.
        fDB = fConnection;

        AddItems("5", "J", 12, 10, TPlaylistItemType::pitJingle);
        const auto first = NewTemplateItem<TRandomDBTemplateItem>();
        first->SetFolder("5");
        const auto second = NewTemplateItem<TRandomDBTemplateItem>();
        second->SetFolder("5");
        PutTemplate("1", {first, second});
        PutMusicTemplate("9", CreateObject<TDBMusicTemplate>(fInstance));
        fBackend->Answer("GET /hourtemplates/", R"([{"_id":"1","Name":"Jingles"}])");
        fBackend->Answer("GET /musictemplates/", R"([{"_id":"9","Name":"Pop"}])");
        QStringList hours, music;
        // Day 1 is Monday. The loops give 7 * 24 = 168 music entries but 167 hour template
        // entries, because day 1, hour 12 is left out of the latter.
        for (int day = 1; day <= 7; ++day)
            for (int hour = 0; hour < 24; ++hour) {
                if (day != 1 || hour != 12)
                    hours << QStringLiteral(R"({"Day":%1,"Hour":%2,"Template":"1"})").arg(day).arg(hour);
                music << QStringLiteral(R"({"Day":%1,"Hour":%2,"Template":"9"})").arg(day).arg(hour);
            }
        for (int sub = 0; sub < 3; ++sub) {
            fBackend->Answer(QStringLiteral("GET /hourtemplateassignments/%1").arg(sub),
                             "[" + hours.join(',') + "]");
            fBackend->Answer(QStringLiteral("GET /musictemplateassignments/%1").arg(sub),
                             "[" + music.join(',') + "]");
            // The days 2 to 4 March cover the longest run on these dates: 40 hours from the 2nd at
            // 13:00 end with the hour of 04:00 on the 4th.
            for (int day = 2; day <= 4; ++day)
                for (int hour = 0; hour < 24; ++hour) {
                    // Day and hour are padded to two digits, the sub-playlist is not: day 2, hour
                    // 9, sub-playlist 0 gives /playlists/2026/03/02/09/0.
                    const QString path = QStringLiteral("/playlists/2026/03/%1/%2/%3")
                                             .arg(day, 2, 10, QLatin1Char('0'))
                                             .arg(hour, 2, 10, QLatin1Char('0'))
                                             .arg(sub);
                    fBackend->Answer("PUT " + path, "null");
                    // A count of 0 marks the hour as empty, so a run without overwrite generates
                    // it. A test that answers the same request again replaces this answer for its
                    // hour.
                    fBackend->Answer("GET " + path + "/count", "0");
                }
        }
        fAction = CreateObject<TDBGeneratePlaylistsAction>(fInstance);
        fAction->SetDatabaseID(fConnection->GetUniqueID());
        fLog = std::make_unique<TLogWatcher>(fInstance);
    }
    void TearDown() override {
        // The watcher goes first, then the list's reference to the connection and the fixture's
        // own, all before the base class takes down the instance they were made with.
        fLog.reset();
        fInstance->GetDatabases()->Clear();
        fConnection.reset();
        GeneratorTest::TearDown();
    }
    void Run(TDateTime iNow) {
        // The clock is captured by value and stands still, so the hours of a run depend on iNow
        // alone, however long the run takes.
        fInstance->SetClock([iNow] { return iNow; });
        fAction->Execute(-1, 0);
    }
    // "METHOD path" of the requests after the connect, without the generator's own reads.
    QStringList ActionRequests() {
        // "templates/" matches the requests for hour and music templates, but not
        // "hourtemplateassignments/", which is why assignments have their own test. The list
        // covers the whole life of the backend, not just the last run.
        QStringList result;
        for (const TRecordedRequest& request : fBackend->Requests())
            if (request.URL.startsWith("/playlists/") || request.URL.contains("templates/") ||
                request.URL.contains("assignments/"))
                result << request.Method + " " + request.URL;
        return result;
    }
    // Lists the hours in the order they were saved, over all runs since fSlots was last cleared.
    QStringList Saved() {
        QStringList result;
        for (const TDateTime slot : fConnection->fSlots)
            result << HourText(slot);
        return result;
    }
    // A log line carries its category as a number in field 0 and its text in field 1.
    QStringList LogTexts(TLogCategory iCategory) {
        QStringList result;
        for (const IBaseMessagePtr& line : fLog->SettledLines())
            if (line->GetData(0).toInt() == int(iCategory))
                result << line->GetData(1).toString();
        return result;
    }

    std::shared_ptr<TSlotConnection> fConnection;
    std::shared_ptr<TDBGeneratePlaylistsAction> fAction;
    std::unique_ptr<TLogWatcher> fLog;
};

TDateTime March(int iDay, int iHour, int iMinute) {
    return EncodeDateTime(QDate(2026, 3, iDay), QTime(iHour, iMinute));
}

// From 10:20 the three hours are 11:00, 12:00 and 13:00. The stored 12:00 is skipped but still
// uses up one of the three, so 14:00 is not made in its place.
TEST_F(DBGeneratePlaylistsActionTest, ThreeHoursAheadAreTheNextThreeAndStoredHoursAreKept) {
    EXPECT_EQ(fAction->GetHours(), 1);
    fAction->SetHours(3);
    fBackend->Answer("GET /playlists/2026/03/02/12/0/count", "4");
    Run(March(2, 10, 20));
    EXPECT_EQ(Saved(), (QStringList{"2026-03-02 11:00", "2026-03-02 13:00"}));
    // The order matters here: lists and assignments are read once before the first hour, and
    // template 1 is fetched for 11:00 and reused for 13:00. At 12:00 the count is asked and
    // nothing is put.
    EXPECT_EQ(ActionRequests(),
              (QStringList{"GET /hourtemplates/", "GET /musictemplates/", "GET /hourtemplateassignments/0",
                           "GET /musictemplateassignments/0", "GET /playlists/2026/03/02/11/0/count",
                           "GET /hourtemplates/1", "PUT /playlists/2026/03/02/11/0",
                           "GET /playlists/2026/03/02/12/0/count", "GET /playlists/2026/03/02/13/0/count",
                           "PUT /playlists/2026/03/02/13/0"}));
    // Hour 12:00 has no hour template either, yet the log must say that it already exists: the
    // count decides before the template does.
    const QStringList info = LogTexts(TLogCategory::lcInfo);
    // The expected hour goes through the same format as the log text, so the test does not spell
    // out a date format that depends on the locale.
    const auto text = [](int iHour) { return FormatDateTime("ddddd t", March(2, iHour, 0)); };
    EXPECT_TRUE(info.contains("Studio DB: Initializing Mini Scheduler")) << info.join('\n').toStdString();
    EXPECT_TRUE(
        info.contains(QStringLiteral("Studio DB: Playlist for %1 already exists, skipping").arg(text(12))))
        << info.join('\n').toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Studio DB: Generating playlist for %1 with hour template "
                                             "\"Jingles\", music template \"Pop\"")
                                  .arg(text(11))))
        << info.join('\n').toStdString();
    // Each saved hour holds the two jingles.
    for (const TRecordedRequest& request : fBackend->Requests())
        if (request.Method == "PUT") {
            // The uploaded document is read back by the playlist's own loader, which also shows
            // that what was sent can be loaded again.
            const auto hour = CreateObject<TPlaylist>(fInstance);
            hour->Load(request.UploadDocument);
            EXPECT_EQ(Titles(hour).size(), 2) << request.UploadDocument->AsJSon(false, false).toStdString();
        }
    EXPECT_TRUE(fConnection->fUntouched);
}

// At 10:20 the hours are 11:00 to 13:00, or 10:00 to 12:00 with the current one included. Monday
// 12:00 lies in both ranges and has no hour template, so two of three hours are saved in each
// case.
TEST_F(DBGeneratePlaylistsActionTest, TheFirstHourTheCurrentOneOverwriteAndUnassignedHours) {
    const struct {
        const char* Name;
        bool IncludeCurrent, Overwrite;
        QStringList Saved;
        int CountRequests;
    } cases[] = {
        {"next hour on", false, false, {"2026-03-02 11:00", "2026-03-02 13:00"}, 3},
        {"current hour on", true, false, {"2026-03-02 10:00", "2026-03-02 11:00"}, 3},
        {"overwriting asks for no counts", true, true, {"2026-03-02 10:00", "2026-03-02 11:00"}, 0},
    };
    fAction->SetHours(3);
    for (const auto& c : cases) {
        fConnection->fSlots.clear();
        // The backend keeps the requests of earlier cases, so counting starts at this index. Its
        // scripted counts stay 0 after a save, which lets the second case make 11:00 again without
        // overwrite.
        const auto before = fBackend->Requests().size();
        fAction->SetIncludeCurrent(c.IncludeCurrent);
        fAction->SetOverwrite(c.Overwrite);
        Run(March(2, 10, 20));
        EXPECT_EQ(Saved(), c.Saved) << c.Name;
        int counts = 0;
        const std::vector<TRecordedRequest> requests = fBackend->Requests();
        for (std::size_t i = before; i < requests.size(); ++i)
            counts += requests[i].URL.endsWith("/count") ? 1 : 0;
        EXPECT_EQ(counts, c.CountRequests) << c.Name;
    }
    // The hour without hour template was asked for its count and counted as one of the three,
    // each time.
    const QStringList info = LogTexts(TLogCategory::lcInfo);
    EXPECT_EQ(info.count(QStringLiteral("Studio DB: No hour template set for %1, skipping")
                             .arg(FormatDateTime("ddddd t", March(2, 12, 0)))),
              3);
}

TEST_F(DBGeneratePlaylistsActionTest, ARunOverMidnightLandsOnMidnightExactly) {
    fAction->SetHours(40);
    fAction->SetOverwrite(true);
    // The first hour is 13:00, just past the one Monday hour without a template, so 40 hours must
    // give 40 saved slots.
    Run(March(2, 12, 59));
    // Must be fatal, because the checks below index up to slot 39.
    ASSERT_EQ(fConnection->fSlots.size(), 40u);
    // A TDateTime counts days, so one hour is 1.0 / 24. The tolerance of 1e-9 days is less than a
    // tenth of a millisecond.
    for (std::size_t i = 0; i < fConnection->fSlots.size(); ++i)
        EXPECT_NEAR(fConnection->fSlots[i], March(2, 13, 0) + double(i) / 24, 1e-9) << i;
    // Slot 11 is 13 + 11 = 24 hours into the 2nd, slot 35 is 13 + 35 = 48. Equality is exact here
    // because a sum of 1/24 steps that ends a hair below midnight would fall on the day before.
    EXPECT_EQ(fConnection->fSlots[11], March(3, 0, 0));
    EXPECT_EQ(fConnection->fSlots[35], March(4, 0, 0));
    EXPECT_EQ(HourText(fConnection->fSlots[39]), "2026-03-04 04:00");
    // Saving left every hour's fingerprint as it was made.
    EXPECT_EQ(fConnection->fHashes.size(), 40);
    EXPECT_TRUE(fConnection->fUntouched);
}

TEST_F(DBGeneratePlaylistsActionTest, TheChangeoverNightsOfDaylightSavingMakeEachHourOfTheDayOnce) {
    TTimeZoneScope zone("Europe/Berlin");
    // 29 March 2026 puts the clocks from 02:00 to 03:00, 25 October 2026 from 03:00 back to
    // 02:00. The database keeps its hours by the wall clock: each day has its 24.
    for (const QDate day : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        QStringList expected;
        // The list includes 02:00 on 29 March, which no clock in this zone shows, and has 02:00 on
        // 25 October once although the clock shows it twice.
        for (int hour = 0; hour < 24; ++hour) {
            const QString path = QStringLiteral("/playlists/%1/%2/0")
                                     .arg(day.toString("yyyy/MM/dd"))
                                     .arg(hour, 2, 10, QLatin1Char('0'));
            // SetUp scripts paths for early March only, so these days need their own answers.
            fBackend->Answer("PUT " + path, "null");
            fBackend->Answer("GET " + path + "/count", "0");
            expected << day.toString("yyyy-MM-dd ") +
                            QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
        }
        fConnection->fSlots.clear();
        fAction->SetHours(24);
        // From 23:30 on the evening before, the next hour is 00:00 of the day under test, and 24
        // hours end with 23:00.
        Run(EncodeDateTime(day.addDays(-1), QTime(23, 30)));
        EXPECT_EQ(Saved(), expected);
    }
}

TEST_F(DBGeneratePlaylistsActionTest, TheSubPlaylistIsHeldToThoseTheDatabaseHas) {
    // Two sub-playlists make 0 and 1 the valid indexes: 5 is held to 1 and -3 to 0.
    fBackend->Answer("GET /subplaylists/", R"([{"Name":"Main","TargetDuration":3600},)"
                                           R"({"Name":"Night","TargetDuration":1800}])");
    const struct {
        int SubPlaylist;
        const char* Put;
    } cases[] = {{5, "PUT /playlists/2026/03/02/11/1"}, {-3, "PUT /playlists/2026/03/02/11/0"}};
    for (const auto& c : cases) {
        const auto before = fBackend->Requests().size();
        fAction->SetSubPlaylist(c.SubPlaylist);
        // The number of hours is left at its default of 1, so each run must send exactly one PUT.
        Run(March(2, 10, 20));
        QStringList puts;
        const std::vector<TRecordedRequest> requests = fBackend->Requests();
        for (std::size_t i = before; i < requests.size(); ++i)
            if (requests[i].Method == "PUT")
                puts << requests[i].Method + " " + requests[i].URL;
        EXPECT_EQ(puts, QStringList{c.Put}) << c.SubPlaylist;
    }
}

TEST_F(DBGeneratePlaylistsActionTest, NoHoursSendNothingAndFailuresEndTheRun) {
    const auto before = fBackend->Requests().size();
    fAction->SetHours(0);
    Run(March(2, 10, 20));
    // With zero hours not even the template lists are requested.
    EXPECT_EQ(fBackend->Requests().size(), before);

    fAction->SetHours(3);
    // An answer that is no count must not pass for an empty hour.
    fBackend->Answer("GET /playlists/2026/03/02/13/0/count", R"("many")");
    try {
        Run(March(2, 10, 20));
        ADD_FAILURE() << "ran on";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid answer to GET /playlists/2026/03/02/13/0/count");
    }
    EXPECT_EQ(Saved(), QStringList{"2026-03-02 11:00"}) << "the hours before stay saved";

    // An ID that is not in the database list must end the run with an exception, not with a run
    // that does nothing.
    fAction->SetDatabaseID("OndalisDB:gone");
    try {
        Run(March(2, 10, 20));
        ADD_FAILURE() << "ran on";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown database: OndalisDB:gone");
    }
}

// Of the two hours, 12:00 has no template, so 11:00 is the one playlist made. Its second position
// finds no item and counts as one error, but the hour is saved all the same.
TEST_F(DBGeneratePlaylistsActionTest, ErrorsAndUnderrunsAreCountedOverTheRun) {
    // The second position draws from a folder that has nothing.
    AddFolder("8");
    const auto first = NewTemplateItem<TRandomDBTemplateItem>();
    first->SetFolder("5");
    const auto empty = NewTemplateItem<TRandomDBTemplateItem>();
    empty->SetFolder("8");
    // Replaces the template from SetUp under the same ID, so the assignments stay as they are.
    PutTemplate("1", {first, empty});
    fAction->SetHours(2);
    Run(March(2, 10, 20));
    EXPECT_EQ(Saved(), (QStringList{"2026-03-02 11:00"}));
    const QStringList warnings = LogTexts(TLogCategory::lcWarning);
    EXPECT_EQ(warnings.count("Playlist has 1 errors"), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.contains(
        "1 generated playlists had errors or underruns (total errors: 1, total underruns: 0"))
        << warnings.join('\n').toStdString();
}

} // namespace
