/*
 * Drives the settings dialogs of the SAS remotes and actions with simulated input, then checks
 * what Save wrote to the objects behind them. The fixture starts a program whose remote points at
 * a local listener that plays the console. Dialog finds each form through the program's own
 * adapter lookup, so a wrongly registered form fails before any widget is touched. Edits stay in
 * the form until Save, and the monitor test also switches the remote on and exchanges real frames
 * with it. Forms are locals of the tests and TearDown releases the remote, so both are gone before
 * the program finishes.
 */
#include "modules/SAS/SASActionConfigForms.h"
#include "modules/SAS/SASRemoteConfigForm.h"

#include "app/ProgramWithRemotes.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/MonitorMemo.h"
#include "GUI/Settings/Remotes/OptionCheckList.h"
#include "GUI/Settings/Remotes/PlayerTabs.h"
#include "modules/SAS/SASFixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The program with a console over TCP, and the dialogs that the settings open for its objects.
class SASConfigFormTest : public ::testing::Test {
protected:
    // The listener already exists, so its port can go into the configuration. The keys count
    // playlists and players from 0 but GPIs from 1: Player_0_1 is the second player of the first
    // playlist, GPI_5 the fifth row of the grid. The tests rely on these values: the remote's
    // sources are CART, MM and ZZ, and the second player has PFL off and no source name.
    void SetUp() override {
        fProgram = std::make_unique<TProgramWithRemotes>(
            QStringLiteral("[Remote0]\r\nType=IPSAS\r\nHost=127.0.0.1\r\nPort=%1\r\nOtherSource0=ZZ\r\n"
                           "Player_0_0_SourceName=MM\r\nPlayer_0_1_PFL=off\r\nGPI_5_On=ON AIR\r\n"
                           "CartwallSource=CART\r\n")
                .arg(fConsole.Port()));
        fRemote =
            std::dynamic_pointer_cast<IIPSASRemote>(fProgram->fInstance->GetRemoteController()->GetItem(0));
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use fRemote
        // without checking it again.
        ASSERT_NE(fRemote, nullptr);
    }
    void TearDown() override {
        // Drops the test's own reference first, so that the program does not finish while its
        // remote is still held from here.
        fRemote.reset();
        // TearDown also runs after a failed SetUp, when there may be no program yet.
        if (fProgram)
            fProgram->Finish();
    }
    // The dialog that the settings would open for iObject, of the class T.
    template <class T>
    std::unique_ptr<T> Dialog(const IInterfacePtr& iObject) {
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fProgram->fInstance, iObject);
        const auto named = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(adapter);
        // Compares class names instead of casting, so a form derived from T counts as a mismatch
        // too. On failure the message names the class that was found, or "none" without a suitable
        // adapter.
        EXPECT_TRUE(named && named->GetFormClass().ClassName() == T::FormClass().ClassName())
            << (named ? named->GetFormClass().ClassName().toStdString() : "none");
        if (!named || named->GetFormClass().ClassName() != T::FormClass().ClassName())
            return nullptr;
        // The form gets no parent, so the unique_ptr is its sole owner and deletes it when the
        // test body ends.
        return std::unique_ptr<T>(dynamic_cast<T*>(
            adapter->CreateEmbeddedConfigForm(nullptr, fProgram->fInstance, iObject, nullptr)));
    }
    // Sends key events, so that the edit reacts as it does to a user: setText would not emit
    // textEdited. Selecting and deleting first makes the new text replace the old one instead of
    // adding to it.
    static void Type(QLineEdit* iEdit, const QString& iText) {
        iEdit->selectAll();
        QTest::keyClick(iEdit, Qt::Key_Delete);
        QTest::keyClicks(iEdit, iText);
    }

    // Declared before the program, so it is there when SetUp asks for its port and is destroyed
    // after the program.
    TTestListener fConsole;
    std::unique_ptr<TProgramWithRemotes> fProgram;
    IIPSASRemotePtr fRemote;
};

