/*
 * Drives the playlist selection dialog through one known week and checks its grid, its menu
 * entries and the requests it sends. A test first stores hours with SaveHour, then gets the dialog
 * from Form and compares cell looks, recorded requests and the playlists read back by FirstTitle.
 * Order matters: the dialog is built from the attributes, user level and modules that exist at its
 * creation, so these come first, and fForm is reset to see a change. Modal messages are answered
 * by a script set up before the action that raises them.
 */
#include "DB/GUI/Scheduling/DBSelectPlaylistForm.h"
#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/Instance/Module.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/TimeTexts.h"
#include "DB/Scheduling/AdvertisingUpdater.h"
#include "DB/Scheduling/DBAdvertisingModule.h"
#include "GUI/Forms/ProgressForm.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <functional>

namespace {

using TForm = TDBSelectPlaylistForm;

// The advertising module: refills every playlist it is given by renaming its first entry,
// and lets a test act while it works on a playlist.
class TRenamingAdvertisingModule : public TBaseModule,
                                   public virtual IDBAdvertisingModule,
                                   public virtual IAdvertisingUpdater {
    ONDALIS_OBJECT(TRenamingAdvertisingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The title carries the running call number, so a saved playlist tells which call refilled it.
    // GetItem(0) needs at least one entry. The reported counts are fixed, so three playlists add
    // up to 6 inspected and 3 changed. The callback runs after the rename, too late for a cancel
    // raised in it to spare that playlist.
    void UpdateAdvertisingContainers(const IPlaylistPtr& iPlaylist, int& oInspected, int& oChanged) override {
        ++fCalls;
        iPlaylist->GetItem(0)->SetTitle(QStringLiteral("Refilled %1").arg(fCalls));
        oInspected = 2;
        oChanged = 1;
        if (fOnCall)
            fOnCall(fCalls);
    }
    int fCalls = 0;
    std::function<void(int)> fOnCall;
};

// The visible progress windows of that title.
std::vector<TProgressForm*> ProgressWindows(const QString& iTitle) {
    std::vector<TProgressForm*> result;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TProgressForm*>(window);
            form && form->isVisible() && form->windowTitle() == iTitle)
            result.push_back(form);
    return result;
}

// The week from Monday 2 March 2026.
class DBSelectPlaylistFormTest : public DBGUIFixture {
protected:
    // The dialog goes first, while the connection and instance it was created with still exist.
    // Progress windows can stay open after a check, so they are deleted by hand; topLevelWidgets()
    // returns a list of its own, which the deletions do not alter.
    void TearDown() override {
        fForm.reset();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<TProgressForm*>(window))
                delete window;
        // The module list holds the module, which holds the instance.
        if (fAdvertising) {
            // Null unless the test called LoadAdvertisingModule. Dropping the test's pointer alone
            // would leave that ring of references intact, so the instance is finalized as well.
            fAdvertising.reset();
            fInstance->Finalize();
        }
        DBGUIFixture::TearDown();
    }
    // Days count from 1 for Monday, matching the grid's columns, where column 0 holds the hours.
    // Slot(3, 10) is 1 + 3 = 4 March, a Wednesday, at 10:00.
    static TDateTime Slot(int iDay, int iHour) {
        return EncodeDateTime(QDate(2026, 3, 1 + iDay), QTime(iHour, 0));
    }
    // An hour of one entry of that duration: a file (missing on disk when iMissing) or a
    // placeholder.
    void SaveHour(TDateTime iSlot, double iDuration, const QString& iTitle = QStringLiteral("Entry"),
                  bool iMissing = false) {
        const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
        if (iMissing) {
            playlist->Add(LooseFileItem(iTitle, fDir.filePath(QStringLiteral("missing.mp3"))));
        } else {
            auto item = CreateObject<TDummyPlaylistItem>(fInstance);
            item->SetTitle(iTitle);
            item->SetDuration(iDuration);
            playlist->Add(item);
        }
        // For the missing file this is the one place where iDuration is applied; without it the
        // caller's value would have no effect there.
        playlist->GetItem(0)->SetDuration(iDuration);
        fConnection->SavePlaylist(iSlot, 0, playlist);
    }
    QString FirstTitle(TDateTime iSlot) {
        const IPlaylistPtr playlist = fConnection->GetPlaylistEx(iSlot, fConnection->GetStation(), 0);
        return playlist->GetCount() > 0 ? playlist->GetItem(0)->GetTitle() : QString();
    }
    // iSlot counts when the dialog is created; later calls return the existing one whatever slot
    // they pass. After fForm.reset() the next call builds a new dialog.
    TForm& Form(TDateTime iSlot = Slot(3, 10)) {
        if (!fForm)
            fForm = TForm::Create(nullptr, DateTimeToQDateTime(iSlot), 0, fConnection, fInstance);
        return *fForm;
    }
    // A connection made after the advertising module was loaded, as the program makes it.
    void LoadAdvertisingModule() {
        fAdvertising = CreateObject<TRenamingAdvertisingModule>(fInstance);
        fInstance->GetModules()->Add(fAdvertising);
        fConnection->SetActive(false);
        ConnectWithLevel();
    }
    std::unique_ptr<TForm> fForm;
    std::shared_ptr<TRenamingAdvertisingModule> fAdvertising;
};

