/*
 * Opens the settings dialog for a Tomvera remote, operates its widgets as a user would and checks
 * what reaches the remote. SetUp builds a program from a short configuration text, gives the
 * remote a few more values and lets the form adapter create the form. The dialog edits copies: the
 * tests check that the remote keeps its old values until Save and has the new ones afterwards.
 * TearDown takes form, remote and program apart in that order.
 */
#include "modules/Tomvera/TomveraRemoteConfigForm.h"

#include "app/ProgramWithRemotes.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/OptionCheckList.h"
#include "GUI/Settings/Remotes/PlayerTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The program with a Tomvera console (not switched on), and the dialog that the settings open for it.
class TomveraRemoteConfigFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        fProgram = std::make_unique<TProgramWithRemotes>(
            QStringLiteral("[Remote0]\r\nType=Tomvera\r\nReadMode=-1\r\nSwitch_5_On=ON AIR\r\n"));
        fRemote =
            std::dynamic_pointer_cast<ITomveraRemote>(fProgram->fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(fRemote, nullptr);
        // Set before the form is made, so that it shows them. Loaded is not among the states the
        // dialog shows, so its colour can prove that Save leaves such states alone.
        fRemote->SetCartwallLEDColor(TPlayerState::psPlaying, TTomveraColor::tvcGreen);
        fRemote->SetCartwallLEDColor(TPlayerState::psLoaded, TTomveraColor::tvcYellow);
        fRemote->SetPlayerUSBChannel(0, 1, 3);
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fProgram->fInstance, fRemote);
        const auto named = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(adapter);
        ASSERT_NE(named, nullptr);
        ASSERT_EQ(named->GetFormClass().ClassName(), "TTomveraRemoteConfigForm");
        fForm.reset(dynamic_cast<TTomveraRemoteConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, fProgram->fInstance, fRemote, nullptr)));
        ASSERT_NE(fForm, nullptr);
        fForm->show();
    }
    void TearDown() override {
        // Runs also when an ASSERT in SetUp has failed, so each of the three may still be null;
        // reset accepts that, while fProgram needs the test before Finish.
        fForm.reset();
        fRemote.reset();
        if (fProgram)
            fProgram->Finish();
    }
    // Opens the editor of a cell as a click does and picks the entry iText.
    template <class TView>
    void Pick(TView& iView, const QModelIndex& iCell, const char* iEditor, const QString& iText) {
        // The editor appears while events are processed, hence the polling. A failed ASSERT leaves
        // Pick but not the test that called it.
        iView.setCurrentIndex(iCell);
        QComboBox* editor = nullptr;
        ASSERT_TRUE(ProcessEventsUntil([&] {
            editor = iView.template findChild<QComboBox*>(QString::fromLatin1(iEditor));
            return editor && editor->isVisible();
        }));
        if (editor->isEditable())
            editor->setCurrentText(iText);
        else
            editor->setCurrentIndex(editor->findText(iText));
    }

    std::unique_ptr<TProgramWithRemotes> fProgram;
    ITomveraRemotePtr fRemote;
    std::unique_ptr<TTomveraRemoteConfigForm> fForm;
};

TEST_F(TomveraRemoteConfigFormTest, TheLEDTreeShowsAndEditsOnlyTheSevenConfigurableStates) {
    QTreeWidget& tree = *fForm->GetLEDTree();
    // The tree holds an item for hidden states too, so that the row is the number of the state;
    // cell below and the topLevelItem calls depend on it.
    ASSERT_EQ(tree.topLevelItemCount(), EnumCountOf(TPlayerState{}));
    QStringList shown;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (!tree.topLevelItem(i)->isHidden())
            shown << tree.topLevelItem(i)->text(lcState);
    EXPECT_EQ(shown, (QStringList{"Empty", "Loading", "Playing", "Fading", "Error", "Paused", "Stopped"}));
    QTreeWidgetItem& playing = *tree.topLevelItem(int(TPlayerState::psPlaying));
    EXPECT_EQ(playing.text(lcColor), "Green");
    EXPECT_EQ(playing.background(lcColor).color(), QColor(0, 255, 0));
    EXPECT_EQ(playing.text(lcBlink), "Blink");

    // The tree must lie on the current page, or its editors would never become visible to Pick.
    fForm->GetPages()->setCurrentIndex(1);
    const auto cell = [&](TPlayerState iState, int iColumn) {
        return tree.model()->index(int(iState), iColumn);
    };
    Pick(tree, cell(TPlayerState::psPlaying, lcColor), "cbLEDValue", "Red");
    Pick(tree, cell(TPlayerState::psPaused, lcBlinkColor), "cbLEDValue", "Yellow");
    Pick(tree, cell(TPlayerState::psPaused, lcSpeed), "cbLEDValue", "Fast");
    tree.topLevelItem(int(TPlayerState::psPaused))->setCheckState(lcBlink, Qt::Checked);
    // The state's own column takes no editor.
    tree.setCurrentIndex(cell(TPlayerState::psError, lcState));
    // Gives an editor the time to open if one were going to. Editors of earlier cells may still
    // exist as children, so visibility is checked and not absence.
    QCoreApplication::processEvents();
    for (const QComboBox* editor : tree.findChildren<QComboBox*>(QStringLiteral("cbLEDValue")))
        EXPECT_FALSE(editor->isVisible());

    EXPECT_EQ(fRemote->GetCartwalLEDColor(TPlayerState::psPlaying), TTomveraColor::tvcGreen);
    fForm->Save();
    EXPECT_EQ(playing.background(lcColor).color(), QColor(255, 0, 0));
    EXPECT_EQ(fRemote->GetCartwalLEDColor(TPlayerState::psPlaying), TTomveraColor::tvcRed);
    EXPECT_TRUE(fRemote->GetCartwalLEDBlink(TPlayerState::psPaused));
    EXPECT_EQ(fRemote->GetCartwalLEDBlinkColor(TPlayerState::psPaused), TTomveraColor::tvcYellow);
    EXPECT_EQ(fRemote->GetCartwalLEDBlinkSpeed(TPlayerState::psPaused), TTomveraBlinkSpeed::tvbsFast);
    // A state outside the configurable seven keeps what it had.
    EXPECT_EQ(fRemote->GetCartwalLEDColor(TPlayerState::psLoaded), TTomveraColor::tvcYellow);
}

