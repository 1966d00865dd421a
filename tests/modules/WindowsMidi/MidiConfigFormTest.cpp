#include "Classes/Instance/RemoteController.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/InstanceFormClass.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "modules/WindowsMidi/EditMidiCommandsForm.h"
#include "modules/WindowsMidi/MidiCommandConfigForm.h"
#include "modules/WindowsMidi/MidiRemote.h"
#include "modules/WindowsMidi/MidiRemoteConfigForm.h"

#include "Classes/RemoteFixtures.h"
#include "modules/Scripting/ScriptingFixture.h"
#include "modules/WindowsMidi/MidiFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The configuration utility's instance of the real program on a JACK server of the test,
// whose MIDI client's port "send0" is input device 0; the remote list holds one MIDI remote
// on it with one command.
class MidiConfigFormTest : public ScriptingFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(fJack.Server().Failure().isEmpty()) << fJack.Server().Failure().toStdString();
        fClient = std::make_unique<TMidiTestClient>(1);
        QDir(Root()).mkpath("config");
        QFile file(Root() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Remote0]\r\nType=MIDI\r\nDevice=0\r\n"
                   "Command0_Type=MidiCommand\r\nCommand0_Status=176\r\nCommand0_Data1=7\r\n"
                   "Command0_Data2Condition=Any\r\nCommand0_Command=VOLUME $DATA2\r\n");
        file.close();
        Create("config");
        ASSERT_EQ(fInstance->GetRemoteController()->GetCount(), 1);
        fRemote = std::dynamic_pointer_cast<IMidiRemote>(fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(fRemote, nullptr);
        // The dialog that the page "Remote Control" opens for the remote.
        fAdapter = FindConfigFormAdapter(fInstance, fRemote);
        const auto form = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(fAdapter);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->GetFormClass().ClassName(), "TMidiRemoteConfigForm");
    }
    void TearDown() override {
        fRemote.reset();
        fAdapter.reset();
        ScriptingFixture::TearDown();
        fClient.reset();
    }
    bool DeviceOpen() { return ConnectionsOf(fJack.Server(), "tester:send0").size() == 1; }

    TDefaultJackServer fJack;
    std::unique_ptr<TMidiTestClient> fClient;
    IMidiRemotePtr fRemote;
    IConfigFormAdapterPtr fAdapter;
};

QStringList Row(QTreeWidget* iView, int iRow) {
    const QTreeWidgetItem* item = iView->topLevelItem(iRow);
    return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
}