TEST_F(DBSelectPlaylistFormTest, AnEmptyWeekIsLightRedAndTheHourColumnTakesNoFocus) {
    TForm& form = Form();
    EXPECT_EQ(form.windowTitle(), "Select Playlist");
    EXPECT_EQ(form.GetWeek(), Slot(1, 0));
    ASSERT_EQ(form.vstGrid->rowCount(), 24);
    for (int day = 1; day <= 7; ++day)
        for (int hour = 0; hour < 24; ++hour) {
            const TForm::TCellLook look = form.CellLook(day, hour);
            EXPECT_EQ(look.Color, QColor(245, 169, 169)) << day << " " << hour;
            EXPECT_EQ(look.Image, TForm::ciEmpty);
            EXPECT_TRUE(look.Text.isEmpty());
            // The grid shows what the look says.
            QTableWidgetItem* cell = form.vstGrid->item(hour, day);
            EXPECT_EQ(cell->background().color(), look.Color);
            EXPECT_EQ(cell->data(Qt::UserRole).toInt(), TForm::ciEmpty);
        }
    EXPECT_EQ(form.CellLook(0, 7).Text, "7:00");
    EXPECT_EQ(form.CellLook(0, 7).Image, TForm::ciNone);
    // The focused cell is the slot's: Wednesday at 10.
    EXPECT_EQ(form.vstGrid->currentRow(), 10);
    EXPECT_EQ(form.vstGrid->currentColumn(), 3);

    // Focus set on the hour column keeps the old column and takes the new row: from column 3 it
    // lands on row 5, so the selected slot becomes Wednesday 5:00.
    form.vstGrid->setCurrentCell(5, 0);
    EXPECT_EQ(form.vstGrid->currentColumn(), 3) << "the hour column took the focus";
    EXPECT_EQ(form.vstGrid->currentRow(), 5);
    EXPECT_EQ(form.GetSelectedSlot(), DateTimeToQDateTime(Slot(3, 5)));
    // The arguments are row, then column, the reverse of CellLook. A result of 0 is also what a
    // dialog has before it is closed.
    form.GridDoubleClick(5, 0);
    EXPECT_EQ(form.result(), 0) << "a double click on an hour closed the dialog";
    form.GridDoubleClick(5, 2);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));

    // 66 for frame and hours, and the rest shared out, the first days a pixel wider.
    form.vstGrid->resize(66 + 7 * 100 + 3, 400);
    // The grid is 769 wide; less 66 that leaves 703, which is 7 times 100 with 3 over, so days 1
    // to 3 get 101 and the others 100.
    form.UpdateColumnWidths();
    EXPECT_EQ(form.vstGrid->columnWidth(0), 50);
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(form.vstGrid->columnWidth(day), day <= 3 ? 101 : 100) << day;

    fLevelConnection->ClearRequests();
    // This Monday's week contains Thursday 1 January 2026, so by ISO numbering it is week 1 of
    // 2026, and the week before is week 52 of 2025. The load is one request whose end is the
    // following Monday at midnight.
    form.LoadWeek(EncodeDateTime(QDate(2025, 12, 29)));
    EXPECT_EQ(form.lblWeek->text(), "Week 1/2026");
    EXPECT_EQ(Passed(),
              QStringList{"GET /playlists/ [subplaylist=0&from=2025-12-29T00:00:00&to=2026-01-05T00:00:00]"});
    form.PreviousWeek();
    EXPECT_EQ(form.lblWeek->text(), "Week 52/2025");
}