TEST_F(SASConfigFormTest, ThePagesEditTheSourcesAndGPICommandsAndOnlySavingWritesThem) {
    const auto form = Dialog<TIPSASRemoteConfigForm>(fRemote);
    ASSERT_NE(form, nullptr);
    // The wait for the grid's editor further down needs a shown form: isVisible stays false for a
    // child of a hidden window.
    form->show();
    EXPECT_EQ(form->GetHostEdit()->text(), "127.0.0.1");
    const IEngineInfoPtr engine = fProgram->fInstance->GetEngineInfo();
    ASSERT_GE(engine->GetPlayerCount(0), 2);
    ASSERT_EQ(form->GetPlayerTabs()->GetPlaylistTabs()->count(), engine->GetPlaybackControlCount());
    EXPECT_EQ(form->GetPlayerTabs()->GetPlaylistTabs()->tabText(0), "Playlist 1");
    EXPECT_EQ(form->GetPlayerTabs()->GetPlayerTabs()->count(), engine->GetPlayerCount(0));
    EXPECT_EQ(form->GetPlayerTabs()->GetPlayerTabs()->tabText(1), "Player 2");
    QListWidget& options = *form->GetPlayerOptionsList();
    ASSERT_EQ(options.count(), 2);
    EXPECT_EQ(options.item(0)->text(), "Automatic PFL switch");
    EXPECT_EQ(options.item(1)->text(), "Use PAUSE/STOP");
    const auto checks = [&] {
        // One digit per option, PFL first: "10" would be PFL ticked and PAUSE/STOP not.
        return QString::number(options.item(0)->checkState() == Qt::Checked) +
               QString::number(options.item(1)->checkState() == Qt::Checked);
    };
    EXPECT_EQ(form->GetPlayerSourceEdit()->text(), "MM");
    // The configuration has no option keys for the first player, so both boxes start ticked.
    EXPECT_EQ(checks(), "11");

    // The second player's working copy keeps what is typed and ticked while other players show.
    form->GetPages()->setCurrentIndex(1);
    form->GetPlayerTabs()->GetPlayerTabs()->setCurrentIndex(1);
    EXPECT_EQ(form->GetPlayerSourceEdit()->text(), "");
    // Player_0_1_PFL=off clears the first box; the second, without a key, stays ticked.
    EXPECT_EQ(checks(), "01");
    // Nine characters, of which the last must be dropped.
    Type(form->GetPlayerSourceEdit(), "NEWSDESK1");
    options.item(1)->setCheckState(Qt::Unchecked);
    form->GetPlayerTabs()->GetPlayerTabs()->setCurrentIndex(0);
    EXPECT_EQ(form->GetPlayerSourceEdit()->text(), "MM");
    form->GetPlayerTabs()->GetPlayerTabs()->setCurrentIndex(1);
    EXPECT_EQ(form->GetPlayerSourceEdit()->text(), "NEWSDESK") << "at most 8 characters";
    EXPECT_EQ(checks(), "00");

    TCommandGridView& grid = *form->GetGPIGrid();
    TCommandGridModel& gpi = *grid.GetModel();
    // Row n stands for GPI n + 1, so row 4 holds the command configured as GPI_5_On. Column 1 is
    // the command for on, column 2 the one for off.
    ASSERT_EQ(gpi.rowCount(), 64);
    EXPECT_EQ(gpi.index(0, 0).data().toString(), "1");
    EXPECT_EQ(gpi.index(63, 0).data().toString(), "64");
    EXPECT_EQ(gpi.index(4, 1).data().toString(), "ON AIR");
    form->GetPages()->setCurrentIndex(5);
    // The off command of GPI 64, the last row. Its page was brought to the front first, because
    // the editor cannot become visible on a page that is not showing.
    grid.setCurrentIndex(gpi.index(63, 2));
    QComboBox* editor = nullptr;
    // The search is repeated while events are processed, since the combo box need not exist as
    // soon as the cell becomes current.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        editor = grid.findChild<QComboBox*>(QStringLiteral("cbCommand"));
        return editor && editor->isVisible();
    }));
    // The editor is left open, so the save must also work for a command whose cell the user has
    // not left.
    editor->setCurrentText("CARTWALL MODE OFF AIR");

    EXPECT_EQ(form->GetOtherSourcesMemo()->toPlainText(), "ZZ");
    // The empty line in the middle must not become a source; the list of sources after saving has
    // no empty name.
    form->GetOtherSourcesMemo()->setPlainText("AA\n\nZZ");
    EXPECT_EQ(form->GetCartwallSourceEdit()->text(), "CART");
    Type(form->GetCartwallSourceEdit(), "CW");
    Type(form->GetVTPlayerAEdit(), "VTA");
    // Not a number: saving must give 18512, neither 0 nor the listener's port from the
    // configuration.
    form->GetPortEdit()->setText("abc");

    // Nothing reaches the remote before saving.
    EXPECT_EQ(fRemote->GetPlayerSourceName(0, 1), "");
    EXPECT_EQ(fRemote->GetGPIOffCommand(64), "");
    form->Save();
    EXPECT_EQ(fRemote->GetPlayerSourceName(0, 1), "NEWSDESK");
    // Both boxes were unticked, which is the empty set of options. The first player's options are
    // checked next, since both players share the same two boxes.
    EXPECT_EQ(fRemote->GetPlayerOptions(0, 1), TSASPlayerOptions());
    EXPECT_EQ(fRemote->GetPlayerOptions(0, 0), cDefaultSASPlayerOptions);
    EXPECT_EQ(fRemote->GetGPIOffCommand(64), "CARTWALL MODE OFF AIR");
    EXPECT_EQ(fRemote->GetGPIOnCommand(5), "ON AIR");
    EXPECT_EQ(fRemote->GetVTPlayerASource(), "VTA");
    EXPECT_EQ(fRemote->GetPort(), 18512);
    // One sorted list drawn from the players, the VT player, the cartwall and the memo. CART is
    // missing because CW replaced it.
    EXPECT_EQ(fRemote->GetAllSources(), (QStringList{"AA", "CW", "MM", "NEWSDESK", "VTA", "ZZ"}));
    // Reads the key itself, to show that the save reached the configuration and not just the
    // remote's own state.
    EXPECT_EQ(fRemote->GetConfig()->ReadString("CartwallSource", QString()), "CW");
}

