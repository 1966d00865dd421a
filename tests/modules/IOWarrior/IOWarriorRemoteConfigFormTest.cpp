#include "modules/IOWarrior/IOWarriorRemoteConfigForm.h"
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include "modules/IOWarrior/FakeHIDController.h"
#include "modules/RemoteDialogFixture.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// The real program's configuration utility with one IO-Warrior remote on the board "S1"
// (commands on pins 2 and 9), and a stand-in for the machine's HID interfaces.
class IOWarriorConfigFormTest : public TRemoteDialogFixture<TIOWarriorRemote> {
protected:
    void SetUp() override {
        Start("Type=IOWarrior\r\nSerial=S1\r\nOn2=PIN2 ON\r\nOff2=PIN2 OFF\r\nOn9=PIN9 ON\r\n", fController,
              "TIOWarriorRemoteConfigForm");
    }
    void Configure(const std::function<void(TIOWarriorRemoteConfigForm&)>& iStep) {
        TRemoteDialogFixture::Configure<TIOWarriorRemoteConfigForm>(iStep);
    }

    std::shared_ptr<TFakeHIDController> fController = std::make_shared<TFakeHIDController>();
};

void Type(QTableWidget* iEditor, int iRow, const QString& iText) {
    iEditor->item(iRow, 1)->setText(iText);
}

// Each board offers one row per pin: eight per byte of its input report after the report ID.
// Switching to a smaller board drops the rows beyond its pins and keeps those typed; OK
// stores the chosen board and the commands by pin.
TEST_F(IOWarriorConfigFormTest, EachBoardHasARowPerPinAndOkStoresTheChosenBoardsCommands) {
    fController->fBoards = {Board(0x07C0, 0x1501, 3, "S1", "a"), Board(0x1234, 0x1500, 5, "S2", "b"),
                            Board(0x1234, 0x1501, 3, "S3", "c")};
    Configure([](TIOWarriorRemoteConfigForm& iDialog) {
        QComboBox* device = iDialog.GetDeviceBox();
        ASSERT_EQ(device->count(), 2) << "the 0x1501 board of another vendor is no IO-Warrior";
        EXPECT_EQ(device->itemText(0), "IO-Warrior16 (S1)");
        EXPECT_EQ(device->itemText(1), "IO-Warrior32 (S2)");
        EXPECT_EQ(device->currentIndex(), 0);
        QTableWidget* on = iDialog.GetOnEditor();
        QTableWidget* off = iDialog.GetOffEditor();
        ASSERT_EQ(on->rowCount(), 16);
        EXPECT_EQ(Column(on, 0).first(), "0");
        EXPECT_EQ(Column(on, 0).last(), "15");
        EXPECT_EQ(Column(on, 1).value(2), "PIN2 ON");
        EXPECT_EQ(Column(on, 1).value(9), "PIN9 ON");
        EXPECT_EQ(Column(off, 1).value(2), "PIN2 OFF");
        StepShot(&iDialog, "iowarrior-1");

        device->setCurrentIndex(1);
        ASSERT_EQ(on->rowCount(), 32);
        ASSERT_EQ(off->rowCount(), 32);
        Type(on, 3, "PIN3 ON");
        Type(off, 20, "PIN20 OFF");
        device->setCurrentIndex(0);
        EXPECT_EQ(on->rowCount(), 16);
        EXPECT_EQ(off->rowCount(), 16);
        EXPECT_EQ(Column(on, 1).value(3), "PIN3 ON");
        Type(on, 9, "");
    });
    EXPECT_EQ(fRemote->GetSerial(), "S1");
    EXPECT_EQ(fRemote->GetPortOn(2), "PIN2 ON");
    EXPECT_EQ(fRemote->GetPortOff(2), "PIN2 OFF");
    EXPECT_EQ(fRemote->GetPortOn(3), "PIN3 ON");
    EXPECT_EQ(fRemote->GetPortOn(9), "");
    EXPECT_EQ(fRemote->GetPortOff(20), "");
    const QString stored = fRemote->GetConfig()->GetText();
    EXPECT_FALSE(stored.contains("On9=")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("On3=PIN3 ON")) << stored.toStdString();
}

// The remote's board is not plugged in: the dialog shows no board and no rows, and OK keeps
// the board's serial number and every command.
TEST_F(IOWarriorConfigFormTest, OkWithTheBoardUnpluggedKeepsItsSerialAndCommands) {
    fController->fBoards = {Board(0x07C0, 0x1501, 3, "S2", "a")};
    const QString before = fRemote->GetConfig()->GetText();
    Configure([](TIOWarriorRemoteConfigForm& iDialog) {
        EXPECT_EQ(iDialog.GetDeviceBox()->count(), 1);
        EXPECT_EQ(iDialog.GetDeviceBox()->currentIndex(), -1);
        EXPECT_EQ(iDialog.GetOnEditor()->rowCount(), 0);
        EXPECT_EQ(iDialog.GetOffEditor()->rowCount(), 0);
    });
    EXPECT_EQ(fRemote->GetSerial(), "S1");
    EXPECT_EQ(fRemote->GetConfig()->GetText(), before);
}

} // namespace
