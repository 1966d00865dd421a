// The hour playlists of the databases in the browser panel: the database selector, stepping
// through the hours and the errors of a database.

#include "GUI/Browsers/DatabaseBrowserFixtures.h"

#include "Classes/Routines/DateTime.h"
#include "Classes/TimeZoneScope.h"
#include "GUI/Browsers/DatabasePlaylistBrowserForm.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QToolButton>

#include <atomic>
#include <future>
#include <thread>

namespace {

class DatabasePlaylistBrowserFormTest : public TDatabaseBrowserFixture {
protected:
    ~DatabasePlaylistBrowserFormTest() override { fBrowser.reset(); }
    TDatabasePlaylistBrowserForm& MakeBrowser() {
        fBrowser.reset(CreateInstanceForm<TDatabasePlaylistBrowserForm>(nullptr, fInstance, QString()));
        fBrowser->resize(400, 500);
        fBrowser->show();
        return *fBrowser;
    }
    // The hour is asked for on the browser's thread; its answer is shown by the event loop.
    static bool Loaded(TDatabasePlaylistBrowserForm& iBrowser) {
        return ProcessEventsUntil([&] { return !iBrowser.IsLoading(); });
    }
    std::shared_ptr<TStagedDatabase> AddStaged(const QString& iCaption, const QStringList& iSubPlaylists,
                                               bool iEnabled = true) {
        auto database = CreateObject<TStagedDatabase>(fInstance);
        database->fCaption = iCaption;
        database->fSubPlaylists = iSubPlaylists;
        database->SetEnabled(iEnabled);
        fInstance->GetDatabases()->Add(database);
        return database;
    }
    static QStringList Entries(const QComboBox& iBox) {
        QStringList entries;
        for (int i = 0; i < iBox.count(); ++i)
            entries << iBox.itemText(i) + "/" + iBox.itemData(i).toString();
        return entries;
    }

    std::unique_ptr<TDatabasePlaylistBrowserForm> fBrowser;
};

TEST_F(DatabasePlaylistBrowserFormTest, TheStoredHourOfTheDatabaseIsShownAndTheHoursStepAcrossMidnight) {
    MakeDatabase();
    const QDateTime slot(QDate(2026, 3, 14), QTime(23, 0));
    const IPlaylistPtr stored = CreateObject<TPlaylist>(fInstance);
    stored->Add(fConnection->CreatePlaylistItem(AddItem("Late Show", QString())));
    stored->Add(fConnection->CreatePlaylistItem(AddItem("Night Jingle", QString())));
    fConnection->SavePlaylist(EncodeDateTime(slot.date(), slot.time()), 0, stored);

    TDatabasePlaylistBrowserForm& browser = MakeBrowser();
    // The current hour comes first, a whole hour.
    EXPECT_EQ(browser.GetPlaylistSlot().time().minute(), 0);
    EXPECT_EQ(browser.GetPlaylistSlot().date(), QDate::currentDate());
    EXPECT_FALSE(browser.cbDatabaseID->isVisible()) << "one database with one playlist needs no choice";
    EXPECT_EQ(browser.cbPlaylistHour->count(), 24);

    browser.LoadSlot(slot);
    ASSERT_TRUE(Loaded(browser));
    EXPECT_EQ(Titles(browser.GetPlaylist()), (QStringList{"Late Show", "Night Jingle"}));
    EXPECT_FALSE(browser.lblErrorMessage->isVisibleTo(&browser));

    // Next from 23:00 is 00:00 of the next day, Previous goes back; hour by hour the slots
    // stay whole hours.
    struct TStep {
        QToolButton* Button;
        QDateTime Expected;
    };
    const TStep steps[] = {{browser.btnNext, QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
                           {browser.btnNext, QDateTime(QDate(2026, 3, 15), QTime(1, 0))},
                           {browser.btnPrevious, QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
                           {browser.btnPrevious, QDateTime(QDate(2026, 3, 14), QTime(23, 0))}};
    for (const TStep& step : steps) {
        step.Button->click();
        EXPECT_EQ(browser.GetPlaylistSlot(), step.Expected) << step.Expected.toString().toStdString();
        EXPECT_EQ(browser.dtpPlaylistDate->date(), step.Expected.date());
        EXPECT_EQ(browser.cbPlaylistHour->currentIndex(), step.Expected.time().hour());
    }
    ASSERT_TRUE(Loaded(browser));
    EXPECT_EQ(Titles(browser.GetPlaylist()).size(), 2);
    // Twenty-four steps forward land on the same hour of the next day.
    for (int i = 0; i < 24; ++i)
        browser.Next();
    EXPECT_EQ(browser.GetPlaylistSlot(), QDateTime(QDate(2026, 3, 15), QTime(23, 0)));
    ASSERT_TRUE(Loaded(browser));
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 0);

    // The date picker and the hour list choose the hour as well; Refresh loads it again.
    browser.dtpPlaylistDate->setDate(QDate(2026, 3, 14));
    EXPECT_EQ(browser.GetPlaylistSlot(), slot);
    ASSERT_TRUE(Loaded(browser));
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 2);
    browser.GetPlaylist()->Clear();
    browser.Reload();
    ASSERT_TRUE(Loaded(browser));
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 2);