// The border is exact: 3600 seconds pass and 3599 get the warning. An hour without entries is
// reported as empty and not as too short.
TEST_F(DBSelectPlaylistFormTest, AnHourShortOfTheTargetDurationIsMarked) {
    SaveHour(Slot(1, 6), 3600);
    SaveHour(Slot(1, 7), 3599);
    TForm& form = Form();
    ASSERT_EQ(form.GetViewMode(), TForm::vmDuration);
    EXPECT_EQ(form.GetCell(1, 6).ItemCount, 1);
    EXPECT_DOUBLE_EQ(form.GetCell(1, 6).Duration, 3600);
    const TForm::TCellLook full = form.CellLook(1, 6);
    EXPECT_EQ(full.Color, QColor(208, 245, 169));
    EXPECT_EQ(full.Image, TForm::ciOK);
    EXPECT_EQ(full.Text, FormatTimeValue("hh:nn:ss", true, 3600));
    const TForm::TCellLook shortHour = form.CellLook(1, 7);
    EXPECT_EQ(shortHour.Image, TForm::ciWarning);
    EXPECT_EQ(shortHour.Text, FormatTimeValue("hh:nn:ss", true, 3599));
    EXPECT_EQ(form.CellLook(1, 8).Image, TForm::ciEmpty);
    // Before a check every hour with entries waits for it.
    form.SetViewMode(TForm::vmErrorCheck);
    EXPECT_EQ(form.CellLook(1, 6).Image, TForm::ciUnchecked);
    EXPECT_TRUE(form.CellLook(1, 6).Text.isEmpty());
    // The view mode is kept for the database.
    fForm.reset();
    EXPECT_EQ(Form().GetViewMode(), TForm::vmErrorCheck);
}

TEST_F(DBSelectPlaylistFormTest, ACheckboxAttributeShowsItsNameInTheHoursThatHaveIt) {
    auto live = CreateObject<TStandardAttribute>(fInstance);
    live->SetName("Live");
    live->SetKind(TAttributeKind::akCheck);
    // Added before Form() is called, because the dialog has a tab for it from the start: two
    // built-in modes, then this attribute at index 2.
    fConnection->GetPlaylistStandardAttributes()->Add(live);
    SaveHour(Slot(1, 6), 3600);
    SaveHour(Slot(1, 7), 3600);
    const IStringsPtr attributes = std::make_shared<TStringsAdapter>();
    attributes->SetValue("Live", "1");
    fConnection->SavePlaylistAttributes(Slot(1, 6), attributes);
    // An hour may carry attributes without entries.
    fConnection->SavePlaylistAttributes(Slot(1, 9), attributes);
    TForm& form = Form();
    ASSERT_EQ(form.tsViewMode->count(), 3);
    EXPECT_EQ(form.tsViewMode->tabText(2), "Live");
    form.SetViewMode(TForm::vmFirstAttribute);
    EXPECT_EQ(form.CellLook(1, 6).Text, "Live");
    EXPECT_EQ(form.CellLook(1, 6).Image, TForm::ciOK);
    EXPECT_TRUE(form.CellLook(1, 7).Text.isEmpty());
    EXPECT_EQ(form.CellLook(1, 7).Image, TForm::ciEmpty);
    EXPECT_EQ(form.CellLook(1, 9).Text, "Live");
    EXPECT_EQ(form.CellLook(1, 9).Color, QColor(245, 169, 169)) << "an hour without entries turned green";
}

