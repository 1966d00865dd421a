/*
 * Tests the administration dialog and the two small editors that belong to it. Settings such as
 * the sub-playlists are collected in the dialog and checked and written by Apply(), whereas an
 * edited storage is sent as soon as its editor is confirmed. The tests therefore clear the request
 * log just before the step of interest and read it through Passed(). What the user may change
 * depends on the granted level, which has to be set before a form is built.
 */
#include "DB/GUI/DBAdminConfigForm.h"
#include "DB/GUI/AdminStoragesEditForm.h"
#include "DB/GUI/DBAdminArtistGroupEditForm.h"
#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/Object/Factory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Settings/Miscellaneous/EditStandardAttributesForm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class DBAdminConfigFormTest : public DBGUIFixture {
protected:
    // The base set-up goes first, because the registration below works on the fixture's fInstance.
    void SetUp() override {
        DBGUIFixture::SetUp();
        fInstance->GetFactory().RegisterClass<IStandardAttribute>(
            TStandardAttribute::ClassType().CreateAdapter(), 0);
    }
    std::unique_ptr<TDBAdminConfigForm> Form() {
        return std::unique_ptr<TDBAdminConfigForm>(
            CreateInstanceForm<TDBAdminConfigForm>(nullptr, fInstance, fConnection));
    }
    // Answers a message with its first button. It has the signature of a script step and can be
    // handed to TModalScript directly.
    static void PressFirst(QWidget* iWindow) {
        auto* message = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(message, nullptr);
        message->GetButtons().at(0)->click();
    }
};

TEST_F(DBAdminConfigFormTest, AGapInTheSubPlaylistsKeepsTheDialogOpenOnTheirPage) {
    auto form = Form();
    form->show();
    EXPECT_EQ(form->seSeparation[0]->value(), 3);
    EXPECT_FALSE(form->btnRemoveStation->isEnabled()) << "the last station stays";
    // Rows 0 and 2 get names while row 1 stays empty, which is the gap that Apply() must refuse.
    form->tvSubPlaylists->item(0, 1)->setText("Main");
    form->tvSubPlaylists->item(2, 1)->setText("Ads");
    // Naming a sub-playlist is enough to have a target duration of one hour shown beside it.
    EXPECT_EQ(form->tvSubPlaylists->item(2, 3)->text(), "01:00:00");
    fLevelConnection->ClearRequests();
    TModalScript script({PressFirst});
    // The check comes before any write: Apply() reports failure, turns to the page with the gap
    // and sends no request at all.
    EXPECT_FALSE(form->Apply());
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_EQ(form->pcPages->currentIndex(), 2);
    EXPECT_TRUE(Passed().isEmpty());

    form->tvSubPlaylists->item(1, 1)->setText("News");
    // Two parts are read as minutes and seconds: 30 * 60 + 0 = 1800.
    form->tvSubPlaylists->item(1, 3)->setText("30:00");
    EXPECT_EQ(form->GetConfig().SubPlaylists()[1].TargetDuration, 1800);
    // The first script had a single step and has used it, so the restart message needs a new one.
    TModalScript restart({PressFirst});
    EXPECT_TRUE(form->Apply());
    EXPECT_EQ(restart.Done(), 1u) << "changed sub-playlists ask for a restart";
}

TEST_F(DBAdminConfigFormTest, BelowTheAdministratorNothingCanBeChangedOrWritten) {
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulManager);
    auto form = Form();
    EXPECT_FALSE(form->btnAddStation->isEnabled());
    EXPECT_FALSE(form->btnAddStorage->isEnabled());
    EXPECT_FALSE(form->seSeparation[0]->isEnabled());
    EXPECT_FALSE(form->btnAddGroup->isEnabled());
    EXPECT_EQ(form->tvStations->editTriggers(), QAbstractItemView::NoEditTriggers);
    fLevelConnection->ClearRequests();
    // With nothing changeable, Apply() still succeeds, so the dialog can be closed normally; it
    // just sends nothing.
    EXPECT_TRUE(form->Apply());
    EXPECT_TRUE(Passed().isEmpty());
}

