#pragma once

#include "Classes/Storage/PersistentStorage.h"
#include "DB/GUI/BaseDBForm.h"

class QLineEdit;
class QPushButton;

// "Edit Storage": the name, description and default location of one storage of the
// database, and, for information, where this computer redirects it and backs it up. Only an
// administrator can change the fields; OK writes them into the storage's object.
class TAdminStoragesEditForm : public TBaseDBForm {
    ONDALIS_FORM(TAdminStoragesEditForm, TBaseDBForm)
public:
    TAdminStoragesEditForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                           IPersistentObjectPtr iStorage);

    void SetOverrideLocation(const QString& iValue);
    void SetBackupLocation(const QString& iValue);
    // What "..." does with the folder chosen: the default location, and the name from the
    // folder's last part while there is none.
    void FolderChosen(const QString& iFolder);
    // What OK does.
    void Apply();

    QLineEdit* edName;
    QLineEdit* edDescription;
    QLineEdit* edDefaultLocation;
    QPushButton* btnDefaultLocation;
    QLineEdit* edOverrideLocation;
    QLineEdit* edBackupLocation;
    QPushButton* btnOk;

private:
    void UpdateOk();

    IPersistentObjectPtr fStorage;
};
