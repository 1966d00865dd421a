// The dialogs of the text remotes (the TCP server, the TCP client and the serial remote), of
// the hotkey remotes, of the window message client (both its pages) and of the mixer actions.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Settings/Remotes/BaseComPortRemoteConfigForm.h"
#include "modules/AdvancedCoreRemote/SerialRemote.h"
#include "modules/CoreRemote/BaseHotkeyRemoteConfigForm.h"
#include "modules/CoreRemote/HotkeyRemote.h"
#include "modules/CoreRemote/ShortcutCode.h"
#include "modules/TCPRemote/TCPClientRemoteConfigForm.h"
#include "modules/TCPRemote/TCPServerRemoteConfigForm.h"
#include "modules/WindowsMixer/MixerActionConfigForm.h"
#include "modules/WindowsMixer/MixerActions.h"
#include "modules/WMClient/WMClientRemoteConfigForm.h"

#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

// Configures six remotes and actions with sample values, opens seven dialogs over them and passes
// all of these to iSave in one call, whose result becomes the scene's own. Each object gets its
// values before its dialog is created, so the dialog finds them whenever it reads them. The
// dialogs have no owner widget and belong to the unique pointers here. Those are declared after
// the objects they edit, so on return each dialog is destroyed while its object is still held.
int RemoteDialogsScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto server = CreateObject<TTCPServerRemote>(iInstance);
    const auto client = CreateObject<TTCPClientRemote>(iInstance);
    client->SetHost(QStringLiteral("studio-router"));
    const auto serial = CreateObject<TSerialRemote>(iInstance);
    const std::unique_ptr<TTCPServerRemoteConfigForm> serverForm(
        CreateInstanceForm<TTCPServerRemoteConfigForm>(nullptr, iInstance, nullptr, server));
    const std::unique_ptr<TTCPClientRemoteConfigForm> clientForm(
        CreateInstanceForm<TTCPClientRemoteConfigForm>(nullptr, iInstance, nullptr, client));
    const std::unique_ptr<TBaseComPortRemoteConfigForm> serialForm(
        CreateInstanceForm<TBaseComPortRemoteConfigForm>(nullptr, iInstance, nullptr, serial));
    const auto hotkeys = CreateObject<THotkeyRemote>(iInstance);
    const IStringsPtr entries = iInstance->GetFactory().CreateStrings();
    // The text of an entry is the command, and the number attached to it is the shortcut: a key
    // value with the modifier flags ORed in. The three entries cover a key with one modifier, a
    // key without any and a key with two.
    entries->AddObject(QStringLiteral("PLAYER 1-1 START"), 0x74 | cShortcutCtrl);
    entries->AddObject(QStringLiteral("PFL PLAYER 1-2 START"), 0x75);
    entries->AddObject(QStringLiteral("CARTWALL 1 START"), 0x41 | cShortcutShift | cShortcutAlt);
    // The list is complete before it is handed over, so it makes no difference whether the remote
    // keeps this list or copies it.
    hotkeys->SetShortcuts(entries);
    const std::unique_ptr<TBaseHotkeyRemoteConfigForm> hotkeyForm(
        CreateInstanceForm<TBaseHotkeyRemoteConfigForm>(nullptr, iInstance, nullptr, hotkeys));
    const auto wmClient = CreateObject<TWMClientRemote>(iInstance);
    wmClient->SetWindowName(QStringLiteral("GPIO Bridge"));
    wmClient->SetRegisterMessage(QStringLiteral("GPIO_REGISTER"));
    wmClient->SetUnregisterMessage(QStringLiteral("GPIO_UNREGISTER"));
    wmClient->SetSetOutputMessage(QStringLiteral("GPIO_SET_OUTPUT"));
    // The two keys differ only in their last digit and lead to the start and the stop command of
    // the same player.
    wmClient->GetMessages()->SetValue(QStringLiteral("3_1"), QStringLiteral("PLAYER 1-1 START"));
    wmClient->GetMessages()->SetValue(QStringLiteral("3_0"), QStringLiteral("PLAYER 1-1 STOP"));
    const std::unique_ptr<TWMClientRemoteConfigForm> wmClientForm(
        CreateInstanceForm<TWMClientRemoteConfigForm>(nullptr, iInstance, nullptr, wmClient));
    // A second dialog over the same remote. A tab widget shows one page at a time, so showing both
    // pages side by side takes two forms.
    const std::unique_ptr<TWMClientRemoteConfigForm> wmClientSettings(
        CreateInstanceForm<TWMClientRemoteConfigForm>(nullptr, iInstance, nullptr, wmClient));
    // Page indexes count from 0, so this is the second page; the other form stays on the page it
    // opened with.
    wmClientSettings->GetPages()->setCurrentIndex(1);
    const auto mute = CreateObject<TMuteMixerAction>(iInstance);
    const std::unique_ptr<TMixerActionConfigForm> mixerForm(
        CreateInstanceForm<TMixerActionConfigForm>(nullptr, iInstance, nullptr, mute));
    serverForm->show();
    clientForm->show();
    serialForm->show();
    hotkeyForm->show();
    wmClientForm->show();
    wmClientSettings->show();
    mixerForm->show();
    // iSave gets borrowed pointers in the order of creation. They are valid until this function
    // returns, and iSave must not delete them.
    return iSave({serverForm.get(), clientForm.get(), serialForm.get(), hotkeyForm.get(), wmClientForm.get(),
                  wmClientSettings.get(), mixerForm.get()});
}
