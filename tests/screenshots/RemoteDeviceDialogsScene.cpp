// The dialogs of the device remotes: the MIDI remote's two pages (on a machine without MIDI
// inputs, as here) and the dialog of one of its commands, the IO-Warrior remote's with two
// boards plugged in, the joystick remote's with a gamepad attached, and the K8055 remote's.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/Module.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "modules/IOWarrior/IOWarriorRemote.h"
#include "modules/IOWarrior/IOWarriorRemoteConfigForm.h"
#include "modules/Velleman/K8055Remote.h"
#include "modules/Velleman/K8055RemoteConfigForm.h"
#include "modules/WindowsJoystick/JoystickRemote.h"
#include "modules/WindowsJoystick/JoystickRemoteConfigForm.h"
#include "modules/WindowsMidi/MidiCommandConfigForm.h"
#include "modules/WindowsMidi/MidiRemote.h"
#include "modules/WindowsMidi/MidiRemoteConfigForm.h"
#include "modules/WindowsMidi/WindowsMidiModule.h"

#include <QComboBox>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Two boards as the machine's HID interfaces would list them.
class TSceneHIDController final : public IHIDController {
public:
    // The serial strings tell the boards apart. The scene picks the second one by its serial, so
    // that text must match the one set on the remote.
    std::vector<THIDDeviceInfo> Enumerate() override {
        return {{0x07C0, 0x1501, 3, 3, QStringLiteral("00001A2B"), QByteArray("a")},
                {0x07C0, 0x1500, 5, 5, QStringLiteral("00003C4D"), QByteArray("b")}};
    }
    // Boards can be listed but not opened: every claim returns null.
    std::unique_ptr<IHIDDevice> Claim(const THIDDeviceInfo&) override { return nullptr; }
};

// A gamepad of twelve buttons as the machine's controllers would list it.
class TSceneJoysticks final : public IJoystickSystem {
public:
    class TPad final : public IJoystickDevice {
    public:
        // Each poll succeeds with no button bits set, so the pad counts as attached with nothing
        // pressed.
        bool Poll(std::uint32_t& oButtons) override {
            oButtons = 0;
            return true;
        }
        int ButtonCount() override { return 12; }
    };
    std::vector<TJoystickInfo> Devices() override {
        return {{QStringLiteral("{6b1f3c2e-0000-4a55-b0e2-000000000001}"), QStringLiteral("USB Gamepad"),
                 QStringLiteral("USB Gamepad")}};
    }
    // The identifier is ignored and each call returns a new pad, owned by the caller.
    std::unique_ptr<IJoystickDevice> Open(const QString&) override { return std::make_unique<TPad>(); }
};

} // namespace

