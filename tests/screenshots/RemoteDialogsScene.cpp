// The dialogs of the text remotes: the TCP server, the TCP client and the serial remote.

#include "GUI/Settings/Remotes/BaseComPortRemoteConfigForm.h"
#include "modules/AdvancedCoreRemote/SerialRemote.h"
#include "modules/TCPRemote/TCPClientRemoteConfigForm.h"
#include "modules/TCPRemote/TCPServerRemoteConfigForm.h"

#include <functional>
#include <memory>
#include <vector>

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
    serverForm->show();
    clientForm->show();
    serialForm->show();
    return iSave({serverForm.get(), clientForm.get(), serialForm.get()});
}
