/*
 * Drives the settings dialogs of the DHD remote and its actions against a running program, with a
 * local listener in the console's place. The fixture builds the program from a configuration text,
 * takes its first remote and opens the dialog through the same adapter lookup that ActionDialog
 * uses for actions. The tests then change widgets, call Save and read the result back from the
 * remote or action, or send packets from the listener and read the monitor's lines. Editors,
 * connections and monitor lines need the event loop, so these steps wait with ProcessEventsUntil.
 */
#include "modules/DHD/RM4200DRemoteConfigForm.h"
#include "modules/DHD/DHDActionConfigForms.h"

#include "app/ProgramWithRemotes.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/TestSupport.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/MonitorMemo.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

QByteArray HexBytes(const char* iText) {
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

// The program with a DHD console on TCP, and the dialog that the settings open for it.
class RM4200DRemoteConfigFormTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body but still run TearDown.
    void SetUp() override {
        // The listener is a member and thus exists before SetUp, so its port can go into the
        // configuration. The serial port "nowhere" and the few commands and channels are what the
        // tests later look for.
        fProgram = std::make_unique<TProgramWithRemotes>(
            QStringLiteral("[Remote0]\r\nType=RM4200D\r\nCommunicationMode=TCP\r\nHostname=127.0.0.1\r\n"
                           "TCPPort=%1\r\nSerialPort=nowhere\r\nLogicOn5=ON AIR\r\nVTMicChannel=3\r\n")
                .arg(fConsole.Port()));
        fRemote =
            std::dynamic_pointer_cast<IRM4200DRemote>(fProgram->fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(fRemote, nullptr);
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fProgram->fInstance, fRemote);
        ASSERT_NE(adapter, nullptr);
        fForm.reset(dynamic_cast<TBaseRM4200DRemoteConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, fProgram->fInstance, fRemote, nullptr)));
        ASSERT_NE(fForm, nullptr);
    }
    // The order matters: the dialog goes before the remote it edits, and both references are
    // dropped before the program finishes. fProgram is null if its construction threw.
    void TearDown() override {
        fForm.reset();
        fRemote.reset();
        if (fProgram)
            fProgram->Finish();
    }

    TTestListener fConsole;
    std::unique_ptr<TProgramWithRemotes> fProgram;
    IRM4200DRemotePtr fRemote;
    std::unique_ptr<TBaseRM4200DRemoteConfigForm> fForm;
};

