/*
 * Checks the two ways a monitored folder's settings travel: through the dialog's controls and
 * through configuration values. Both tests start from the folder the fixture has filled, change
 * some settings, and read the result back from the folder object or from a fresh one. No pass of
 * the monitor runs here.
 */
#include "modules/DBImporter/DBImporterFolderConfigForm.h"
#include "modules/DBImporter/DBImporterFixtures.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class ImporterFolderDialogTest : public ImporterFixture {
protected:
    // The caller owns the dialog. The connection travels as a bare void pointer that holds no
    // reference, so fConnection has to stay alive as long as the dialog; the folder is handed over
    // as the shared object that the tests then inspect.
    std::unique_ptr<TDBImporterFolderConfigForm> Dialog() {
        return std::unique_ptr<TDBImporterFolderConfigForm>(CreateInstanceForm<TDBImporterFolderConfigForm>(
            nullptr, fInstance, static_cast<void*>(fConnection.get()), IInterfacePtr(fFolder)));
    }
};

// The program finds this dialog for a folder; it offers the database's folders and
// storages and writes every setting back, the encoder settings only on saving.
TEST_P(ImporterFolderDialogTest, TheDialogEditsEverySettingOfTheFolder) {
    EXPECT_NE(FindConfigFormAdapter(fInstance, fFolder), nullptr);
    // Matches no row of the storages table, whose single entry is 1, so the dialog has to fall
    // back.
    fFolder->SetDBStorage("no such storage");
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->GetFolderEdit()->text(), fWatched);
    EXPECT_EQ(dialog->GetFolderBox()->currentData().toString(), "12");
    // findData gives -1 for a missing entry, so this proves that the choice exists beside the
    // database's own folders.
    EXPECT_GE(dialog->GetFolderBox()->findData("unsorted"), 0);
    for (int i = 0; i < dialog->GetFolderBox()->count(); ++i)
        EXPECT_FALSE(dialog->GetFolderBox()->itemIcon(i).isNull()) << "each folder shows its icon";
    ASSERT_EQ(dialog->GetStorageBox()->count(), 1);
    EXPECT_EQ(dialog->GetStorageBox()->currentIndex(), 0) << "an unknown storage selects the first";
    EXPECT_EQ(dialog->GetStorageLocation(), fStorage + "/");
    EXPECT_TRUE(dialog->GetSubfolderButton()->isEnabled());
    ASSERT_EQ(dialog->GetTasksList()->count(), 9);
    EXPECT_EQ(dialog->GetTasksList()->item(0)->text(), "Read KMD file");
    // The rows follow the enum, so a task's value is its row number.
    EXPECT_EQ(dialog->GetTasksList()->item(int(TFileImportTask::fitDuration))->checkState(), Qt::Checked);
    EXPECT_EQ(dialog->GetItemTypeBox()->itemText(0), "(not set)");

    // Here too the enum value serves as the row, with row 0 standing for no type.
    dialog->GetItemTypeBox()->setCurrentIndex(int(TPlaylistItemType::pitJingle));
    dialog->GetFolderBox()->setCurrentIndex(dialog->GetFolderBox()->findData("unsorted"));
    dialog->GetSubfolderEdit()->setText("%a");
    dialog->GetConvertBox()->setChecked(true);
    dialog->GetPolicyBox()->setCurrentIndex(int(TDBOverwritePolicy::opSkip));
    dialog->GetTasksList()->item(int(TFileImportTask::fitKMD))->setCheckState(Qt::Checked);
    dialog->Save();
    // The test never touched the storage box: the first entry chosen as fallback replaces the
    // unknown storage on saving.
    EXPECT_EQ(fFolder->GetDBStorage(), "1");
    EXPECT_EQ(fFolder->GetDBFolder(), "unsorted");
    EXPECT_EQ(fFolder->GetItemType(), TPlaylistItemType::pitJingle);
    EXPECT_EQ(fFolder->GetStorageSubfolder(), "%a");
    EXPECT_TRUE(fFolder->GetConvert());
    EXPECT_EQ(fFolder->GetOverwritePolicy(), TDBOverwritePolicy::opSkip);
    // Duration was set by the fixture and KMD ticked above, so saving keeps the old tick and adds
    // the new one.
    EXPECT_EQ(fFolder->GetImportTasks(),
              (TFileImportTasks{TFileImportTask::fitKMD, TFileImportTask::fitDuration}));
}

// The folder's settings survive the configuration: the keys, the task list and the
// encoder settings' sub-section, and a type name of no value reads as not set.
TEST_P(ImporterFolderDialogTest, AFolderRoundTripsThroughTheConfiguration) {
    fFolder->SetItemType(TPlaylistItemType::pitNews);
    fFolder->SetOverwritePolicy(TDBOverwritePolicy::opReplace);
    const IConfigValuesPtr values = fFolder->GetConfig();
    // The empty default makes a missing key fail the comparison.
    EXPECT_EQ(values->ReadString("ImportTasks", ""), "Duration");
    EXPECT_EQ(values->ReadString("ItemType", ""), "News");
    EXPECT_EQ(values->ReadString("OverwritePolicy", ""), "Replace");
    EXPECT_FALSE(values->ReadValues("EncoderSettings_")->GetCount() == 0);
    // Goes through the instance's configuration and into a new list, so nothing of the original
    // objects can help the result.
    fInstance->GetConfig()->WriteMultiSectionValues("dbimporter", "x_Folder", fFolders->GetConfig());
    const auto list = CreateObject<TDBImporterFolderList>(fInstance);
    list->SetConfig(fInstance->GetConfig()->ReadMultiSectionValues("dbimporter", "x_Folder"));
    ASSERT_EQ(list->GetCount(), 1);
    // Comparing the whole text covers each key at once, also those not named above.
    EXPECT_EQ(list->GetItem(0)->GetConfig()->GetText(), values->GetText());

    // The values are altered after the comparison above, which needs them unchanged.
    values->WriteString("ItemType", "NoSuchType");
    values->WriteString("ImportTasks", "All");
    const auto read = CreateObject<TDBImporterFolder>(fInstance);
    // Set beforehand so that the unknown type below can come only from SetConfig, not from the new
    // object's initial state.
    read->SetItemType(TPlaylistItemType::pitMusic);
    read->SetConfig(values);
    EXPECT_EQ(read->GetItemType(), TPlaylistItemType::pitUnknown);
    EXPECT_EQ(read->GetImportTasks(), TFileImportTasks::All());
}

// Runs with the SQLite file alone, so these tests need no database server.
INSTANTIATE_TEST_SUITE_P(SQLite, ImporterFolderDialogTest, ::testing::Values(TImporterBackend::ibLite));

} // namespace
