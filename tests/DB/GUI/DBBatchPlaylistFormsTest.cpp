/*
 * Tests the batch import, which turns a series of playlists into hours of the schedule, and the
 * batch export, which writes scheduled hours to files. For the import, Generate() has to come
 * before SaveOutputs(): it fills the output side from the inputs and enables OK. Saving goes hour
 * by hour from the start slot and can be cancelled between hours. The export combines a range of
 * days with ticked hours and remembers these choices for the next dialog.
 */
#include "DB/GUI/DBBatchPlaylistForms.h"
#include "DB/GUI/DBGUIFixtures.h"
#include "DB/GUI/TreeViews/DBTextPlaylistTreeView.h"

#include "Classes/Object/Factory.h"
#include "Playlist/Files/M3UPlaylistExporter.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DBBatchPlaylistFormsTest : public DBGUIFixture {
protected:
    // Deferred deletions are carried out before the base tear-down, so the windows go while the
    // fixture's objects still exist.
    void TearDown() override {
        // Progress windows go when the event loop next deletes what was left for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DBGUIFixture::TearDown();
    }
    // One dummy item is enough: its title identifies the playlist when the hour is read back from
    // the database.
    IPlaylistPtr Hour(const QString& iTitle) {
        auto playlist = CreateObject<TPlaylist>(fInstance);
        auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        playlist->Add(item);
        return playlist;
    }
    TDateTime Slot(int iDay, int iHour) { return EncodeDateTime(QDate(2026, 3, iDay), QTime(iHour, 0)); }
};

TEST_F(DBBatchPlaylistFormsTest, TheImportSavesEachGeneratedHourAtItsSlot) {
    // An import without playlists is refused by the constructor itself, so no half-filled dialog
    // comes into being.
    EXPECT_THROW(TDBBatchPlaylistImportForm(nullptr, fInstance, fConnection, 0, Slot(5, 22), {}), EMessage);
    // Two hours from 23:00 on cross midnight: "late" belongs to 5 March 23:00 and "midnight" to 6
    // March 00:00.
    auto form = std::unique_ptr<TDBBatchPlaylistImportForm>(CreateInstanceForm<TDBBatchPlaylistImportForm>(
        nullptr, fInstance, fConnection, 0, Slot(5, 23),
        std::vector<IPlaylistPtr>{Hour("late"), Hour("midnight")}));
    // Without splitting, an input becomes one output hour, which keeps the expected slots easy to
    // work out.
    form->cbSplitMode->setCurrentIndex(int(TPlaylistSplitMode::smNone));
    EXPECT_FALSE(form->btnOK->isEnabled());
    ASSERT_TRUE(form->Generate());
    EXPECT_TRUE(form->btnOK->isEnabled());
    ASSERT_TRUE(form->SaveOutputs());
    EXPECT_EQ(fConnection->GetPlaylistEx(Slot(6, 0), fConnection->GetStation(), 0)->GetItem(0)->GetTitle(),
              "midnight");
    EXPECT_EQ(fConnection->GetPlaylistEx(Slot(5, 23), fConnection->GetStation(), 0)->GetItem(0)->GetTitle(),
              "late");
}

// Cancels once the first hour is saved, as the operator who presses Cancel then.
class TCancelAfterFirstStep : public TDummyProgressIndicator {
public:
    // A step is reported once an hour has been saved, so the cancellation takes effect before the
    // second one.
    void StepIt() override { Cancel(); }
};

TEST_F(DBBatchPlaylistFormsTest, TheViewsStepThroughInputsAndHoursAndACancelKeepsWhatWasSaved) {
    auto form = std::unique_ptr<TDBBatchPlaylistImportForm>(CreateInstanceForm<TDBBatchPlaylistImportForm>(
        nullptr, fInstance, fConnection, 0, Slot(5, 10),
        std::vector<IPlaylistPtr>{Hour("first"), Hour("second"), Hour("third")}));
    // Gives an empty string both for a view without a playlist and for an empty playlist; the cast
    // yields null when the list is missing or of another type.
    const auto shownTitle = [](TDBTextPlaylistTreeView* iView) {
        const auto playlist = std::dynamic_pointer_cast<IPlaylist>(iView->GetList());
        return playlist && playlist->GetCount() > 0 ? playlist->GetItem(0)->GetTitle() : QString();
    };
    EXPECT_EQ(form->cbInput->currentText(), "Playlist 1");
    EXPECT_EQ(shownTitle(form->tvInput), "first");
    EXPECT_FALSE(form->btnInputPrev->isEnabled());
    // Two steps lead from the first to the third and last input, where "next" is disabled and
    // "previous" enabled.
    form->btnInputNext->click();
    form->btnInputNext->click();
    EXPECT_EQ(shownTitle(form->tvInput), "third");
    EXPECT_FALSE(form->btnInputNext->isEnabled());
    EXPECT_TRUE(form->btnInputPrev->isEnabled());
    // The output side is empty until Generate() has run.
    EXPECT_EQ(shownTitle(form->tvOutput), "");
    EXPECT_FALSE(form->btnOutputNext->isEnabled());

    form->cbSplitMode->setCurrentIndex(int(TPlaylistSplitMode::smNone));
    ASSERT_TRUE(form->Generate());
    EXPECT_EQ(form->cbOutput->count(), 3);
    EXPECT_EQ(shownTitle(form->tvOutput), "first");
    form->btnOutputNext->click();
    EXPECT_EQ(shownTitle(form->tvOutput), "second");

    // The return value is false on cancellation, but what was written is not undone: 10:00 holds
    // its item and 11:00 remains empty.
    EXPECT_FALSE(form->SaveOutputs(std::make_shared<TCancelAfterFirstStep>()));
    EXPECT_EQ(fConnection->GetPlaylistEx(Slot(5, 10), fConnection->GetStation(), 0)->GetCount(), 1);
    EXPECT_EQ(fConnection->GetPlaylistEx(Slot(5, 11), fConnection->GetStation(), 0)->GetCount(), 0);
}