int RemoteDeviceDialogsScene(const IInstanceDataPtr& iInstance,
                             const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto midiModule = CreateObject<TWindowsMidiModule>(iInstance);
    iInstance->GetModules()->Add(midiModule);
    midiModule->Initialize();
    const auto midi = CreateObject<TMidiRemote>(iInstance);
    const auto volume = CreateObject<TMidiCommand>(iInstance);
    // In MIDI terms this is a control change on the first channel, and controller 7 is the channel
    // volume.
    volume->SetStatus(0xB0);
    volume->SetData1(7);
    // Any value is accepted because the value itself is used: $DATA2 in the command stands for it.
    volume->SetData2Condition(TDataCondition::dcAny);
    volume->SetCommand(QStringLiteral("PLAYER 1-1 VOLUME $DATA2"));
    midi->GetCommands()->Add(volume);
    const auto start = CreateObject<TMidiCommand>(iInstance);
    // A note-on for the first channel; 0x3C is note 60.
    start->SetStatus(0x90);
    start->SetData1(0x3C);
    // MIDI lets a note-on with velocity 0 mean that the key was released, so a greater-than
    // condition can keep releases from starting the player. The value to compare with is not set
    // here and stays at the command's default.
    start->SetData2Condition(TDataCondition::dcGreater);
    start->SetCommand(QStringLiteral("PLAYER 1-1 START"));
    midi->GetCommands()->Add(start);
    const std::unique_ptr<TMidiRemoteConfigForm> midiForm(
        CreateInstanceForm<TMidiRemoteConfigForm>(nullptr, iInstance, nullptr, midi));
    // A second form on the same remote, since one window shows one page at a time and both pages
    // belong in the same save.
    const std::unique_ptr<TMidiRemoteConfigForm> midiCommands(
        CreateInstanceForm<TMidiRemoteConfigForm>(nullptr, iInstance, nullptr, midi));
    midiCommands->GetPages()->setCurrentIndex(1);
    // This edits the very command object that was added to the remote's list above.
    const std::unique_ptr<TMidiCommandConfigForm> commandForm(
        CreateInstanceForm<TMidiCommandConfigForm>(nullptr, iInstance, nullptr, start));

    // The function keeps no pointer to the controller, so the strong entry in the list is what
    // keeps it alive. It must be there before the IO-Warrior form is created, or the form would
    // find no boards.
    WithInstanceClients(iInstance, [](IClientList& iClients) {
        iClients.AddStrong(std::make_shared<TSceneHIDController>());
    });
    const auto ioWarrior = CreateObject<TIOWarriorRemote>(iInstance);
    ioWarrior->SetSerial(QStringLiteral("00003C4D"));
    // The position in each list is the port. Two empty strings come first, so START and STOP both
    // belong to the third port.
    ioWarrior->SetPortCommands({QString(), QString(), QStringLiteral("CARTWALL 1 START")},
                               {QString(), QString(), QStringLiteral("CARTWALL 1 STOP")});
    const std::unique_ptr<TIOWarriorRemoteConfigForm> ioWarriorForm(
        CreateInstanceForm<TIOWarriorRemoteConfigForm>(nullptr, iInstance, nullptr, ioWarrior));

    WithInstanceClients(
        iInstance, [](IClientList& iClients) { iClients.AddStrong(std::make_shared<TSceneJoysticks>()); });
    const auto joystick = CreateObject<TJoystickRemote>(iInstance);
    // Has to equal the identifier that TSceneJoysticks lists, or the remote would not point to the
    // gamepad.
    joystick->SetGUID(QStringLiteral("{6b1f3c2e-0000-4a55-b0e2-000000000001}"));
    // The lists may differ in length: the first button has a command in both, the second in the
    // first list only.
    joystick->SetButtonCommands({QStringLiteral("PLAYER 1-1 START"), QStringLiteral("PLAYER 1-2 START")},
                                {QStringLiteral("PLAYER 1-1 STOP")});
    const std::unique_ptr<TJoystickRemoteConfigForm> joystickForm(
        CreateInstanceForm<TJoystickRemoteConfigForm>(nullptr, iInstance, nullptr, joystick));

    const auto k8055 = CreateObject<TK8055Remote>(iInstance);
    // The flag selects one of two commands for the same number, so the second call adds to the
    // first and doesn't replace it.
    k8055->SetCommand(1, true, QStringLiteral("ON AIR"));
    k8055->SetCommand(1, false, QStringLiteral("OFF AIR"));
    const std::unique_ptr<TK8055RemoteConfigForm> k8055Form(
        CreateInstanceForm<TK8055RemoteConfigForm>(nullptr, iInstance, nullptr, k8055));

    // These are borrowed pointers; the forms stay owned by the variables above until the function
    // returns.
    const std::vector<QWidget*> windows{midiForm.get(),      midiCommands.get(), commandForm.get(),
                                        ioWarriorForm.get(), joystickForm.get(), k8055Form.get()};
    for (QWidget* window : windows)
        window->show();
    const int result = iSave(windows);
    midiModule->Finalize();
    return result;
}