TEST_F(RM4200DRemoteConfigFormTest, TheGridEditsEveryLogicAddressAndTheFieldsSaveTheirSettings) {
    TBaseRM4200DRemoteConfigForm& form = *fForm;
    EXPECT_TRUE(form.GetTCPRadio()->isChecked());
    EXPECT_FALSE(form.GetSerialPortBox()->isEnabled());
    EXPECT_EQ(form.GetHostnameEdit()->text(), "127.0.0.1");
    EXPECT_EQ(form.GetVTMicEdit()->text(), "3");
    // This channel is not in the configuration, and an unset channel shows as blank rather than as
    // 0.
    EXPECT_EQ(form.GetVTPlayerAEdit()->text(), "");

    TCommandGridView& grid = *form.GetLogicGrid();
    TCommandGridModel& logic = *grid.GetModel();
    // One row for each address from 0 to 4095, so row and address are equal. Column 0 is the
    // read-only address, column 1 the command for on and column 2 the one for off.
    ASSERT_EQ(logic.rowCount(), 4096);
    EXPECT_EQ(logic.index(0, 0).data().toString(), "0");
    EXPECT_EQ(logic.index(4095, 0).data().toString(), "4095");
    EXPECT_EQ(logic.index(5, 1).data().toString(), "ON AIR");
    EXPECT_FALSE(logic.flags(logic.index(7, 0)) & Qt::ItemIsEditable);
    // Qt reports a widget as visible only if its ancestors are too, so the form must be shown and
    // the grid's page be current before the wait for an editor below can succeed.
    form.show();
    form.GetPages()->setCurrentIndex(1);
    // A cell that becomes current opens its editor, which offers the commands and takes any text;
    // saving writes what is still open in the editor.
    const auto edit = [&](int iRow, int iColumn, const QString& iText) {
        grid.setCurrentIndex(logic.index(iRow, iColumn));
        QComboBox* editor = nullptr;
        EXPECT_TRUE(ProcessEventsUntil([&] {
            editor = grid.findChild<QComboBox*>(QStringLiteral("cbCommand"));
            return editor && editor->isVisible();
        }));
        // EXPECT_TRUE goes on after a failure, so a missing editor must end the step here.
        if (!editor)
            return;
        EXPECT_GT(editor->count(), 0);
        editor->setCurrentText(iText);
    };
    edit(0, 1, "PLAYER 1-1 START");
    edit(4095, 2, "CARTWALL MODE OFF AIR");
    // No other cell becomes current after this one, so its editor is still open when Save runs;
    // the stored "ON AIR" must be cleared all the same.
    edit(5, 1, "");

    form.GetVTMicEdit()->setText("");
    form.GetVTPlayerBEdit()->setText("12");
    // Text that is no number leaves the port as it was, whereas 70000 further down is a number out
    // of range and makes Save raise.
    form.GetTCPPortEdit()->setText("no number");
    const quint16 port = fRemote->GetTCPPort();
    form.Save();
    EXPECT_EQ(fRemote->GetLogicOnCommand(0), "PLAYER 1-1 START");
    EXPECT_EQ(fRemote->GetLogicOffCommand(4095), "CARTWALL MODE OFF AIR");
    EXPECT_EQ(fRemote->GetLogicOnCommand(5), "");
    EXPECT_EQ(fRemote->GetVTMicChannel(), 0);
    EXPECT_EQ(fRemote->GetVTPlayerBChannel(), 12);
    EXPECT_EQ(fRemote->GetTCPPort(), port);

    form.GetTCPPortEdit()->setText("70000");
    EXPECT_TRUE(ErrorOf([&] { form.Save(); }).contains("70000"));
    EXPECT_EQ(fRemote->GetTCPPort(), port);
    // The serial line: the port not among the listed ones gives way to the first listed.
    form.GetSerialRadio()->setChecked(true);
    EXPECT_TRUE(form.GetSerialPortBox()->isEnabled());
    EXPECT_FALSE(form.GetHostnameEdit()->isEnabled());
    // The field still holds the 70000 that made the last Save raise, so a valid port goes in
    // first.
    form.GetTCPPortEdit()->setText("2008");
    form.Save();
    EXPECT_EQ(fRemote->GetCommunicationMode(), TCommunicationMode::cmSerial);
    EXPECT_EQ(fRemote->GetSerialPort(), form.GetSerialPortBox()->itemText(0));
}

TEST_F(RM4200DRemoteConfigFormTest, TheMonitorShowsWhatTheConsoleSendsWithinItsBound) {
    fProgram->fInstance->GetRemoteController()->SetActive(true);
    TTestConnection line = fConsole.Accept();
    ASSERT_TRUE(line.IsValid());
    TMonitorMemo& monitor = *fForm->GetMonitor();
    ASSERT_TRUE(line.Send(RM4200DTCPPacket(0x110E0000, HexBytes("00 05 01"))));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !monitor.Lines().isEmpty(); }));
    const QString first = monitor.Lines().first();
    // The data bytes 00 05 are the address, high byte first, and 01 is the state, which gives
    // SETLOGIC 5 1.
    EXPECT_TRUE(first.endsWith(": receive: 110E0000 00 05 01 (SETLOGIC 5 1)")) << first.toStdString();
    // Stamped with the day and time.
    EXPECT_TRUE(first.contains(QString::number(QDate::currentDate().day()))) << first.toStdString();

    // Packets of other kinds have no decoded text; a short logic packet reads "?".
    ASSERT_TRUE(line.Send(RM4200DTCPPacket(0x11030000, HexBytes("10 07 FF 38")) +
                          RM4200DTCPPacket(0x0000050E, HexBytes("00 05"))));
    ASSERT_TRUE(ProcessEventsUntil([&] { return monitor.Lines().size() == 3; }));
    EXPECT_TRUE(monitor.Lines()[1].endsWith(": receive: 11030000 10 07 FF 38"))
        << monitor.Lines()[1].toStdString();
    // The identifier is padded with spaces to eight places, so 50E has five in front of it besides
    // the separating one.
    EXPECT_TRUE(monitor.Lines()[2].endsWith(": receive:      50E 00 05 (?)"))
        << monitor.Lines()[2].toStdString();

    QByteArray many;
    // The address runs from 1 to 60 with state 0, so each line can be told from the others by its
    // number.
    for (int i = 1; i <= 60; ++i)
        many += RM4200DTCPPacket(0x110E0000, QByteArray(1, char(i >> 8)) + char(i & 0xFF) + char(0));
    ASSERT_TRUE(line.Send(many));
    ASSERT_TRUE(ProcessEventsUntil([&] { return monitor.Lines().last().contains("SETLOGIC 60 0"); }));
    // Three earlier lines and 60 new ones make 63; the memo keeps the latest 50, so the oldest one
    // left is address 11.
    EXPECT_EQ(monitor.Lines().size(), 50);
    EXPECT_TRUE(monitor.Lines().first().contains("SETLOGIC 11 0")) << monitor.Lines().first().toStdString();
}

