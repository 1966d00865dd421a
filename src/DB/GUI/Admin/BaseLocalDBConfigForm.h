#pragma once

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/GUI/BaseDBConfigForm.h"
#include "DB/Schema/DBSchema.h"

class QLabel;

// The dialog base of the databases that this computer opens itself with SQL: the setup of an
// empty database, the check and upgrade of its schema, and the maintenance tasks. Each
// operation opens a connection of its own from the values in the dialog and releases it when
// it ends.
class TBaseLocalDBConfigForm : public TBaseDBConfigForm {
    ONDALIS_CONFIG_FORM(TBaseLocalDBConfigForm, TBaseDBConfigForm,
                        SupportsObjectAttribute::Of<ILocalDBConnection>())
public:
    TBaseLocalDBConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                           IInterfacePtr iObject, TDBDialect iDialect = TDBDialect::ddLite);

    // "Check now": the stored version against the program's.
    void btnUpgradeCheckClick();
    // "Upgrade": every step up to the program's version.
    virtual void btnUpgradeUpgradeClick();
    // The maintenance tasks, each after its question.
    void btnDeleteOldPlaylistsClick();
    void btnDeleteOldHistoryClick();
    void btnDeleteIconsClick();

    QLabel* lblUpgradeRequired;
    QLabel* lblUpgradeCurrent;
    QLabel* lblUpgradeStatus;
    QPushButton* btnUpgradeCheck;
    QPushButton* btnUpgradeUpgrade;
    QSpinBox* udPlaylistsMaxAge;
    QSpinBox* udHistoryMaxAge;
    QPushButton* btnDeleteOldPlaylists;
    QPushButton* btnDeleteOldHistory;
    QPushButton* btnDeleteIcons;
    QLineEdit* edExtraConnectionOptions;
    QWidget* tsUpgrade;
    QWidget* tsMaintenance;

protected:
    // A connection from the values in the dialog; iSetupLogin asks for the setup login. Each
    // kind of database gives its own; here none can be made.
    virtual ISQLConnectionPtr OpenDialogConnection(bool iSetupLogin);
    // The initial setup: schema, indices, first station, new database ID into the dialog.
    virtual void SetupDatabase();
    // Runs one maintenance task after the question, with "Task completed." at its end.
    void PerformMaintenance(const std::function<void(const ISQLConnectionPtr&)>& iTask);
    void DoLoad() override;
    void DoSave() override;

    TDBDialect fDialect;
};