    // The playlist's items are taken like those of any playlist browser, and copied whole.
    ASSERT_TRUE(ProcessEventsUntil([&] { return browser.GetTreeView()->model()->rowCount({}) == 2; }));
    browser.GetTreeView()->setCurrentIndex(browser.GetTreeView()->model()->index(1, 0));
    browser.GetTreeView()->selectionModel()->select(browser.GetTreeView()->currentIndex(),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    EXPECT_EQ(Titles(browser.GetSelection()), QStringList{"Night Jingle"});
    browser.miCopy->trigger();
    EXPECT_TRUE(ClipboardGetUnicodeText(cfUnicodeText).contains("Late Show"));
    // Without a playback engine, load and append leave everything as it was.
    browser.miLoad->trigger();
    browser.miAppend->trigger();
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 2);
    EXPECT_FALSE(browser.miMerge->isVisible());
    EXPECT_FALSE(browser.miInsert->isVisible());
}

TEST_F(DatabasePlaylistBrowserFormTest, TheChangeoverNightsOfDaylightSavingShowEachHourOfTheClockOnce) {
    TTimeZoneScope zone("Europe/Berlin");
    MakeDatabase();
    TDatabasePlaylistBrowserForm& browser = MakeBrowser();
    // The clocks go from 02:00 to 03:00 on 29 March 2026 and back from 03:00 to 02:00 on
    // 25 October; the database keeps an hour 02:00 on both days, as on every other.
    for (const QDate day : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const IPlaylistPtr stored = CreateObject<TPlaylist>(fInstance);
        stored->Add(fConnection->CreatePlaylistItem(AddItem("Night Show " + day.toString(Qt::ISODate), {})));
        fConnection->SavePlaylist(EncodeDateTime(day, QTime(2, 0)), 0, stored);

        browser.LoadSlot(QDateTime(day, QTime(0, 0)));
        QList<int> hours;
        for (int i = 0; i < 4; ++i) {
            browser.btnNext->click();
            hours << browser.cbPlaylistHour->currentIndex();
            ASSERT_TRUE(Loaded(browser));
            if (hours.last() == 2) {
                EXPECT_EQ(Titles(browser.GetPlaylist()),
                          QStringList{"Night Show " + day.toString(Qt::ISODate)});
                browser.GetPlaylist()->Clear();
                browser.Reload();
                ASSERT_TRUE(Loaded(browser));
                EXPECT_EQ(browser.GetPlaylist()->GetCount(), 1) << "the hour loads again";
            }
        }
        EXPECT_EQ(hours, (QList<int>{1, 2, 3, 4}));
        for (int i = 0; i < 4; ++i)
            browser.btnPrevious->click();
        EXPECT_EQ(browser.dtpPlaylistDate->date(), day);
        EXPECT_EQ(browser.cbPlaylistHour->currentIndex(), 0);
    }
}