// Uses its own program, as the fixture's remote is one over TCP. The test needs a port box with at
// least one entry and no COM77 among them. Opening the form selects entry 0, and saving then
// replaces the stored COM77 even though the user chose nothing.
TEST(SASSerialConfigForm, APortNoLongerListedGivesWayToTheFirstListedOne) {
    TProgramWithRemotes program(QStringLiteral("[Remote0]\r\nType=SerialSAS\r\nPort=COM77\r\n"));
    {
        const auto remote =
            std::dynamic_pointer_cast<ISerialSASRemote>(program.fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(remote, nullptr);
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(program.fInstance, remote);
        const std::unique_ptr<TSerialSASRemoteConfigForm> form(dynamic_cast<TSerialSASRemoteConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, program.fInstance, remote, nullptr)));
        ASSERT_NE(form, nullptr);
        QComboBox& ports = *form->GetPortBox();
        ASSERT_GT(ports.count(), 0);
        EXPECT_EQ(ports.findText("COM77"), -1);
        EXPECT_EQ(ports.currentIndex(), 0);
        form->Save();
        EXPECT_EQ(remote->GetPort(), ports.itemText(0));
    }
    // The block above has ended, so the form, the adapter and the remote are released before the
    // program finishes.
    program.Finish();
}

TEST_F(SASConfigFormTest, TheMonitorShowsTheFramesBothWaysAndKeepsTheNewestFifty) {
    const auto form = Dialog<TIPSASRemoteConfigForm>(fRemote);
    ASSERT_NE(form, nullptr);
    // Switched on after the form was created, so that the monitor is there for the first frame.
    fProgram->fInstance->GetRemoteController()->SetActive(true);
    TConsoleLine line(fConsole.Accept());
    ASSERT_TRUE(line.IsValid());
    EXPECT_TRUE(line.ReadThrough(SASFrame(SAS_SELECT_SOURCE, Name8("ZZ"))).startsWith(Hex("02 01 72 8E")));
    TMonitorMemo& monitor = *form->GetMonitor();
    // One reset and one select frame for each of the sources CART, MM and ZZ make four lines. The
    // second player has no source name and adds none.
    ASSERT_TRUE(ProcessEventsUntil([&] { return monitor.Lines().size() == 4; }));
    // The monitor shows the command and its data without start byte, length and checksum. A reset
    // has no data, so nothing follows the space after 72.
    EXPECT_TRUE(monitor.Lines()[0].endsWith(": Send: 72 ")) << monitor.Lines()[0].toStdString();
    // 43 41 52 54 is CART in ASCII, padded with spaces (20) to eight bytes.
    EXPECT_TRUE(monitor.Lines()[1].endsWith(": Send: 07 43 41 52 54 20 20 20 20"))
        << monitor.Lines()[1].toStdString();

    // Asks for the device status, which the remote answers with 02 77. That makes two more lines,
    // one received and one sent; the acknowledgement byte gets no line.
    ASSERT_TRUE(line.Send(Hex("02 01 01 FF")));
    ASSERT_TRUE(ProcessEventsUntil([&] { return monitor.Lines().size() == 6; }));
    EXPECT_TRUE(monitor.Lines()[4].endsWith(": Receive: 01 ")) << monitor.Lines()[4].toStdString();
    EXPECT_TRUE(monitor.Lines()[5].endsWith(": Send: 02 77")) << monitor.Lines()[5].toStdString();

    QByteArray frames;
    // The zero is appended as a char, so it stays a data byte of the frame instead of ending a
    // string.
    for (int fader = 1; fader <= 60; ++fader)
        frames += SASFrame(SAS_FADERSTATUS, QByteArray(1, char(fader)) + char(0));
    ASSERT_TRUE(line.Send(frames));
    ASSERT_TRUE(ProcessEventsUntil([&] { return monitor.Lines().last().endsWith(": Receive: 04 3C 00"); }));
    EXPECT_EQ(monitor.Lines().size(), 50);
    // Of the 60 status lines the newest 50 remain: 60 - 50 + 1 = 11, which is 0B. The six lines
    // from before are gone as well.
    EXPECT_TRUE(monitor.Lines().first().endsWith(": Receive: 04 0B 00"))
        << monitor.Lines().first().toStdString();
}

