#include "DB/GUI/DBBatchPlaylistForms.h"
#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/Object/Factory.h"
#include "Playlist/Files/M3UPlaylistExporter.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DBBatchPlaylistFormsTest : public DBGUIFixture {
protected:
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
    EXPECT_THROW(TDBBatchPlaylistImportForm(nullptr, fInstance, fConnection, 0, Slot(5, 22), {}), EMessage);
    auto form = std::unique_ptr<TDBBatchPlaylistImportForm>(CreateInstanceForm<TDBBatchPlaylistImportForm>(
        nullptr, fInstance, fConnection, 0, Slot(5, 23),
        std::vector<IPlaylistPtr>{Hour("late"), Hour("midnight")}));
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

TEST_F(DBBatchPlaylistFormsTest, TheExportWritesOneFilePerTickedHourAndRemembersItsChoices) {
    fInstance->GetFactory().RegisterClass<IPlaylistExporter>(
        TM3UPlaylistExporter::ClassType().CreateAdapter(), 0);
    fConnection->SavePlaylist(Slot(5, 6), 0, Hour("six"));
    const QString folder = fDir.filePath("export");
    {
        auto form = std::unique_ptr<TDBBatchPlaylistExportForm>(
            CreateInstanceForm<TDBBatchPlaylistExportForm>(nullptr, fInstance, fConnection, 0, Slot(5, 6)));
        ASSERT_EQ(form->cbFileFormat->count(), 1);
        form->dtpLastDay->setDate(QDate(2026, 3, 6));
        for (int hour = 0; hour < 24; ++hour)
            form->lbHours->item(hour)->setCheckState(hour == 6 || hour == 7 ? Qt::Checked : Qt::Unchecked);
        form->edOutputFolder->setText(folder);
        QDir().mkpath(folder);
        ASSERT_TRUE(form->Export());
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"2026-03-05-06.m3u", "2026-03-05-07.m3u",
                                                                "2026-03-06-06.m3u", "2026-03-06-07.m3u"}));
    auto again = std::unique_ptr<TDBBatchPlaylistExportForm>(
        CreateInstanceForm<TDBBatchPlaylistExportForm>(nullptr, fInstance, fConnection, 0, Slot(5, 6)));
    EXPECT_EQ(again->edOutputFolder->text(), folder);
    EXPECT_EQ(again->lbHours->item(5)->checkState(), Qt::Unchecked);
    EXPECT_EQ(again->lbHours->item(7)->checkState(), Qt::Checked);
}

} // namespace
