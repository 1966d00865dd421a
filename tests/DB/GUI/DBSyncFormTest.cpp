/*
 * Checks the form that compares the files in the storage directory with the items in the database
 * and repairs the differences. Each test first arranges files and items, because ScannedForm shows
 * the form and returns after its scan. The tests then call the form's actions and read its lists,
 * status text and the database.
 */
#include "DB/GUI/DBSyncForm.h"
#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/Object/Factory.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DBSyncFormTest : public DBGUIFixture {
protected:
    void SetUp() override {
        DBGUIFixture::SetUp();
        fInstance->GetFactory().RegisterAudioFileExtension("mp3");
    }
    void Touch(const QString& iRelative) {
        const QString name = fStorage + "/" + iRelative;
        // Creates missing folders such as Rock first, since opening a file for writing does not
        // create its directory.
        QDir().mkpath(QFileInfo(name).path());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
    }
    std::unique_ptr<TDBSyncForm> ScannedForm() {
        auto form = std::unique_ptr<TDBSyncForm>(
            CreateInstanceForm<TDBSyncForm>(nullptr, fInstance, fConnection, "1"));
        form->show();
        // The test runs no event loop of its own, so events are processed between the checks to
        // let the form finish its work.
        EXPECT_TRUE(WaitUntil([&] {
            QApplication::processEvents();
            return !form->IsBusy();
        }));
        return form;
    }
    static QStringList Texts(QListWidget* iList) {
        QStringList result;
        for (int i = 0; i < iList->count(); ++i)
            result << iList->item(i)->text();
        return result;
    }
};

TEST_F(DBSyncFormTest, TheScanListsNewAndMissingFilesAndTheButtonsFollowTheSelection) {
    AddFileItem("kept");
    const QString gone = AddFileItem("gone");
    // Only the file goes; the item stays in the database and is therefore listed as missing.
    QFile::remove(fStorage + "/gone.mp3");
    Touch("Rock/new.mp3");
    auto form = ScannedForm();
    EXPECT_EQ(Texts(form->lbNewFiles), QStringList({"Rock/new.mp3"}));
    EXPECT_EQ(Texts(form->lbMissingFiles), QStringList({"gone.mp3"}));
    EXPECT_EQ(form->GetStatusText(), "Scan complete, 1 files are new, 1 are missing.");
    EXPECT_TRUE(form->btnFix->isEnabled());
    EXPECT_EQ(form->cbSelectAllNew->checkState(), Qt::Checked);

    // Takes the one new file as the new place of the one missing item, so both lists lose their
    // row.
    form->FixRenamedFile();
    EXPECT_EQ(form->lbNewFiles->count() + form->lbMissingFiles->count(), 0);
    // Looked up by the old ID: the item survives and only its filename changes.
    const auto fixed = std::dynamic_pointer_cast<IFilePlaylistItem>(fConnection->CreatePlaylistItem(gone));
    EXPECT_TRUE(fixed->GetFilename().endsWith("/Rock/new.mp3")) << fixed->GetFilename().toStdString();
}

TEST_F(DBSyncFormTest, ImportedFilesLeaveTheListAndDeletedItemsTheDatabase) {
    AddFileItem("gone");
    QFile::remove(fStorage + "/gone.mp3");
    Touch("a.mp3");
    Touch("b.mp3");
    auto form = ScannedForm();
    form->ImportSelectedFiles();
    EXPECT_EQ(form->lbNewFiles->count(), 0);
    EXPECT_TRUE(form->GetStatusText().startsWith("Import complete. 2 files were imported (0 errors)"));
    form->DeleteSelectedItems(false);
    EXPECT_EQ(form->GetStatusText(), "1 items deleted");
    // One item at the start, plus two imported, minus one deleted leaves two.
    EXPECT_EQ(ItemRows().size(), 2);
}

TEST_F(DBSyncFormTest, AnUnreachableStorageOffersNothingForDeletion) {
    AddFileItem("one");
    QDir(fStorage).removeRecursively();
    auto form = ScannedForm();
    EXPECT_EQ(form->lbMissingFiles->count(), 1);
    // The item is listed as missing but not preselected, and deletion stays disabled: with the
    // whole storage gone, every item would look missing.
    EXPECT_TRUE(form->lbMissingFiles->selectedItems().isEmpty());
    EXPECT_FALSE(form->btnDelete->isEnabled());
    EXPECT_TRUE(form->GetStatusText().contains("is empty or cannot be reached"));
}

} // namespace
