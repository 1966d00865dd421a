#include "modules/IOWarrior/IOWarriorRemoteConfigForm.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/ClientList.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/InstanceFormClass.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include "Classes/FakeCartwall.h"
#include "modules/IOWarrior/FakeHIDController.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The configuration utility's instance of the real program with one IO-Warrior remote on
// the board "S1" (commands on pins 2 and 9), and a stand-in for the machine's HID interfaces.
class IOWarriorConfigFormTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        QFile file(fRoot.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[Remote0]\r\nType=IOWarrior\r\nSerial=S1\r\nOn2=PIN2 ON\r\nOff2=PIN2 OFF\r\nOn9=PIN9 ON\r\n");
        file.close();
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QStringLiteral("config"), QString(),
                                                         QString(), ProgramModules());
        fInstance->Initialize();
        AddInstanceClient(fInstance, fController);
        ASSERT_EQ(fInstance->GetRemoteController()->GetCount(), 1);
        fRemote = std::dynamic_pointer_cast<TIOWarriorRemote>(fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(fRemote, nullptr);
        // The dialog that the page "Remote Control" opens for the remote.
        fAdapter = FindConfigFormAdapter(fInstance, fRemote);
        const auto form = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(fAdapter);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->GetFormClass().ClassName(), "TIOWarriorRemoteConfigForm");
    }
    void TearDown() override {
        fRemote.reset();
        fAdapter.reset();
        if (!fInstance)
            return;
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(20)));
    }
    // Opens the dialog, runs iStep on it, then presses OK.
    void Configure(const std::function<void(TIOWarriorRemoteConfigForm&)>& iStep) {
        TModalScript script({[&](QWidget* iWindow) {
            auto* dialog = dynamic_cast<TIOWarriorRemoteConfigForm*>(iWindow);
            ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
            iStep(*dialog);
            dialog->GetOkButton()->click();
        }});
        EXPECT_TRUE(fAdapter->ConfigureObject(fInstance, fRemote, nullptr));
        EXPECT_EQ(script.Done(), 1u);
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::shared_ptr<TFakeHIDController> fController = std::make_shared<TFakeHIDController>();
    std::shared_ptr<TIOWarriorRemote> fRemote;
    IConfigFormAdapterPtr fAdapter;
};

QStringList Column(const QTableWidget* iEditor, int iColumn) {
    QStringList texts;
    for (int row = 0; row < iEditor->rowCount(); ++row)
        texts << iEditor->item(row, iColumn)->text();
    return texts;
}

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