TEST_F(TomveraRemoteConfigFormTest, PlayersSwitchesAndTheReadModeAreSavedFromTheirCopies) {
    TPlayerTabs& tabs = *fForm->GetPlayerTabs();
    const IEngineInfoPtr engine = fProgram->fInstance->GetEngineInfo();
    ASSERT_EQ(tabs.GetPlaylistTabs()->count(), engine->GetPlaybackControlCount());
    ASSERT_GE(tabs.GetPlayerTabs()->count(), 2);
    EXPECT_EQ(fForm->GetUSBChannelBox()->currentText(), "none");
    // Player index 1 has channel 3 from SetUp. The channel box and the option list are shared by
    // the tabs, so going to another tab and back must swap in the values of that player.
    tabs.GetPlayerTabs()->setCurrentIndex(1);
    EXPECT_EQ(fForm->GetUSBChannelBox()->currentText(), "USB 3");
    // Entry 0 is none, so entry 4 stands for channel 4, the value expected after Save.
    fForm->GetUSBChannelBox()->setCurrentIndex(4);
    fForm->GetPlayerOptionsList()->item(0)->setCheckState(Qt::Unchecked);
    tabs.GetPlayerTabs()->setCurrentIndex(0);
    EXPECT_EQ(fForm->GetUSBChannelBox()->currentText(), "none");
    EXPECT_EQ(fForm->GetPlayerOptionsList()->item(0)->checkState(), Qt::Checked);

    TCommandGridView& grid = *fForm->GetSwitchGrid();
    ASSERT_EQ(grid.GetModel()->rowCount(), 38);
    // Rows count from 0 and switches from 1: row 4 is switch 5 and row 37 is switch 38. Column 1
    // holds the on command, column 2 the off command.
    EXPECT_EQ(grid.GetModel()->index(4, 1).data().toString(), "ON AIR");
    EXPECT_EQ(grid.GetModel()->index(37, 0).data().toString(), "38");
    fForm->GetPages()->setCurrentIndex(2);
    Pick(grid, grid.GetModel()->index(37, 2), "cbCommand", "CARTWALL MODE OFF AIR");

    EXPECT_EQ(fForm->GetReadModeBox()->currentText(), "Blocking");
    EXPECT_EQ(fForm->GetTimeoutEdit()->text(), "");
    // Entry 1 takes the read mode from the timeout field. The text abc is no number and is saved
    // as 0; the second Save further down stores 250 from the same entry.
    fForm->GetReadModeBox()->setCurrentIndex(1);
    fForm->GetTimeoutEdit()->setText("abc");
    fForm->GetCartwallEnabledBox()->setChecked(true);
    fForm->GetCartwallButtonsBox()->setCurrentIndex(2);

    EXPECT_EQ(fRemote->GetPlayerUSBChannel(0, 1), 3);
    fForm->Save();
    EXPECT_EQ(fRemote->GetPlayerUSBChannel(0, 1), 4);
    EXPECT_FALSE(fRemote->GetPlayerOptions(0, 1).Contains(TTomveraPlayerOption::tvpoPFL));
    EXPECT_TRUE(fRemote->GetPlayerOptions(0, 0).Contains(TTomveraPlayerOption::tvpoPFL));
    EXPECT_EQ(fRemote->GetSwitchOffCommand(38), "CARTWALL MODE OFF AIR");
    EXPECT_EQ(fRemote->GetSwitchOnCommand(5), "ON AIR");
    EXPECT_EQ(fRemote->GetReadMode(), 0);
    EXPECT_TRUE(fRemote->GetCartwallEnabled());
    EXPECT_EQ(fRemote->GetCartwallButtons(), TTomveraCartwallButtons::tvcbAandBButtonsVertical);
    fForm->GetTimeoutEdit()->setText("250");
    fForm->Save();
    EXPECT_EQ(fRemote->GetReadMode(), 250);
}

} // namespace
