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
    EXPECT_EQ(Titles(browser.GetPlaylist()).size(), 2);
    // Twenty-four steps forward land on the same hour of the next day.
    for (int i = 0; i < 24; ++i)
        browser.Next();
    EXPECT_EQ(browser.GetPlaylistSlot(), QDateTime(QDate(2026, 3, 15), QTime(23, 0)));
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 0);

    // The date picker and the hour list choose the hour as well; Refresh loads it again.
    browser.dtpPlaylistDate->setDate(QDate(2026, 3, 14));
    EXPECT_EQ(browser.GetPlaylistSlot(), slot);
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 2);
    browser.GetPlaylist()->Clear();
    browser.Reload();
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
            if (hours.last() == 2) {
                EXPECT_EQ(Titles(browser.GetPlaylist()),
                          QStringList{"Night Show " + day.toString(Qt::ISODate)});
                browser.GetPlaylist()->Clear();
                browser.Reload();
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
        EXPECT_EQ(Entries(*browser.cbDatabaseID), c.Expected);
        EXPECT_EQ(browser.cbDatabaseID->isVisible(), c.Visible);
        EXPECT_FALSE(browser.lblErrorMessage->isVisibleTo(&browser));
        // The second entry is the first database's second playlist, which is the one asked for.
        if (c.Expected.size() > 1) {
            browser.cbDatabaseID->setCurrentIndex(1);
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
    browser.GetPlaylist()->Add(CreateObject<TDummyPlaylistItem>(fInstance));
    staged->fFailure = "no hour here";
    // The hour list's entry 14 asks for 14:00 of the picked day.
    browser.dtpPlaylistDate->setDate(QDate(2026, 5, 2));
    browser.cbPlaylistHour->setCurrentIndex(14);
    EXPECT_EQ(staged->fSlotsAsked.back().first, EncodeDateTime(QDate(2026, 5, 2), QTime(14, 0)));
    EXPECT_TRUE(browser.lblErrorMessage->isVisibleTo(&browser));
    EXPECT_EQ(browser.lblErrorMessage->text(), "Error: no hour here");
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 0);
    staged->fFailure.clear();
    browser.btnNext->click();
    EXPECT_FALSE(browser.lblErrorMessage->isVisibleTo(&browser));
    EXPECT_EQ(staged->fSlotsAsked.back().first, EncodeDateTime(QDate(2026, 5, 2), QTime(15, 0)));
}

} // namespace
