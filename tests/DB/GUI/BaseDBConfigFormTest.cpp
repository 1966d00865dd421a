/*
 * Exercises the connection settings dialog against the fixture's database and checks both
 * directions: what its fields show from fConnection, and what a click on OK writes back to it. The
 * dialog is filled while it is built, so a test sets up fConnection first and calls Form()
 * afterwards. Windows that the dialog opens are answered by a TModalScript, which has to exist
 * before the click or call that opens them. The backend comes from an overridden factory method,
 * which also records how it was asked.
 */
#include "DB/GUI/BaseDBConfigForm.h"
#include "DB/GUI/DBDBStorageOverrideEditForm.h"
#include "DB/GUI/SelectSingleItemForm.h"
#include "DBGUIFixtures.h"

#include "GUI/Forms/MessageDialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The dialog of a connection whose backend is the fixture's database.
class TTestDBConfigForm : public TBaseDBConfigForm {
public:
    using TBaseDBConfigForm::TBaseDBConfigForm;
    // Has to be set before the dialog asks for a backend, because CreateDialogBackend dereferences
    // it unchecked.
    std::shared_ptr<TLevelLite> Connection;
    // Grows by one entry per backend request, in call order, so a test can tell which kind of
    // login came first.
    QStringList Asked;

protected:
    IDBBackendPtr CreateDialogBackend(bool iSetupLogin) override {
        Asked << (iSetupLogin ? "setup" : "default");
        return Connection->GetBackend();
    }
};

class BaseDBConfigFormTest : public DBGUIFixture {
protected:
    std::unique_ptr<TTestDBConfigForm> Form() {
        std::unique_ptr<TTestDBConfigForm> form(
            CreateInstanceForm<TTestDBConfigForm>(nullptr, fInstance, nullptr, fConnection));
        form->Connection = fLevelConnection;
        return form;
    }
    // Returns void because a fatal assertion such as ASSERT_NE needs that. If the window is no
    // message dialog, it ends here and no button is clicked.
    static void Press(QWidget* iWindow, int iButton) {
        auto* message = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(message, nullptr);
        message->GetButtons().at(std::size_t(iButton))->click();
    }
};

TEST_F(BaseDBConfigFormTest, LoadsAndSavesTheConnectionsSettings) {
    fConnection->SetUser("dj");
    fConnection->SetStation("1");
    fConnection->SetPlaylistCacheHours(48);
    // Rows of clbOptions stand for these flags: row 0 for the management login, row 4 for the
    // external IDs. Row 3 belongs to a flag that is not set here and so shows unchecked.
    fConnection->SetOptions({TDBOption::dboManagementLogin, TDBOption::dboUseExternalIDs});
    auto form = Form();
    EXPECT_EQ(form->edUser->text(), "dj");
    EXPECT_EQ(form->edDatabaseID->text(), fDatabaseID);
    EXPECT_EQ(form->edCacheHours->value(), 48);
    ASSERT_EQ(form->clbOptions->count(), 10);
    EXPECT_EQ(form->clbOptions->item(4)->text(), "Use external IDs for import and export");
    EXPECT_EQ(form->clbOptions->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form->clbOptions->item(3)->checkState(), Qt::Unchecked);
    // Connected: the station is not changed here.
    EXPECT_FALSE(form->edStation->isEnabled());
    const TDBCapabilities capabilities = fConnection->GetDBCapabilities();
    // isVisibleTo is asked because the dialog is not shown in this test, and isVisible would be
    // false for a child of a hidden window.
    EXPECT_EQ(form->gbDefaultLogin->isVisibleTo(form.get()),
              capabilities.Contains(TDBCapability::dbcLoginCredentials));
    EXPECT_EQ(form->GetPages()->isTabVisible(form->GetPages()->indexOf(form->tsStorageRedirection)),
              capabilities.Contains(TDBCapability::dbcStorageRedirection));
    form->edUser->setText("engineer");
    form->edCacheInterval->setValue(9);
    // Two flags were set; with row 0 unticked, dboUseExternalIDs alone must remain after OK.
    form->clbOptions->item(0)->setCheckState(Qt::Unchecked);
    form->GetOkButton()->click();
    EXPECT_EQ(fConnection->GetUser(), "engineer");
    EXPECT_EQ(fConnection->GetPlaylistCacheInterval(), 9);
    EXPECT_EQ(fConnection->GetOptions(), TDBOptions{TDBOption::dboUseExternalIDs});
}