TEST_F(DatabasePlaylistBrowserFormTest, TheSelectorListsTheSubPlaylistsOfTheEnabledDatabases) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<QStringList, bool>> Databases; // sub-playlists, enabled
        QStringList Expected;
        bool Visible;
    };
    const TCase cases[] = {
        {"one database, one playlist", {{{"Master"}, true}}, {"DB0/0"}, false},
        {"one database, two playlists", {{{"Master", "Sub"}, true}}, {"Master/0", "Sub/1"}, true},
        {"two databases, two playlists each",
         {{{"Master", "Sub"}, true}, {{"Master", "Sub"}, true}},
         {"DB0 - Master/0", "DB0 - Sub/1", "DB1 - Master/0", "DB1 - Sub/1"},
         true},
        {"a disabled database", {{{"Master"}, false}, {{"Master"}, true}}, {"DB1/0"}, false},
        {"no enabled database", {{{"Master"}, false}}, {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fInstance->GetDatabases()->Clear();
        std::vector<std::shared_ptr<TStagedDatabase>> databases;
        for (std::size_t i = 0; i < c.Databases.size(); ++i)
            databases.push_back(
                AddStaged(QString("DB%1").arg(i), c.Databases[i].first, c.Databases[i].second));
        TDatabasePlaylistBrowserForm& browser = MakeBrowser();
        ASSERT_TRUE(Loaded(browser));
        EXPECT_EQ(Entries(*browser.cbDatabaseID), c.Expected);
        EXPECT_EQ(browser.cbDatabaseID->isVisible(), c.Visible);
        EXPECT_FALSE(browser.lblErrorMessage->isVisibleTo(&browser));
        // The second entry is the first database's second playlist, which is the one asked for.
        if (c.Expected.size() > 1) {
            browser.cbDatabaseID->setCurrentIndex(1);
            ASSERT_TRUE(Loaded(browser));
            const auto& asked = databases[0]->fSlotsAsked;
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked.back().second, 1);
        }
        fBrowser.reset();
    }
}

TEST_F(DatabasePlaylistBrowserFormTest, AFailingDatabaseShowsItsErrorUntilTheNextLoadSucceeds) {
    const auto staged = AddStaged("Staged", {"Master"});
    TDatabasePlaylistBrowserForm& browser = MakeBrowser();
    ASSERT_TRUE(Loaded(browser));
    browser.GetPlaylist()->Add(CreateObject<TDummyPlaylistItem>(fInstance));
    staged->fFailure = "no hour here";
    // The hour list's entry 14 asks for 14:00 of the picked day.
    browser.dtpPlaylistDate->setDate(QDate(2026, 5, 2));
    browser.cbPlaylistHour->setCurrentIndex(14);
    ASSERT_TRUE(Loaded(browser));
    EXPECT_EQ(staged->fSlotsAsked.back().first, EncodeDateTime(QDate(2026, 5, 2), QTime(14, 0)));
    EXPECT_TRUE(browser.lblErrorMessage->isVisibleTo(&browser));
    EXPECT_EQ(browser.lblErrorMessage->text(), "Error: no hour here");
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 0);
    staged->fFailure.clear();
    browser.btnNext->click();
    ASSERT_TRUE(Loaded(browser));
    EXPECT_FALSE(browser.lblErrorMessage->isVisibleTo(&browser));
    EXPECT_EQ(staged->fSlotsAsked.back().first, EncodeDateTime(QDate(2026, 5, 2), QTime(15, 0)));
}