TEST_F(DBSelectPlaylistFormTest, DeletingADayRemovesItsHoursFromMidnightToMidnight) {
    // One hour on either side of both midnights around Wednesday, so a range that is off by an
    // hour at either end deletes or keeps the wrong one.
    for (const TDateTime slot : {Slot(2, 23), Slot(3, 0), Slot(3, 23), Slot(4, 0)})
        SaveHour(slot, 600);
    TForm& form = Form();
    QStringList messages;
    {
        // No: nothing is deleted.
        TModalScript script({AnswerMessage(1, messages)});
        fLevelConnection->ClearRequests();
        // Index 0 of these entry lists works on the selected hour, 1 on its day and 2 on the
        // entire week. The day comes from the focused cell, here the Wednesday of the default
        // slot.
        form.miDelete[1]->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_TRUE(Passed().filter("DELETE").isEmpty()) << Passed().join('\n').toStdString();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Delete all playlists for " + FormatDateTime("dddd ddddd", Slot(3, 10)) + "?");
    {
        TModalScript script({AnswerMessage(0, messages)});
        form.miDelete[1]->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    // The end of the range is excluded: it names Thursday 0:00, and that hour must survive.
    EXPECT_EQ(
        Passed().filter("DELETE"),
        QStringList{"DELETE /playlists/ [subplaylist=0&from=2026-03-04T00:00:00&to=2026-03-05T00:00:00]"});
    EXPECT_EQ(form.GetCell(3, 0).ItemCount, 0);
    EXPECT_EQ(form.GetCell(3, 23).ItemCount, 0);
    EXPECT_EQ(form.GetCell(2, 23).ItemCount, 1) << "the day before lost its last hour";
    EXPECT_EQ(form.GetCell(4, 0).ItemCount, 1) << "the day after lost its first hour";
    EXPECT_EQ(FirstTitle(Slot(4, 0)), "Entry");

    // The slot's entry works on its hour alone.
    form.vstGrid->setCurrentCell(23, 2);
    fLevelConnection->ClearRequests();
    messages.clear();
    {
        TModalScript script({AnswerMessage(0, messages)});
        form.miDelete[0]->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(
        Passed().filter("DELETE"),
        QStringList{"DELETE /playlists/ [subplaylist=0&from=2026-03-03T23:00:00&to=2026-03-04T00:00:00]"});
    EXPECT_EQ(form.GetCell(2, 23).ItemCount, 0);
}

TEST_F(DBSelectPlaylistFormTest, OnlyADJDeletesAndOnlyWithTheAdvertisingModuleIsAdvertisingUpdated) {
    for (const TDBUserLevel level : {TDBUserLevel::ulStudio, TDBUserLevel::ulDJ}) {
        // The level is set before the dialog is created, and the old dialog is dropped in each
        // round, since Form() would otherwise hand back the one made for the previous level.
        fLevelConnection->SetGrantedLevel(level);
        fForm.reset();
        TForm& form = Form();
        for (QAction* entry : form.miDelete)
            EXPECT_EQ(entry->isVisible(), level == TDBUserLevel::ulDJ) << entry->text().toStdString();
        for (QAction* entry : form.miUpdateAdvertising)
            EXPECT_FALSE(entry->isVisible());
        for (QAction* entry : form.miCheckForErrors)
            EXPECT_TRUE(entry->isVisible());
    }
    EXPECT_EQ(fForm->miDelete[2]->text(), "Delete (entire week)");
    EXPECT_EQ(fForm->miCheckForErrors[0]->text(), "Check for Errors (this playlist only)");
    fForm.reset();
    LoadAdvertisingModule();
    EXPECT_TRUE(Form().miUpdateAdvertising[1]->isVisible());
}

TEST_F(DBSelectPlaylistFormTest, TheWeeksCheckLoadsOnlyTheHoursWithEntries) {
    SaveHour(Slot(1, 6), 200, "Lost", true);
    SaveHour(Slot(5, 20), 200, "Fine");
    TForm& form = Form();
    fLevelConnection->ClearRequests();
    form.miCheckForErrors[2]->trigger();
    EXPECT_EQ(form.GetViewMode(), TForm::vmErrorCheck);
    // The year in the filter keeps out range requests, which start with "GET /playlists/ [", and
    // leaves the loads of single hours.
    const QStringList loads = Passed().filter("GET /playlists/2026/");
    EXPECT_EQ(loads, (QStringList{"GET /playlists/2026/03/02/06/0", "GET /playlists/2026/03/06/20/0"}))
        << Passed().join('\n').toStdString();
    const std::vector<TProgressForm*> windows = ProgressWindows("Check playlist for errors");
    ASSERT_EQ(windows.size(), 1u) << "the window stays open for reading";
    // Progress counts all 7 * 24 = 168 hours of the week, empty ones too, although just two
    // playlists are loaded.
    EXPECT_EQ(windows[0]->GetProgressBar()->maximum(), 168);
    EXPECT_EQ(windows[0]->GetProgressBar()->value(), 168);
    EXPECT_GE(windows[0]->GetMessages().size(), 168);
    EXPECT_EQ(windows[0]->GetMessages().first(), FormatDateTime("dddddd t", Slot(1, 0)));

    // Errors is null for an hour that was not checked and an empty list for one checked without
    // findings, so the pointer is tested before the count.
    ASSERT_NE(form.GetCell(1, 6).Errors, nullptr);
    const int errors = form.GetCell(1, 6).Errors->GetCount();
    EXPECT_GE(errors, 1) << "a missing file is an error";
    EXPECT_EQ(form.CellLook(1, 6).Text, QString("%1 errors").arg(errors));
    EXPECT_EQ(form.CellLook(1, 6).Image, TForm::ciWarning);
    ASSERT_NE(form.GetCell(5, 20).Errors, nullptr);
    EXPECT_EQ(form.GetCell(5, 20).Errors->GetCount(), 0);
    EXPECT_EQ(form.CellLook(5, 20).Text, "OK");
    EXPECT_EQ(form.CellLook(5, 20).Image, TForm::ciOK);
    EXPECT_EQ(form.GetCell(2, 6).Errors, nullptr) << "an empty hour was checked";

    QStringList messages;
    TModalScript script({AnswerMessage(0, messages), AnswerMessage(0, messages), AnswerMessage(0, messages)});
    // In the error check view a double click reports instead of accepting: a fine hour, one with
    // errors and an empty one give three different messages.
    form.GridDoubleClick(20, 5);
    form.GridDoubleClick(6, 1);
    form.GridDoubleClick(6, 2);
    EXPECT_EQ(script.Done(), 3u);
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], "There are no errors in this playlist.");
    EXPECT_EQ(messages[1], form.GetCell(1, 6).Errors->Join("\n"));
    EXPECT_EQ(messages[2], "The selected playlist is empty.");
    EXPECT_EQ(form.result(), 0);
    // A reload drops the results.
    form.NextWeek();
    form.PreviousWeek();
    EXPECT_EQ(form.GetCell(1, 6).Errors, nullptr);
}

TEST_F(DBSelectPlaylistFormTest, ACancelledAdvertisingUpdateKeepsWhatItSavedAndSaysNothing) {
    LoadAdvertisingModule();
    for (int hour : {6, 7, 8})
        SaveHour(Slot(1, hour), 300, QString("Hour %1").arg(hour));
    TForm& form = Form();
    // The cancel comes while the second hour is refilled.
    fAdvertising->fOnCall = [](int iCall) {
        // Call 2 has already renamed its entry when this runs, so 7:00 is still saved as refilled.
        // A failing ASSERT_EQ in here leaves the lambda, not the test.
        if (iCall != 2)
            return;
        const auto windows = ProgressWindows("Update advertising");
        ASSERT_EQ(windows.size(), 1u);
        windows[0]->GetCancelButton()->click();
    };
    QStringList messages;
    {
        TModalScript script({AnswerMessage(0, messages)});
        form.miUpdateAdvertising[2]->trigger();
        // Lets queued events run, so that a late message would show up before the check. The
        // prepared answer must stay unused.
        QApplication::processEvents();
        EXPECT_EQ(script.Done(), 0u) << messages.join('\n').toStdString();
    }
    EXPECT_EQ(fAdvertising->fCalls, 2);
    EXPECT_EQ(FirstTitle(Slot(1, 6)), "Refilled 1");
    EXPECT_EQ(FirstTitle(Slot(1, 7)), "Refilled 2");
    EXPECT_EQ(FirstTitle(Slot(1, 8)), "Hour 8");
    EXPECT_TRUE(ProgressWindows("Update advertising").empty()) << "the window closes itself";

    // Run to its end, the update sums up.
    fAdvertising->fOnCall = nullptr;
    // The focus moves to Monday, and index 1 then updates that day with its three saved hours. The
    // calls go on as 3, 4 and 5, which is why 8:00 ends as "Refilled 5".
    form.vstGrid->setCurrentCell(8, 1);
    {
        TModalScript script({AnswerMessage(0, messages)});
        form.miUpdateAdvertising[1]->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Advertising containers inspected: 6, changed: 3");
    EXPECT_EQ(FirstTitle(Slot(1, 8)), "Refilled 5");
}

} // namespace