TEST_F(DBAdminConfigFormTest, AnEditedStorageGoesToTheDatabaseAtOnce) {
    auto form = Form();
    ASSERT_EQ(form->tvStorages->topLevelItemCount(), 1);
    // The edit button works on the current row, so one has to be selected first.
    form->tvStorages->setCurrentItem(form->tvStorages->topLevelItem(0));
    fLevelConnection->ClearRequests();
    // Starts as true so that the check below also fails if the editor never opened.
    bool wasReady = true;
    TModalScript script({[&](QWidget* iWindow) {
        auto* edit = dynamic_cast<TAdminStoragesEditForm*>(iWindow);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->edDefaultLocation->text(), fStorage);
        EXPECT_FALSE(edit->edOverrideLocation->isEnabled());
        edit->edDefaultLocation->clear();
        // Read while the location is empty. The location is then put back, since a click on a
        // disabled button does nothing and the editor would stay open.
        wasReady = edit->btnOk->isEnabled();
        edit->edDefaultLocation->setText(fStorage);
        edit->edName->setText("Archive");
        edit->btnOk->click();
    }});
    form->btnEditStorage->click();
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_FALSE(wasReady) << "a storage needs a default location";
    const QStringList passed = Passed();
    // Stops the test here if nothing was sent, because front() must not be called on an empty
    // list.
    ASSERT_FALSE(passed.isEmpty());
    EXPECT_TRUE(passed.front().startsWith("PUT /storages/1 ")) << passed.front().toStdString();
    EXPECT_TRUE(passed.front().contains("\"Name\":\"Archive\"")) << passed.front().toStdString();
    EXPECT_EQ(form->tvStorages->topLevelItem(0)->text(1), "Archive");
}

TEST_F(DBAdminConfigFormTest, TheStorageAndArtistGroupEditorsFillInWhatTheyEdit) {
    // The editor writes into this shared object on Apply(), so the result can be read after the
    // form is gone.
    const auto storage = std::make_shared<TPersistentObject>();
    {
        const std::unique_ptr<TAdminStoragesEditForm> form(
            CreateInstanceForm<TAdminStoragesEditForm>(nullptr, fInstance, fConnection, storage));
        // A new storage has no default location yet, and OK stays disabled without one.
        EXPECT_FALSE(form->btnOk->isEnabled());
        form->FolderChosen(fDir.filePath("Jingles"));
        // An empty name is filled with the last part of the chosen folder.
        EXPECT_EQ(form->edName->text(), "Jingles");
        form->edName->setText("Promos");
        form->FolderChosen(fDir.filePath("Other"));
        EXPECT_EQ(form->edName->text(), "Promos") << "a name given stays";
        form->Apply();
    }
    EXPECT_EQ(storage->FindString("DefaultLocation", ""), fDir.filePath("Other"));
    EXPECT_EQ(storage->FindString("Name", ""), "Promos");

    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulManager);
    // The same object opened by a manager: the editor appears, but its fields are locked.
    const std::unique_ptr<TAdminStoragesEditForm> readOnly(
        CreateInstanceForm<TAdminStoragesEditForm>(nullptr, fInstance, fConnection, storage));
    EXPECT_FALSE(readOnly->edName->isEnabled());
    EXPECT_FALSE(readOnly->btnDefaultLocation->isEnabled());

    const auto group = std::make_shared<TPersistentArray>();
    group->AddString("Old Name");
    const std::unique_ptr<TDBAdminArtistGroupEditForm> groupForm(
        CreateInstanceForm<TDBAdminArtistGroupEditForm>(nullptr, fInstance, group));
    EXPECT_EQ(groupForm->memArtists->toPlainText(), "Old Name");
    // Lines are trimmed and blank ones dropped, so the empty line, the one with two spaces and the
    // end of the text add nothing. The two names replace "Old Name" instead of joining it.
    groupForm->memArtists->setPlainText("Mara Quinn\n\n  \nThe Quinns \n");
    groupForm->Apply();
    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_EQ(group->GetItem(0)->AsString()->GetValue(), "Mara Quinn");
    EXPECT_EQ(group->GetItem(1)->AsString()->GetValue(), "The Quinns");
}

} // namespace