TEST_F(BaseDBConfigFormTest, AnEmptyDatabaseIDIsRetrievedOnYesAndSavedEmptyOnNo) {
    // "No" (button 1) runs first and leaves the connection with an empty ID. The second dialog
    // thus starts empty, and the fDatabaseID it ends with can have come from nowhere but the
    // retrieval.
    for (const auto& [button, expected] : std::vector<std::pair<int, QString>>{{1, ""}, {0, fDatabaseID}}) {
        auto form = Form();
        form->edDatabaseID->clear();
        TModalScript script({[&](QWidget* iWindow) { Press(iWindow, button); }});
        fLevelConnection->ClearRequests();
        form->GetOkButton()->click();
        EXPECT_EQ(script.Done(), 1u);
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(fConnection->GetDatabaseID(), expected);
    }
    // Cancel refuses to save.
    auto form = Form();
    form->edDatabaseID->clear();
    // Changed after the dialog was filled, so a save of the empty field or of a retrieved ID would
    // overwrite "kept" and be noticed.
    fConnection->SetDatabaseID("kept");
    TModalScript script({[&](QWidget* iWindow) { Press(iWindow, 2); }});
    form->GetOkButton()->click();
    EXPECT_EQ(fConnection->GetDatabaseID(), "kept");
    fConnection->SetDatabaseID(fDatabaseID);
}

TEST_F(BaseDBConfigFormTest, TheStationPickerOffersTheDatabasesStations) {
    auto form = Form();
    form->edStation->setText("9");
    QStringList offered;
    TModalScript script({[&](QWidget* iWindow) {
        auto* picker = dynamic_cast<TSelectSingleItemForm*>(iWindow);
        ASSERT_NE(picker, nullptr);
        for (int i = 0; i < picker->lbItems->count(); ++i)
            offered << picker->lbItems->item(i)->text();
        // The preselected row goes behind the captions. With captions "1=A" and "2=B" the list
        // becomes "1=A", "2=B", "0": last() is the row, and the entry before it is the caption
        // that gets picked.
        offered << QString::number(picker->GetItemIndex());
        picker->SetItemIndex(picker->lbItems->count() - 1);
        picker->btnOk->click();
    }});
    form->btnSelectStationClick();
    ASSERT_GE(offered.size(), 2);
    EXPECT_EQ(offered.last(), "0");
    // The field receives the part before the first '=', so "2=B" would give "2".
    EXPECT_EQ(form->edStation->text(), offered.at(offered.size() - 2).section('=', 0, 0));
    EXPECT_EQ(form->Asked.first(), "default");
}

TEST_F(BaseDBConfigFormTest, RedirectionsAreListedByIDUntilStoragesAreRetrievedAndAnEmptyFolderRemovesOne) {
    // Storage 1 exists in the fixture's database under the name "Music"; storage 9 does not.
    fConnection->SetOverrideLocations(StringsOf({"1=/mnt/music", "9=/mnt/gone"}));
    auto form = Form();
    ASSERT_EQ(form->StorageRowCount(), 2);
    EXPECT_EQ(form->vstStoragesGetText(1, 0), "9");
    EXPECT_EQ(form->vstStoragesGetText(1, 1), "/mnt/gone");
    form->btnStorageRetrieveClick();
    // Retrieval replaces the ID rows with one row per storage found, so 9 loses its row. Its
    // redirection is still kept and written back on OK, as the end of the test checks.
    ASSERT_EQ(form->StorageRowCount(), 1);
    EXPECT_EQ(form->vstStoragesGetText(0, 0), "Music");
    EXPECT_EQ(form->vstStoragesGetText(0, 1), "/mnt/music");
    TModalScript script({[&](QWidget* iWindow) {
        auto* edit = dynamic_cast<TDBDBStorageOverrideEditForm*>(iWindow);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->edName->text(), "Music");
        EXPECT_FALSE(edit->edName->isEnabled());
        EXPECT_EQ(edit->GetOverrideLocation(), "/mnt/music");
        // The empty folder takes the entry for storage 1 out of the override list, while the
        // backup folder is stored in a list of its own under the same ID.
        edit->SetOverrideLocation("");
        edit->SetBackupLocation("/backup/music");
        edit->btnOk->click();
    }});
    form->vstStoragesColumnDblClick(0);
    EXPECT_EQ(form->vstStoragesGetText(0, 1), "");
    form->GetOkButton()->click();
    EXPECT_EQ(fConnection->GetOverrideLocations()->GetText().trimmed(), "9=/mnt/gone");
    EXPECT_EQ(fConnection->GetBackupLocations()->GetValue("1"), "/backup/music");
}

} // namespace