// A note-on and a system-exclusive message of the JACK client appear in the monitor; the
// double-clicked note-on becomes a command through the command's dialog and reaches the
// remote on OK, the SYSEX row adds nothing; the monitor lets the device go with the dialog.
TEST_F(MidiConfigFormTest, TheMonitorShowsTheClientsMessagesAndADoubleClickedOneIsAddedOnOk) {
    SKIP_JACK_MIDI_EVENTS_UNDER_THREAD_SANITIZER();
    QString sysexAnswer;
    TModalScript script(
        {[&](QWidget* iWindow) {
             auto* dialog = dynamic_cast<TMidiRemoteConfigForm*>(iWindow);
             ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
             EXPECT_EQ(dialog->windowTitle(), "MIDI Configuration");
             EXPECT_EQ(dialog->GetDeviceBox()->currentText(), "tester:send0");
             ASSERT_TRUE(dialog->GetMonitorBox()->isEnabled());
             dialog->GetMonitorBox()->click();
             ASSERT_TRUE(dialog->GetMonitorBox()->isChecked());
             EXPECT_FALSE(dialog->GetDeviceBox()->isEnabled());
             ASSERT_TRUE(ProcessEventsUntil([&] { return DeviceOpen(); }));
             fClient->Send(0, {0x90, 0x3C, 0x64});
             fClient->Send(0, {0xF0, 0x7D, 0x01, 0xF7});
             QTreeWidget* monitor = dialog->GetMonitor();
             ASSERT_TRUE(ProcessEventsUntil([&] { return monitor->topLevelItemCount() == 2; }));
             EXPECT_EQ(Row(monitor, 0), (QStringList{"90", "3C", "64"}));
             EXPECT_EQ(Row(monitor, 1), (QStringList{"SYSEX", "", "F0 7D 01 F7"}));
             // The SYSEX row: a message, no command.
             monitor->setCurrentItem(monitor->topLevelItem(1));
             QMetaObject::invokeMethod(
                 dialog, [dialog] { dialog->MonitorDoubleClicked(); }, Qt::QueuedConnection);
         },
         [&](QWidget* iWindow) {
             auto* message = dynamic_cast<TMessageForm*>(iWindow);
             ASSERT_NE(message, nullptr) << iWindow->windowTitle().toStdString();
             sysexAnswer = message->Message->text();
             FindChildWithText<QPushButton>(iWindow, "OK")->click();
         },
         [&](QWidget* iWindow) {
             auto* dialog = dynamic_cast<TMidiRemoteConfigForm*>(iWindow);
             ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
             EXPECT_EQ(dialog->GetWorkingCommands()->GetCount(), 1);
             dialog->GetMonitor()->setCurrentItem(dialog->GetMonitor()->topLevelItem(0));
             QMetaObject::invokeMethod(
                 dialog, [dialog] { dialog->MonitorDoubleClicked(); }, Qt::QueuedConnection);
         },
         [&](QWidget* iWindow) {
             auto* command = dynamic_cast<TMidiCommandConfigForm*>(iWindow);
             ASSERT_NE(command, nullptr) << iWindow->windowTitle().toStdString();
             EXPECT_EQ(command->GetStatusBox()->currentText(), "90");
             EXPECT_EQ(command->GetData1Box()->currentText(), "3C");
             EXPECT_EQ(command->GetData2ConditionBox()->currentText(), "=");
             EXPECT_EQ(command->GetData2Box()->currentText(), "64");
             EXPECT_TRUE(command->GetData2Box()->isEnabled());
             // The status list ends before the system messages.
             EXPECT_EQ(command->GetStatusBox()->itemText(command->GetStatusBox()->count() - 1), "EF");
             command->GetData2ConditionBox()->setCurrentIndex(6);
             EXPECT_FALSE(command->GetData2Box()->isEnabled());
             command->GetData2ConditionBox()->setCurrentIndex(0);
             EXPECT_TRUE(command->GetData2Box()->isEnabled());
             command->GetCommandBox()->setEditText("ON AIR");
             StepShot(iWindow, "midi-2-command");
             command->GetOkButton()->click();
         },
         [&](QWidget* iWindow) {
             auto* dialog = dynamic_cast<TMidiRemoteConfigForm*>(iWindow);
             ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
             ASSERT_EQ(dialog->GetMonitorMessages().size(), 2u);
             EXPECT_EQ(dialog->GetMonitorMessages()[0].WasAdded, 1);
             EXPECT_EQ(dialog->GetMonitorMessages()[1].WasAdded, 0);
             EXPECT_EQ(dialog->GetWorkingCommands()->GetCount(), 2);
             // The remote has not seen it yet.
             EXPECT_EQ(fRemote->GetCommands()->GetCount(), 1);
             StepShot(iWindow, "midi-1-monitor");
             dialog->GetPages()->setCurrentIndex(1);
             EXPECT_TRUE(ProcessEventsUntil(
                 [&] { return dialog->GetCommandsPage()->GetTreeView()->model()->rowCount() == 2; }));
             StepShot(iWindow, "midi-3-commands");
             dialog->GetOkButton()->click();
         }});
    EXPECT_TRUE(fAdapter->ConfigureObject(fInstance, fRemote, nullptr));
    EXPECT_EQ(script.Done(), 5u);
    EXPECT_EQ(sysexAnswer, "SYSEX messages cannot be used for commands.");
    const IMidiCommandListPtr commands = fRemote->GetCommands();
    ASSERT_EQ(commands->GetCount(), 2);
    EXPECT_EQ(commands->GetItem(0)->GetCommand(), "VOLUME $DATA2");
    const IMidiCommandPtr added = commands->GetItem(1);
    EXPECT_EQ(added->GetStatus(), 0x90);
    EXPECT_EQ(added->GetData1(), 0x3C);
    EXPECT_EQ(added->GetData2(), 0x64);
    EXPECT_EQ(added->GetData2Condition(), TDataCondition::dcEquals);
    EXPECT_EQ(added->GetCommand(), "ON AIR");
    EXPECT_TRUE(added->GetEnabled());
    EXPECT_EQ(fRemote->GetDevice(), 0);
    // The monitor's hold on the device ended with the dialog.
    EXPECT_TRUE(WaitUntil([&] { return !DeviceOpen(); }));
}