TEST_F(DBBatchPlaylistFormsTest, TheExportDateShortcutsSetTheDays) {
    auto form = std::unique_ptr<TDBBatchPlaylistExportForm>(
        CreateInstanceForm<TDBBatchPlaylistExportForm>(nullptr, fInstance, fConnection, 0, Slot(5, 6)));
    const QDate monday(2026, 3, 2);
    const QDate sunday(2026, 3, 8);
    // From a Monday the shortcut goes a whole week ahead, from 2 to 9 March, not to the same day.
    // From Sunday 8 March it is a single day, again to the 9th.
    form->SetNextMonday(monday);
    EXPECT_EQ(form->dtpFirstDay->date(), QDate(2026, 3, 9));
    // The last day followed the first, which had passed it.
    EXPECT_EQ(form->dtpLastDay->date(), QDate(2026, 3, 9));
    form->SetNextMonday(sunday);
    EXPECT_EQ(form->dtpFirstDay->date(), QDate(2026, 3, 9));
    // Both ends count, so 9 to 15 March makes seven days.
    form->SetOneWeek();
    EXPECT_EQ(form->dtpLastDay->date(), QDate(2026, 3, 15));
    form->SetTomorrow(sunday);
    EXPECT_EQ(form->dtpFirstDay->date(), QDate(2026, 3, 9));
    // The last day is moved when the first would pass it; here it already lies later and is left
    // alone.
    EXPECT_EQ(form->dtpLastDay->date(), QDate(2026, 3, 15));
    form->SetToday(monday);
    form->SetOneDay();
    EXPECT_EQ(form->dtpLastDay->date(), monday);
    form->TickAllHours(false);
    EXPECT_EQ(form->lbHours->item(23)->checkState(), Qt::Unchecked);
    form->TickAllHours(true);
    EXPECT_EQ(form->lbHours->item(0)->checkState(), Qt::Checked);
}

TEST_F(DBBatchPlaylistFormsTest, TheExportWritesOneFilePerTickedHourAndRemembersItsChoices) {
    // This is the one exporter registered, which is why the format list below has a single entry.
    fInstance->GetFactory().RegisterClass<IPlaylistExporter>(
        TM3UPlaylistExporter::ClassType().CreateAdapter(), 0);
    // One hour is filled. The other three ticked hours have no playlist and still get a file each.
    fConnection->SavePlaylist(Slot(5, 6), 0, Hour("six"));
    const QString folder = fDir.filePath("export");
    {
        auto form = std::unique_ptr<TDBBatchPlaylistExportForm>(
            CreateInstanceForm<TDBBatchPlaylistExportForm>(nullptr, fInstance, fConnection, 0, Slot(5, 6)));
        ASSERT_EQ(form->cbFileFormat->count(), 1);
        // The first day comes from the slot given to the dialog, 5 March, so two days with two
        // ticked hours make four files.
        form->dtpLastDay->setDate(QDate(2026, 3, 6));
        for (int hour = 0; hour < 24; ++hour)
            form->lbHours->item(hour)->setCheckState(hour == 6 || hour == 7 ? Qt::Checked : Qt::Unchecked);
        form->edOutputFolder->setText(folder);
        QDir().mkpath(folder);
        ASSERT_TRUE(form->Export());
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"2026-03-05-06.m3u", "2026-03-05-07.m3u",
                                                                "2026-03-06-06.m3u", "2026-03-06-07.m3u"}));
    // The first dialog has been destroyed at the end of its block, so folder and hours must come
    // from stored choices. Hour 5 was unticked before and stays so.
    auto again = std::unique_ptr<TDBBatchPlaylistExportForm>(
        CreateInstanceForm<TDBBatchPlaylistExportForm>(nullptr, fInstance, fConnection, 0, Slot(5, 6)));
    EXPECT_EQ(again->edOutputFolder->text(), folder);
    EXPECT_EQ(again->lbHours->item(5)->checkState(), Qt::Unchecked);
    EXPECT_EQ(again->lbHours->item(7)->checkState(), Qt::Checked);
}

} // namespace
