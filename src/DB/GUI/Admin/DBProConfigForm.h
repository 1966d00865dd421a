#pragma once

#include "DB/Access/DBConnectionPro.h"
#include "DB/GUI/Admin/BaseLocalDBConfigForm.h"

class QCheckBox;

// The settings of a database on a database server (network mode): the server and database,
// a setup login of its own with which the administrator sets the schema up and upgrades it,
// and the group roles of the user levels with their table rights. The setup login is kept
// in this computer's preferences per database ID; its password only when asked, and then
// in the store's protected form. Each kind of server opens its own connections.
class TDBProConfigForm : public TBaseLocalDBConfigForm {
    ONDALIS_CONFIG_FORM(TDBProConfigForm, TBaseLocalDBConfigForm,
                        SupportsObjectAttribute::Of<IDBConnectionPro>())
public:
    TDBProConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject,
                     TDBDialect iDialect = TDBDialect::ddProPG);

    // "Perform Initial Setup" with the setup login.
    void btnSetupClick();
    // "Test login" of the setup login: "Setup login OK." once it connects.
    void btnTestSetupLoginClick();
    // "Create/Upgrade Security Roles": the report of every role in one message.
    void btnCreateRolesClick();
    // "Set/Update Role Permissions".
    void btnRolePermissionsClick();
    // The upgrade, then the reminder of the role permissions.
    void btnUpgradeUpgradeClick() override;
    // The setup login's controls follow "Use default login data".
    void cbSetupLoginIsDefaultLoginClick();
    // The database ID read with SQL over the setup login.
    void btnRetrieveDatabaseIDClick();

    QLineEdit* edHostname;
    QLineEdit* edDatabase;
    QPushButton* btnSetup;
    QLineEdit* edSetupUser;
    QLineEdit* edSetupPassword;
    QPushButton* btnTestSetupLogin;
    QCheckBox* cbSaveSetupPassword;
    QCheckBox* cbSetupLoginIsDefaultLogin;
    QPushButton* btnCreateRoles;
    QPushButton* btnRolePermissions;
    QWidget* tsSetup;
    QWidget* tsSecurity;

protected:
    // The setup login when asked for and "Use default login data" is off, else the default one.
    ISQLConnectionPtr OpenDialogConnection(bool iSetupLogin) override;
    // The server kind's connection from the dialog's host, database and extra options; each
    // kind of server gives its own, here none can be made.
    virtual ISQLConnectionPtr CreateServerConnection(const QString& iUser, const QString& iPassword);
    void DoLoad() override;
    void DoSave() override;
    void CanSave(bool& ioCanSave) override;

private:
    QString SetupSection() const;
    void Inform(const QString& iText);
};

class TDBProPGConfigForm : public TDBProConfigForm {
    ONDALIS_CONFIG_FORM(TDBProPGConfigForm, TDBProConfigForm,
                        SupportsObjectAttribute::Of<IDBConnectionProPG>())
public:
    TDBProPGConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                       IInterfacePtr iObject);

protected:
    ISQLConnectionPtr CreateServerConnection(const QString& iUser, const QString& iPassword) override;
    IDBBackendPtr CreateDialogBackend(bool iSetupLogin) override;
};

// An empty user signs in with the account of the process.
class TDBProMSSQLConfigForm : public TDBProConfigForm {
    ONDALIS_CONFIG_FORM(TDBProMSSQLConfigForm, TDBProConfigForm,
                        SupportsObjectAttribute::Of<IDBConnectionProMSSQL>())
public:
    TDBProMSSQLConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                          IInterfacePtr iObject);

protected:
    ISQLConnectionPtr CreateServerConnection(const QString& iUser, const QString& iPassword) override;
    IDBBackendPtr CreateDialogBackend(bool iSetupLogin) override;
};