// A database that holds its answers for 14:00 and 15:00 until the test lets each go: the list
// says it is loading meanwhile, and an hour picked since replaces one still being asked for.
TEST_F(DatabasePlaylistBrowserFormTest, AnHourIsShownOnceItsAnswerArrivesAndOnlyTheNewestHourIsShown) {
    const auto staged = AddStaged("Staged", {"Master"});
    TDatabasePlaylistBrowserForm& browser = MakeBrowser();
    ASSERT_TRUE(Loaded(browser));
    const QDate day(2026, 5, 2);
    struct TGate {
        std::promise<void> Entered;
        std::promise<void> Release;
    };
    TGate gates[2];
    const std::shared_future<void> released[2] = {gates[0].Release.get_future().share(),
                                                  gates[1].Release.get_future().share()};
    std::future<void> entered[2] = {gates[0].Entered.get_future(), gates[1].Entered.get_future()};
    staged->fHour = [&, instance = fInstance](TDateTime iSlot) {
        const QTime time = DateTimeToQDateTime(iSlot).time();
        if (time.hour() == 14 || time.hour() == 15) {
            gates[time.hour() - 14].Entered.set_value();
            // Bounded, so that a failed step cannot leave the closing waiting for ever.
            released[time.hour() - 14].wait_for(std::chrono::seconds(10));
        }
        const IPlaylistPtr hour = CreateObject<TPlaylist>(instance);
        auto item = CreateObject<TDummyPlaylistItem>(instance);
        item->SetTitle(time.toString("hh:mm"));
        hour->Add(item);
        return hour;
    };
    const auto wait = [](std::future<void>& iEntered) {
        return iEntered.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    };

    browser.LoadSlot(QDateTime(day, QTime(14, 0)));
    ASSERT_TRUE(wait(entered[0]));
    // The answer is not there yet: the window paints and says so.
    QCoreApplication::processEvents();
    EXPECT_TRUE(browser.IsLoading());
    EXPECT_TRUE(browser.lblLoading->isVisibleTo(&browser));
    EXPECT_FALSE(browser.btnMenu->isEnabled()) << "an empty list is not to be loaded into the playlist";
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 0);

    // 15:00 is picked while 14:00 is still being asked: 14:00's answer arrives while 15:00
    // is asked for, and is dropped.
    browser.btnNext->click();
    gates[0].Release.set_value();
    ASSERT_TRUE(wait(entered[1]));
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 0);
    EXPECT_TRUE(browser.IsLoading());
    EXPECT_TRUE(browser.lblLoading->isVisibleTo(&browser));

    gates[1].Release.set_value();
    ASSERT_TRUE(Loaded(browser));
    EXPECT_EQ(Titles(browser.GetPlaylist()), QStringList{"15:00"});
    EXPECT_EQ(browser.GetPlaylistSlot(), QDateTime(day, QTime(15, 0)));
    EXPECT_FALSE(browser.lblLoading->isVisibleTo(&browser));
    EXPECT_TRUE(browser.btnMenu->isEnabled());
    EXPECT_EQ(staged->fSlotsAsked.size(), 3u) << "the first hour, 14:00 and 15:00";
}

TEST_F(DatabasePlaylistBrowserFormTest, ClosingTheWindowWhileItsHourLoadsIsSafe) {
    const auto staged = AddStaged("Staged", {"Master"});
    TDatabasePlaylistBrowserForm& browser = MakeBrowser();
    ASSERT_TRUE(Loaded(browser));
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    staged->fHour = [&, instance = fInstance](TDateTime) {
        entered.set_value();
        released.wait_for(std::chrono::seconds(10));
        const IPlaylistPtr hour = CreateObject<TPlaylist>(instance);
        hour->Add(CreateObject<TDummyPlaylistItem>(instance));
        return hour;
    };
    browser.Next();
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The answer comes while the window closes: the closing waits for the database and
    // the answer goes nowhere.
    std::thread answer([&] { release.set_value(); });
    fBrowser.reset();
    answer.join();
    QCoreApplication::processEvents();
    staged->fHour = nullptr;
    EXPECT_EQ(staged->fSlotsAsked.size(), 2u);
}

} // namespace
