#pragma once

#include "DB/GUI/BaseDBForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TButtonedEdit;

// "Folder Properties": the opener and closer items of a folder and where files imported into
// it are stored. Every other value of the folder's configuration is kept as it was loaded.
class TDBFolderConfigForm : public TBaseDBForm {
    ONDALIS_FORM(TDBFolderConfigForm, TBaseDBForm)
public:
    TDBFolderConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                        QString iFolderID);

    // Writes the fields into the loaded configuration and stores it; request errors pass
    // to the caller.
    void Save();

    TButtonedEdit* edOpener;
    TButtonedEdit* edCloser;
    QComboBox* cbDefaultStorage;
    QLineEdit* edDefaultStorageSubfolder;
    QPushButton* btnSelectSubfolder;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void StorageChanged();
    void SelectSubfolder();

    QString fFolderID;
    IPersistentObjectPtr fConfig;
    QStringList fStorageIDs;
    QString fOpener;
    QString fCloser;
};