TEST_F(SASConfigFormTest, EachActionOpensItsDialogWithTheSourcesOfItsRemoteAndTheGPIInRange) {
    const auto level = CreateObject<TSASSetFaderLevelAction>(fProgram->fInstance);
    level->SetLevel(-10);
    level->SetFadeTime(1000);
    const auto levelForm = Dialog<TSASSetFaderLevelActionConfigForm>(level);
    ASSERT_NE(levelForm, nullptr);
    EXPECT_EQ(levelForm->GetLevelBox()->value(), -10);
    EXPECT_EQ(levelForm->GetFadeTimeBox()->value(), 1000);
    EXPECT_EQ(levelForm->GetRemoteBox()->currentText(), "Remote 1");
    QComboBox& sources = *levelForm->GetSourceBox();
    QStringList offered;
    for (int i = 0; i < sources.count(); ++i)
        offered << sources.itemText(i);
    EXPECT_EQ(offered, (QStringList{"CART", "MM", "ZZ"}));
    // A new action has no source, and without one the dialog cannot be confirmed.
    EXPECT_FALSE(levelForm->GetOkButton()->isEnabled());
    sources.setCurrentText("MM");
    EXPECT_TRUE(levelForm->GetOkButton()->isEnabled());
    levelForm->GetFadeTimeBox()->setValue(39);
    levelForm->GetLevelBox()->setValue(127);
    levelForm->Save();
    EXPECT_EQ(level->GetSourceName(), "MM");
    EXPECT_EQ(level->GetFadeTime(), 39);
    EXPECT_EQ(level->GetLevel(), 127);

    const auto gain = Dialog<TBaseSASSourceLevelActionConfigForm>(
        CreateObject<TSASSetFaderInputGainAction>(fProgram->fInstance));
    ASSERT_NE(gain, nullptr);
    // The gain dialog has a level but no fade time. The spin box is looked up by object name,
    // because this form class offers no getter that could return null.
    EXPECT_EQ(gain->findChild<QSpinBox*>(QStringLiteral("udFadeTime")), nullptr);
    for (const IInterfacePtr& action :
         {IInterfacePtr(CreateObject<TSASSetPFLOnAction>(fProgram->fInstance)),
          IInterfacePtr(CreateObject<TSASSetFaderStartOffAction>(fProgram->fInstance))}) {
        const auto form = Dialog<TBaseSASSourceActionConfigForm>(action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->findChild<QSpinBox*>(QStringLiteral("udLevel")), nullptr);
    }

    struct TCase {
        int Stored;
        int Shown;
    };
    for (const TCase c : {TCase{0, 1}, TCase{100, 64}, TCase{7, 7}}) {
        SCOPED_TRACE(c.Stored);
        const auto action = CreateObject<TSASSetGPIOnAction>(fProgram->fInstance);
        action->SetNumber(c.Stored);
        const auto form = Dialog<TBaseSASSetGPIActionConfigForm>(action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetNumberBox()->value(), c.Shown);
        form->Save();
        EXPECT_EQ(action->GetNumber(), c.Shown);
    }
}

} // namespace