// Cancel leaves the remote's commands as they were, whatever the dialog did to its copy; a
// device that sends on and on fills the monitor only up to its bound, newest last.
TEST_F(MidiConfigFormTest, CancelChangesNothingAndTheMonitorKeepsTheNewestMessages) {
    const QString before = fRemote->GetConfig()->GetText();
    TModalScript script({[&](QWidget* iWindow) {
        auto* dialog = dynamic_cast<TMidiRemoteConfigForm*>(iWindow);
        ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
        dialog->GetMonitorBox()->click();
        ASSERT_TRUE(dialog->GetMonitorBox()->isChecked());
        // The module's messages as a device that never stops would send them.
        const auto module = std::dynamic_pointer_cast<TWindowsMidiModule>(FindModule<IMidiModule>(fInstance));
        ASSERT_NE(module, nullptr);
        const int count = TMidiRemoteConfigForm::cMaxMonitorMessages + 5;
        for (int i = 0; i < count; ++i)
            module->SendMessageWithData(cMidiMessage, {0, 0xB0, 7, i % 128});
        // Another device's message is not shown.
        module->SendMessageWithData(cMidiMessage, {1, 0x90, 1, 1});
        module->SendMessageWithData(cMidiMessage, {0, 0x80, 0x3C, 0});
        QTreeWidget* monitor = dialog->GetMonitor();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return Row(monitor, monitor->topLevelItemCount() - 1).value(0) == "80"; }));
        EXPECT_EQ(monitor->topLevelItemCount(), TMidiRemoteConfigForm::cMaxMonitorMessages);
        EXPECT_EQ(int(dialog->GetMonitorMessages().size()), TMidiRemoteConfigForm::cMaxMonitorMessages);
        // The first six went: the row on top is the seventh.
        EXPECT_EQ(Row(monitor, 0), (QStringList{"B0", "07", "06"}));
        dialog->GetWorkingCommands()->Delete(0);
        dialog->GetCancelButton()->click();
    }});
    EXPECT_FALSE(fAdapter->ConfigureObject(fInstance, fRemote, nullptr));
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_EQ(fRemote->GetConfig()->GetText(), before);
    EXPECT_EQ(fRemote->GetCommands()->GetCount(), 1);
}

} // namespace

namespace {

// The dialog of a working remote: the device is the remote's, held by it, so the monitor runs
// from the start without a hold of its own, and the device stays open after the dialog.
TEST_F(MidiConfigFormTest, AWorkingRemotesDialogMonitorsItsDeviceWithoutAcquiringIt) {
    SKIP_JACK_MIDI_EVENTS_UNDER_THREAD_SANITIZER();
    fInstance->GetRemoteController()->SetActive(true);
    ASSERT_TRUE(fRemote->GetActive());
    ASSERT_TRUE(WaitUntil([&] { return DeviceOpen(); }));
    TModalScript script({[&](QWidget* iWindow) {
        auto* dialog = dynamic_cast<TMidiRemoteConfigForm*>(iWindow);
        ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
        EXPECT_TRUE(dialog->GetMonitorBox()->isChecked());
        EXPECT_FALSE(dialog->GetMonitorBox()->isEnabled());
        EXPECT_FALSE(dialog->GetDeviceBox()->isEnabled());
        fClient->Send(0, {0xB0, 7, 99});
        QTreeWidget* monitor = dialog->GetMonitor();
        ASSERT_TRUE(ProcessEventsUntil([&] { return monitor->topLevelItemCount() == 1; }));
        EXPECT_EQ(Row(monitor, 0), (QStringList{"B0", "07", "63"}));
        dialog->GetCancelButton()->click();
    }});
    EXPECT_FALSE(fAdapter->ConfigureObject(fInstance, fRemote, nullptr));
    EXPECT_EQ(script.Done(), 1u);
    // The remote runs on with its device open: the device's next message runs its command.
    TCommandRecorder commands(fInstance);
    fClient->Send(0, {0xB0, 7, 42});
    EXPECT_TRUE(WaitUntil([&] { return commands.Commands().contains("VOLUME 42"); }))
        << commands.Commands().join('|').toStdString();
    fInstance->GetRemoteController()->SetActive(false);
    EXPECT_TRUE(WaitUntil([&] { return !DeviceOpen(); }));
}

} // namespace
