#pragma once

#include "Classes/Interfaces/Modules/RESTInterfaces.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

// The REST server's dialog: its port, its user accounts, whether callers without a login are
// let in, and which plug-ins may answer. The accounts are edited on a copy that reaches the
// server only on OK; the copy, like the server, keeps of each password only its salted slow
// hash, and the list shows the names alone.
class TRESTRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TRESTRemoteConfigForm, TBaseConfigForm, SupportsObjectAttribute::Of<IRESTRemote>())
public:
    TRESTRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                          IInterfacePtr iObject);

    QLineEdit* GetPortEdit() const { return edPort; }
    QTreeWidget* GetAccountList() const { return lvAccounts; }
    QPushButton* GetAddUserButton() const { return btnAddUser; }
    QPushButton* GetChangePasswordButton() const { return btnChangePassword; }
    QPushButton* GetDeleteUserButton() const { return btnDeleteUser; }
    QCheckBox* GetAnonymousBox() const { return cbAnonymous; }
    QListWidget* GetPluginList() const { return clbPlugins; }
    // The dialog's copy of the accounts, one "name=digest" line each.
    const IStringsPtr& GetAccounts() const { return fAccounts; }

    // The buttons' work, each opening its modal dialog.
    void AddUser();
    void ChangePassword();
    void DeleteUser();

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;
    void CanSave(bool& ioCanSave) override;

private:
    IRESTRemotePtr Remote() const;
    void ShowAccounts();
    void UpdateButtons();
    // The index of the focused account in the copy; -1 for none.
    int FocusedAccount() const;

    // Class ID and description of each plug-in class, in the factory's order.
    std::vector<std::pair<QString, QString>> fPlugins;
    IStringsPtr fAccounts;
    QLineEdit* edPort;
    QTreeWidget* lvAccounts;
    QPushButton* btnAddUser;
    QPushButton* btnChangePassword;
    QPushButton* btnDeleteUser;
    QCheckBox* cbAnonymous;
    QListWidget* clbPlugins;
};
