#pragma once

#include "DB/Access/DBConnection.h"
#include "DB/GUI/BaseDatabaseConfigForm.h"

#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The dialog base of every music database connection: its default login, database ID,
// default station, playlist cache and options, and this computer's storage redirections and
// backup locations. Requests of the dialog go to a backend made from the values in the
// dialog, not yet saved, as an administrator.
class TBaseDBConfigForm : public TBaseDatabaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseDBConfigForm, TBaseDatabaseConfigForm,
                        SupportsObjectAttribute::Of<IDBConnection>())
public:
    TBaseDBConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject);

    // "Test login": "/ping" as station "1".
    void btnTestLoginClick();
    // "Select...": the stations of the database to pick the default one from.
    void btnSelectStationClick();
    // "Retrieve storage names".
    void btnStorageRetrieveClick();
    // Edits the redirection and backup location of the storage of the row.
    void vstStoragesColumnDblClick(int iRow);
    // The storage list's texts: with retrieved storages their names and redirections,
    // without the redirection entries themselves.
    QString vstStoragesGetText(int iRow, int iColumn) const;
    int StorageRowCount() const;

    QLineEdit* edUser;
    QLineEdit* edPassword;
    QPushButton* btnTestLogin;
    QSpinBox* edCacheHours;
    QSpinBox* edCacheInterval;
    QLineEdit* edDatabaseID;
    QListWidget* clbOptions;
    QLineEdit* edStation;
    QPushButton* btnSelectStation;
    QPushButton* btnStorageRetrieve;
    QTreeWidget* vstStorages;
    QGroupBox* gbDefaultLogin;
    QGroupBox* gbPlaylistCache;
    QWidget* tsStorageRedirection;

protected:
    // A backend from the values in the dialog, not saved; iSetupLogin asks for the setup
    // login instead of the default one (this class always asks for the default one).
    // Each kind of connection gives its own; here none can be made.
    virtual IDBBackendPtr CreateDialogBackend(bool iSetupLogin);
    // One request through the dialog's backend, with the dialog's station unless given.
    IPersistentStoragePtr DialogRequest(const QString& iMethod, const QString& iURL,
                                        const IPersistentStoragePtr& iDocument = nullptr,
                                        const QString& iStation = QString());
    void DoLoad() override;
    void DoSave() override;
    void CanSave(bool& ioCanSave) override;
    // With an empty database ID: the question whether to retrieve it now; "Yes" runs
    // iRetrieve (whose failure is shown and refuses saving), "No" saves without it and
    // "Cancel" refuses saving.
    void AskToRetrieveDatabaseID(bool& ioCanSave, const std::function<void()>& iRetrieve);

    IStringsPtr fOverrideLocations;
    IStringsPtr fBackupLocations;
    IPersistentArrayPtr fStorages;

private:
    void RefreshStorageList();
    QString StorageIDOfRow(int iRow) const;
};
