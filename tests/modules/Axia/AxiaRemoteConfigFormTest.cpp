/*
 * Starts a program with one configured remote, opens the dialog that belongs to it and checks how
 * grid rows and edits map to the remote's data. The events are set before the form is built,
 * because the form has to show them; Save carries the edits back. Form, adapter and remote live in
 * an inner block, so they are released before the program is finished.
 */
#include "modules/Axia/AxiaRemoteConfigForm.h"

#include "app/ProgramWithRemotes.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Remotes/CommandGrid.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The program's dialog for its GPIO node: the events' grid by port and pin, and the peer.
TEST(AxiaRemoteConfigForm, TheGridMapsItsRowsToPortsAndPinsAndAPortThatIsNoNumberIsKept) {
    TProgramWithRemotes program(
        QStringLiteral("[Remote0]\r\nType=AxiaTCPClient\r\nHost=node\r\nPort=93\r\n"));
    {
        const auto remote =
            std::dynamic_pointer_cast<ITCPAxiaRemote>(program.fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(remote, nullptr);
        TAxiaEvents events;
        // The indexes are port, pin and level. Port and pin count from 0 and low is 0, so this is
        // port 2, START, low.
        events[1][3][0] = "LOW 2 START";
        remote->SetEvents(events);
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(program.fInstance, remote);
        ASSERT_NE(adapter, nullptr);
        const std::unique_ptr<TTCPAxiaRemoteConfigForm> form(dynamic_cast<TTCPAxiaRemoteConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, program.fInstance, remote, nullptr)));
        ASSERT_NE(form, nullptr);
        form->show();
        EXPECT_EQ(form->GetHostEdit()->text(), "node");
        TCommandGridView& grid = *form->GetEventGrid();
        TCommandGridModel& model = *grid.GetModel();
        // 24 ports of 5 pins give 120 rows. Row 8 is port 8 / 5 = 1, shown as 2, and pin 8 % 5 =
        // 3, START.
        ASSERT_EQ(model.rowCount(), 120);
        EXPECT_EQ(model.index(8, 0).data().toString(), "2");
        EXPECT_EQ(model.index(8, 1).data().toString(), "START");
        EXPECT_EQ(model.index(8, 3).data().toString(), "LOW 2 START");
        EXPECT_EQ(model.index(119, 0).data().toString(), "24");
        EXPECT_EQ(model.index(119, 1).data().toString(), "STOP");
        EXPECT_FALSE(model.flags(model.index(8, 1)) & Qt::ItemIsEditable);

        grid.setCurrentIndex(model.index(8, 2));
        QComboBox* editor = nullptr;
        // The cell's editor may appear only after events have run, so wait until it can be seen
        // before choosing a text.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            editor = grid.findChild<QComboBox*>(QStringLiteral("cbCommand"));
            return editor && editor->isVisible();
        }));
        editor->setCurrentText("HIGH 2 START");
        form->GetPortEdit()->setText("no port");
        form->Save();
        EXPECT_EQ(remote->GetEvents()[1][3][1], "HIGH 2 START");
        EXPECT_EQ(remote->GetEvents()[1][3][0], "LOW 2 START");
        EXPECT_EQ(remote->GetPort(), 93);
    }
    program.Finish();
}

} // namespace
