/*
 * Opens the settings dialog of a Durnok remote made from an INI text, edits it through its grids
 * and checks what Save writes to the remote. The remote comes from the program's remote controller
 * and the form from the adapter found for it. In both grids, column 0 holds the name, column 1 the
 * on command and column 2 the off command.
 */
#include "modules/Durnok/DurnokRemoteConfigForm.h"

#include "app/ProgramWithRemotes.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Remotes/CommandGrid.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The program's dialog for its Durnok console: the port, 16 channels and two on-air signals.
TEST(DurnokRemoteConfigForm, TheGridsEditTheChannelsAndOnAirSignalsAndAnUnlistedPortGivesWay) {
    TProgramWithRemotes program(QStringLiteral(
        "[Remote0]\r\nType=Durnok\r\nPort=COM77\r\nChannel1On=CH1 ON\r\nOnAir2Off=OFF AIR 2\r\n"));
    {
        const auto remote =
            std::dynamic_pointer_cast<IDurnokRemote>(program.fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(remote, nullptr);
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(program.fInstance, remote);
        ASSERT_NE(adapter, nullptr);
        const std::unique_ptr<TDurnokRemoteConfigForm> form(dynamic_cast<TDurnokRemoteConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, program.fInstance, remote, nullptr)));
        ASSERT_NE(form, nullptr);
        form->show();
        TCommandGridModel& channels = *form->GetChannelGrid()->GetModel();
        TCommandGridModel& onAir = *form->GetOnAirGrid()->GetModel();
        ASSERT_EQ(channels.rowCount(), 16);
        EXPECT_EQ(channels.index(15, 0).data().toString(), "16");
        EXPECT_EQ(channels.index(0, 1).data().toString(), "CH1 ON");
        ASSERT_EQ(onAir.rowCount(), 2);
        EXPECT_EQ(onAir.index(1, 0).data().toString(), "ON AIR 2");
        EXPECT_EQ(onAir.index(1, 2).data().toString(), "OFF AIR 2");
        // COM77 is taken not to be among the listed ports, so the box shows its first entry. Save
        // then makes that entry the remote's port, as the last check shows.
        EXPECT_EQ(form->GetPortBox()->currentIndex(), 0);

        // An editor still open when saving writes its text.
        form->findChild<QTabWidget*>(QStringLiteral("pcMain"))->setCurrentIndex(2);
        TCommandGridView& grid = *form->GetOnAirGrid();
        grid.setCurrentIndex(onAir.index(0, 1));
        QComboBox* editor = nullptr;
        // The editor appears only while events are processed, so the test has to wait for it.
        // Nothing commits the text set next by leaving the cell; Save must do that.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            editor = grid.findChild<QComboBox*>(QStringLiteral("cbCommand"));
            return editor && editor->isVisible();
        }));
        editor->setCurrentText("ON AIR 1");
        channels.setData(channels.index(15, 2), "CH16 OFF", Qt::EditRole);
        form->Save();
        EXPECT_EQ(remote->GetOnAirCommand(1, true), "ON AIR 1");
        EXPECT_EQ(remote->GetOnAirCommand(2, false), "OFF AIR 2");
        EXPECT_EQ(remote->GetChannelCommand(16, false), "CH16 OFF");
        EXPECT_EQ(remote->GetChannelCommand(1, true), "CH1 ON");
        EXPECT_EQ(remote->GetPort(), form->GetPortBox()->itemText(0));
    }
    // The form and the remote pointer went with the block, before Finish.
    program.Finish();
}

} // namespace
