/*
 * Opens the console's settings dialog on a real program instance, edits it through its widgets and
 * checks what Save writes back to the remote. Values are first set on the remote, then looked up
 * in the form, then changed there, so both directions are covered.
 */
#include "modules/Selvane/SelvaneRemoteConfigForm.h"

#include "app/ProgramWithRemotes.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The program's dialog for its Selvane console: its switches by name, its three LED colours,
// the seven stored states and the network library's host and ports.
TEST(SelvaneRemoteConfigForm, TheSwitchesAreNamedTheColoursAreThreeAndThePortsKeepTheirsWhenNoNumber) {
    // The inner block lets go of the form, the adapter and the remote before Finish ends the
    // program.
    TProgramWithRemotes program(QStringLiteral("[Remote0]\r\nType=Selvane\r\n"));
    {
        const auto remote =
            std::dynamic_pointer_cast<ISelvaneRemote>(program.fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(remote, nullptr);
        remote->SetSwitchOffCommand(TSelvaneSwitch::slsButton8B, "8B OFF");
        remote->SetCartwallLEDColor(TPlayerState::psPlaying, TSelvaneColor::slcGreen);
        // Kept for the comparison after Save, where the port field is left empty.
        const qint32 sendPort = remote->GetSendPort();
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(program.fInstance, remote);
        ASSERT_NE(adapter, nullptr);
        // CreateEmbeddedConfigForm gets no parent here, so the unique_ptr owns the form and
        // deletes it at the end of the block.
        const std::unique_ptr<TSelvaneRemoteConfigForm> form(dynamic_cast<TSelvaneRemoteConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, program.fInstance, remote, nullptr)));
        ASSERT_NE(form, nullptr);
        form->show();
        TCommandGridModel& switches = *form->GetSwitchGrid()->GetModel();
        ASSERT_EQ(switches.rowCount(), 16);
        EXPECT_EQ(switches.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Switch");
        EXPECT_EQ(switches.index(0, 0).data().toString(), "Button 1A");
        EXPECT_EQ(switches.index(15, 0).data().toString(), "Button 8B");
        EXPECT_EQ(switches.index(15, 2).data().toString(), "8B OFF");

        QTreeWidget& tree = *form->GetLEDTree();
        // States without a stored colour have hidden rows instead of missing ones, so only the
        // visible rows are counted.
        int shown = 0;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            shown += tree.topLevelItem(i)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 7);
        form->GetPages()->setCurrentIndex(1);
        // Because hidden rows stay in the tree, the state's numeric value is also its row.
        tree.setCurrentIndex(tree.model()->index(int(TPlayerState::psPlaying), lcColor));
        QComboBox* editor = nullptr;
        // The colour editor exists only once the cell is current and events have been processed,
        // so it is looked up again on each pass.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            editor = tree.findChild<QComboBox*>(QStringLiteral("cbLEDValue"));
            return editor && editor->isVisible();
        }));
        ASSERT_EQ(editor->count(), 3);
        EXPECT_EQ(editor->currentText(), "Green");
        // Entry 1 is red, which the check after Save confirms.
        editor->setCurrentIndex(1);

        switches.setData(switches.index(0, 1), "1A ON", Qt::EditRole);
        form->GetHostEdit()->setText("console.local");
        // An empty text is no number, so Save must leave the send port as it was, while the valid
        // "4002" next to it is taken over.
        form->GetSendPortEdit()->setText("");
        form->GetReceivePortEdit()->setText("4002");
        form->Save();
        EXPECT_EQ(remote->GetSwitchOnCommand(TSelvaneSwitch::slsButton1A), "1A ON");
        // This command was not touched in the grid, so it shows that Save keeps the rows nobody
        // edited.
        EXPECT_EQ(remote->GetSwitchOffCommand(TSelvaneSwitch::slsButton8B), "8B OFF");
        EXPECT_EQ(remote->GetCartwalLEDColor(TPlayerState::psPlaying), TSelvaneColor::slcRed);
        EXPECT_EQ(remote->GetHost(), "console.local");
        EXPECT_EQ(remote->GetSendPort(), sendPort);
        EXPECT_EQ(remote->GetReceivePort(), 4002);
    }
    program.Finish();
}

} // namespace