// The dialog that the settings open for an action: its class's name, and the dialog.
template <class T>
std::unique_ptr<T> ActionDialog(const IInstanceDataPtr& iInstance, const IInterfacePtr& iAction) {
    const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(iInstance, iAction);
    const auto named = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(adapter);
    // The class name is compared before a dialog is created, so a wrong match is reported with the
    // name that was found. A null adapter also ends up here, as "none", because the cast of a null
    // pointer gives null.
    EXPECT_TRUE(named && named->GetFormClass().ClassName() == T::FormClass().ClassName())
        << (named ? named->GetFormClass().ClassName().toStdString() : "none");
    // ASSERT cannot be used in a function that returns a value, so the check is repeated and the
    // caller's ASSERT_NE stops the test.
    if (!named || named->GetFormClass().ClassName() != T::FormClass().ClassName())
        return nullptr;
    return std::unique_ptr<T>(
        dynamic_cast<T*>(adapter->CreateEmbeddedConfigForm(nullptr, iInstance, iAction, nullptr)));
}

TEST_F(RM4200DRemoteConfigFormTest, EachActionOpensItsDialogWithItsValuesInRange) {
    const IInstanceDataPtr instance = fProgram->fInstance;
    const auto logic = CreateObject<TRM4200DSetLogicAction>(instance);
    // 5000 is above the box's maximum: the dialog shows 4095, and Save writes that back to the
    // action.
    logic->SetAddress(5000);
    logic->SetValue(true);
    const auto logicForm = ActionDialog<TRM4200DSetLogicActionConfigForm>(instance, logic);
    ASSERT_NE(logicForm, nullptr);
    EXPECT_EQ(logicForm->GetAddressBox()->value(), 4095);
    EXPECT_TRUE(logicForm->GetOnRadio()->isChecked());
    EXPECT_EQ(logicForm->GetRemoteBox()->currentText(), "Remote 1");
    logicForm->GetOffRadio()->setChecked(true);
    logicForm->Save();
    EXPECT_EQ(logic->GetAddress(), 4095);
    EXPECT_FALSE(logic->GetValue());

    const auto pfl = CreateObject<TRM4200DSetPFLAction>(instance);
    pfl->SetChannel(40000);
    const auto pflForm = ActionDialog<TRM4200DSetPFLActionConfigForm>(instance, pfl);
    ASSERT_NE(pflForm, nullptr);
    EXPECT_EQ(pflForm->GetChannelBox()->value(), 32767);
    EXPECT_TRUE(pflForm->GetOffRadio()->isChecked());
    pflForm->GetChannelBox()->setValue(12);
    pflForm->GetOnRadio()->setChecked(true);
    pflForm->GetAutoMuteBox()->setChecked(true);
    pflForm->Save();
    EXPECT_EQ(pfl->GetChannel(), 12);
    EXPECT_TRUE(pfl->GetValue());
    EXPECT_TRUE(pfl->GetAutoMute());

    // The names must be equal, so the shared base class is itself the dialog here, not a class
    // derived from it.
    const auto fader = ActionDialog<TBaseRM4200DChannelValueActionConfigForm>(
        instance, CreateObject<TRM4200DSetFaderOnAction>(instance));
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->findChild<QCheckBox*>(QStringLiteral("cbAutoMute")), nullptr);
    const auto allOff = ActionDialog<TBaseRM4200DActionConfigForm>(
        instance, CreateObject<TRM4200DSetAllPFLOffAction>(instance));
    ASSERT_NE(allOff, nullptr);
    // Switching off every PFL takes no channel, so there must be no number box at all.
    EXPECT_EQ(allOff->findChild<QSpinBox*>(), nullptr);
}

} // namespace
