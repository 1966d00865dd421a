/*
 * Drives the joystick remote's configuration dialog over a fake list of controllers and checks
 * what OK stores in the remote. SetUp starts the program with the gamepad's settings while the
 * list is still empty; each test fills fPads and then calls Configure, whose step works on the
 * open dialog. The program and the test share one list object, so the dialog shows the controllers
 * set last.
 */
#include "modules/WindowsJoystick/JoystickRemoteConfigForm.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include "modules/RemoteDialogFixture.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Controllers as the system would list them: each with its number of buttons.
class TFakeJoysticks final : public IJoystickSystem {
public:
    // A controller at rest: a poll succeeds with no button down, and only the number of buttons
    // differs between pads.
    class TPad final : public IJoystickDevice {
    public:
        explicit TPad(int iButtons) : fButtons(iButtons) {}
        bool Poll(std::uint32_t& oButtons) override {
            oButtons = 0;
            return true;
        }
        int ButtonCount() override { return fButtons; }

    private:
        int fButtons;
    };

    std::vector<TJoystickInfo> Devices() override {
        std::vector<TJoystickInfo> devices;
        // The two texts differ, which shows the one that the remote stores: the test expects
        // "Stick", not "Stick product".
        for (const auto& [id, name, buttons] : fPads)
            devices.push_back({id, name, name + " product"});
        return devices;
    }
    std::unique_ptr<IJoystickDevice> Open(const QString& iID) override {
        for (const auto& [id, name, buttons] : fPads)
            if (id == iID)
                return std::make_unique<TPad>(buttons);
        // An ID that is not listed fails as an unplugged controller would.
        throw EMessage("Create: Device not attached");
    }

    std::vector<std::tuple<QString, QString, int>> fPads;
};

const QString cGamepad = QStringLiteral("{6b1f3c2e-0000-4a55-b0e2-000000000001}");
const QString cStick = QStringLiteral("{6b1f3c2e-0000-4a55-b0e2-000000000002}");

// The real program's configuration utility with a joystick remote on the gamepad (commands on
// buttons 2 and 12), and stand-in controllers.
class JoystickConfigFormTest : public TRemoteDialogFixture<TJoystickRemote> {
protected:
    void SetUp() override {
        Start(("Type=Joystick\r\nJoystickID=" + cGamepad +
               "\r\nProductName=Pad\r\nDown2=TWO DOWN\r\nUp2=TWO UP\r\nDown12=TWELVE\r\n")
                  .toUtf8(),
              fSystem, "TJoystickRemoteConfigForm");
    }
    void Configure(const std::function<void(TJoystickRemoteConfigForm&)>& iStep) {
        // This member hides the base's template of the same name, so the base must be named to
        // reach it.
        TRemoteDialogFixture::Configure<TJoystickRemoteConfigForm>(iStep);
    }

    std::shared_ptr<TFakeJoysticks> fSystem = std::make_shared<TFakeJoysticks>();
};

// A gamepad of 12 buttons gives rows 1 to 12; a stick of 4 keeps the first four as typed; OK
// stores the chosen controller and its commands, written only for rows with text.
TEST_F(JoystickConfigFormTest, EachControllerHasARowPerButtonAndOkStoresItsCommands) {
    fSystem->fPads = {{cStick, "Stick", 4}, {cGamepad, "Gamepad", 12}};
    Configure([](TJoystickRemoteConfigForm& iDialog) {
        EXPECT_EQ(iDialog.windowTitle(), "Joystick/Gamepad Configuration");
        QComboBox* joystick = iDialog.GetJoystickBox();
        ASSERT_EQ(joystick->count(), 2);
        // The gamepad is second in the list, so it is chosen by the remote's ID and not by
        // position.
        EXPECT_EQ(joystick->currentText(), "Gamepad");
        const QStringList twelve{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
        EXPECT_EQ(Column(iDialog.GetDownEditor(), 0), twelve);
        EXPECT_EQ(Column(iDialog.GetUpEditor(), 0), twelve);
        // Rows count from 0: row 1 is button 2 and row 11 is button 12.
        EXPECT_EQ(Column(iDialog.GetDownEditor(), 1).value(1), "TWO DOWN");
        EXPECT_EQ(Column(iDialog.GetDownEditor(), 1).value(11), "TWELVE");
        EXPECT_EQ(Column(iDialog.GetUpEditor(), 1).value(1), "TWO UP");
        StepShot(&iDialog, "joystick-1");
        iDialog.GetDownEditor()->SetCommand(0, "ONE DOWN");
        // Index 0 is the stick. Its four rows keep the text, including the command just typed, and
        // the rows of buttons 5 to 12 go, TWELVE with them.
        joystick->setCurrentIndex(0);
        EXPECT_EQ(Column(iDialog.GetDownEditor(), 0), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(Column(iDialog.GetDownEditor(), 1), (QStringList{"ONE DOWN", "TWO DOWN", "", ""}));
    });
    EXPECT_EQ(fRemote->GetGUID(), cStick);
    EXPECT_EQ(fRemote->GetProductName(), "Stick");
    QStringList lines;
    const IConfigValuesPtr config = fRemote->GetConfig();
    for (int i = 0; i < config->GetCount(); ++i)
        if (config->GetName(i).startsWith("Down") || config->GetName(i).startsWith("Up"))
            lines << config->GetItem(i);
    // Down12 is gone because the stick has no such button, and Up1 is not written because its row
    // is empty.
    EXPECT_EQ(lines, (QStringList{"Down1=ONE DOWN", "Down2=TWO DOWN", "Up2=TWO UP"}));
}

// The remote's controller is not attached: no controller is chosen, and OK keeps its ID and
// every command.
TEST_F(JoystickConfigFormTest, OkWithTheControllerUnpluggedKeepsItsIDAndCommands) {
    fSystem->fPads = {{cStick, "Stick", 4}};
    // With no controller chosen the editors have no rows, so a command lost on OK shows only in
    // this comparison of the whole text.
    const QString before = fRemote->GetConfig()->GetText();
    Configure([](TJoystickRemoteConfigForm& iDialog) {
        EXPECT_EQ(iDialog.GetJoystickBox()->currentIndex(), -1);
        EXPECT_EQ(iDialog.GetDownEditor()->rowCount(), 0);
    });
    EXPECT_EQ(fRemote->GetGUID(), cGamepad);
    EXPECT_EQ(fRemote->GetConfig()->GetText(), before);
}

} // namespace
