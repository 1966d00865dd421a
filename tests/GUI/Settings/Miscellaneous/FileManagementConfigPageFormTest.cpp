/*
 * Tests the file management page inside a real control panel window, so that the panel's OK and
 * Apply buttons drive both saving and the refusal of bad input. SetUp registers the page and turns
 * on auto-save, and OpenPage then builds the panel around it. The page shows the values of the
 * instance's file manager. An accepted OK passes the edits to the manager and the store, while a
 * limit that is refused keeps the window open and changes neither.
 */
#include "GUI/Settings/Miscellaneous/FileManagementConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/FileManager.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Window/ControlPanelForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FileManagementConfigPageFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The panel gets its pages through the factory, so the page is registered before OpenPage
        // creates the panel and looks for it at index 0.
        RegisterConfigPage<TFileManagementConfigPageForm, IRuntimeConfigPage>(fInstance->GetFactory());
        TGlobalOptions options = fInstance->GetOptions();
        // The tests read the store right after OK without a separate permanent save, which is why
        // the panel runs with auto-save. The option is added to a copy of the current set, so the
        // others stay as they are.
        options.Include(TGlobalOption::goControlPanelAutoSave);
        fInstance->SetOptions(options);
    }
    void TearDown() override {
        fForm.reset();
        fInstance->Finalize();
    }
    // A second call destroys the previous panel, so a page reference from an earlier call must not
    // be used after it.
    TFileManagementConfigPageForm& OpenPage() {
        fForm.reset(
            CreateInstanceForm<TControlPanelForm>(nullptr, fInstance, InterfaceID<ILastActivePage>()));
        fForm->show();
        return *static_cast<TFileManagementConfigPageForm*>(fForm->GetPages().at(0));
    }
    // The fallback "absent" tells a key that was not written from one stored as empty.
    QString Stored(const char* iKey) {
        return fConfig->ReadString(cMainCategory, "FileManagement", iKey, "absent");
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::unique_ptr<TControlPanelForm> fForm;
};

TEST_F(FileManagementConfigPageFormTest, ShowsTheFileManagersValuesAndGivesBackWhatWasEdited) {
    const IFileManagerPtr manager = fInstance->GetFileManager();
    manager->SetMemoryFileLimit(512);
    manager->SetOptions({TFileManagementOption::fmoLockFiles});
    TFileManagementConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\File Management");
    EXPECT_EQ(page.GetMemoryFileLimitEdit()->text(), "512");
    EXPECT_EQ(page.GetOptionsList()->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(page.GetOptionsList()->item(0)->checkState(), Qt::Unchecked);

    page.GetOptionsList()->item(0)->setCheckState(Qt::Checked);
    // The typed key is added to the existing text, so "512" becomes "5120", and the spin box has
    // to follow the edit.
    QTest::keyClicks(page.GetMemoryFileLimitEdit(), "0");
    EXPECT_EQ(page.GetMemoryFileLimitUpDown()->value(), 5120);
    // Unticking greys both groups; the ticks stay and are stored as they are.
    page.GetEnabledBox()->setChecked(false);
    EXPECT_FALSE(page.GetSettingsGroup()->isEnabled());
    EXPECT_FALSE(page.GetOptionsGroup()->isEnabled());
    fForm->GetOkButton()->click();

    EXPECT_FALSE(fForm->isVisible());
    EXPECT_FALSE(manager->GetEnabled());
    EXPECT_EQ(manager->GetMemoryFileLimit(), 5120);
    // Rows 0 and 2 were ticked when the group was disabled, and both options must still arrive.
    EXPECT_EQ(manager->GetOptions(), (TFileManagementOptions{TFileManagementOption::fmoCacheNetworkFiles,
                                                             TFileManagementOption::fmoLockFiles}));
    EXPECT_EQ(Stored("Enabled"), "off");
    EXPECT_EQ(Stored("MemoryFileLimit"), "5120");
    EXPECT_EQ(Stored("CacheNetworkFiles"), "on");
    EXPECT_EQ(Stored("CacheAllFiles"), "off");
}

TEST_F(FileManagementConfigPageFormTest, ALimitThatIsNoNumberOfTheRangeIsRefusedOnThePage) {
    const IFileManagerPtr manager = fInstance->GetFileManager();
    manager->SetMemoryFileLimit(256);
    // The cases are digits followed by a letter, no text, a number above the range and a negative
    // number.
    for (const char* text : {"12a", "", "40000", "-1"}) {
        SCOPED_TRACE(text);
        TFileManagementConfigPageForm& page = OpenPage();
        page.GetMemoryFileLimitEdit()->clear();
        QTest::keyClicks(page.GetMemoryFileLimitEdit(), text);
        // This edit is valid on its own. The manager must still be enabled afterwards, which shows
        // that one refused field holds back the whole page.
        page.GetEnabledBox()->setChecked(false);
        // Text that is no number leaves the arrows where they were.
        if (QString(text) == "12a") {
            // While "12a" is being typed, "1" and "12" are still numbers and move the spin box;
            // the "a" does not, so 12 remains.
            EXPECT_EQ(page.GetMemoryFileLimitUpDown()->value(), 12);
        }
        fForm->GetOkButton()->click();

        EXPECT_TRUE(fForm->isVisible());
        EXPECT_EQ(fForm->GetActivePage(), &page);
        EXPECT_TRUE(page.GetErrorText().contains(QString("\"%1\"").arg(text)))
            << page.GetErrorText().toStdString();
        // Nothing reached the file manager or the store.
        EXPECT_TRUE(manager->GetEnabled());
        EXPECT_EQ(manager->GetMemoryFileLimit(), 256);
        EXPECT_EQ(Stored("MemoryFileLimit"), "absent");
        EXPECT_EQ(Stored("Enabled"), "absent");
    }

    TFileManagementConfigPageForm& page = OpenPage();
    // The counterpart to the refused texts: 128 is in range, so Apply leaves no error and the
    // manager takes it in place of 256.
    page.GetMemoryFileLimitEdit()->setText("128");
    fForm->GetApplyButton()->click();
    EXPECT_TRUE(page.GetErrorText().isEmpty());
    EXPECT_EQ(manager->GetMemoryFileLimit(), 128);
}

} // namespace
