// The REST server's dialog with two accounts, its account dialog as "Add User..." opens it, and
// the dialog of the action that runs a command on another instance's REST server.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/REST/CoreRESTPlugin.h"
#include "modules/REST/RESTActionConfigForms.h"
#include "modules/REST/RESTActions.h"
#include "modules/REST/RESTEditUserAccountForm.h"
#include "modules/REST/RESTPasswordDigest.h"
#include "modules/REST/RESTRemote.h"
#include "modules/REST/RESTRemoteConfigForm.h"
#include "Playlist/REST/PlaylistReadRESTPlugin.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

// Prepares three dialogs and saves them in one call: a REST server's settings, a user account and
// a remote command action. The plugin classes go into the factory first, then the remote and the
// action are filled with values, and each is handed to its form after that. All three windows are
// shown before the callback runs.
int RESTDialogsScene(const IInstanceDataPtr& iInstance,
                     const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    IFactory& factory = iInstance->GetFactory();
    factory.RegisterClass<IRESTPlugin>(TPlaylistReadRESTPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRESTPlugin>(TExecuteCommandRESTPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRESTPlugin>(TGeneralReadRESTPlugin::ClassType().CreateAdapter(), 0);
    const auto remote = CreateObject<TRESTRemote>(iInstance);
    // An account is stored as "name=digest". The user name goes in twice, before the equals sign
    // and into the digest, and the two have to agree.
    remote->GetUserAccounts()->Add(QStringLiteral("studio=") + RESTPasswordDigest("studio", "secret"));
    remote->GetUserAccounts()->Add(QStringLiteral("newsroom=") + RESTPasswordDigest("newsroom", "words"));
    // Takes the first plugin off the enabled list. The list must have an entry by now, which is
    // why the plugins are registered before the remote is created.
    remote->GetEnabledPlugins()->Delete(0);
    const std::unique_ptr<TRESTRemoteConfigForm> remoteForm(
        CreateInstanceForm<TRESTRemoteConfigForm>(nullptr, iInstance, nullptr, remote));
    // Selects the second row; top-level items count from 0.
    remoteForm->GetAccountList()->setCurrentItem(remoteForm->GetAccountList()->topLevelItem(1));
    // This dialog lives on the stack, unlike the other two, and has no parent that could delete
    // it. Its address stays valid for the save, which ends before the function returns.
    TRESTEditUserAccountForm account(nullptr, true);
    account.SetUserName(QStringLiteral("traffic"));
    // Both password fields get the same text, so the dialog shows a matching confirmation.
    account.GetPasswordEdit()->setText(QStringLiteral("password"));
    account.GetConfirmEdit()->setText(QStringLiteral("password"));
    const auto action = CreateObject<TRESTExecuteCommandAction>(iInstance);
    action->SetHostname(QStringLiteral("studio-b"));
    action->SetUser(QStringLiteral("studio"));
    action->SetPassword(QStringLiteral("secret"));
    action->SetCommand(QStringLiteral("PLAYER 1-1 START"));
    const std::unique_ptr<TRESTExecuteCommandActionConfigForm> actionForm(
        CreateInstanceForm<TRESTExecuteCommandActionConfigForm>(nullptr, iInstance, nullptr, action));
    remoteForm->show();
    account.show();
    actionForm->show();
    return iSave({remoteForm.get(), &account, actionForm.get()});
}
