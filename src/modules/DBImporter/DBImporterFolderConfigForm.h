#pragma once

#include "modules/DBImporter/DBImporterFolder.h"

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class IDBConnection;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The dialog of one monitored folder. Its data is the database connection (IDBConnection*),
// whose folders and storages it offers; the encoder settings are edited as a copy that
// only saving gives to the folder.
class TDBImporterFolderConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TDBImporterFolderConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IDBImporterFolder>())
public:
    TDBImporterFolderConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    // A new folder first asks for its directory; cancelling adds nothing.
    static bool PreConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                                   void* iData);

    QLineEdit* GetFolderEdit() const { return edFolder; }
    QComboBox* GetItemTypeBox() const { return cbItemType; }
    QComboBox* GetFolderBox() const { return cbDBFolder; }
    QComboBox* GetStorageBox() const { return cbStorage; }
    QLineEdit* GetSubfolderEdit() const { return edSubfolder; }
    QPushButton* GetSubfolderButton() const { return btnSubfolder; }
    QCheckBox* GetConvertBox() const { return cbConvert; }
    QLabel* GetFormatLabel() const { return lblFormat; }
    QComboBox* GetPolicyBox() const { return cbPolicy; }
    QListWidget* GetTasksList() const { return lbTasks; }
    // The selected storage's location, with a trailing delimiter; empty for none.
    QString GetStorageLocation() const { return fStorageLocation; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IDBImporterFolderPtr Folder() const;
    void StorageChanged();
    void ChooseSubfolder();

    IDBConnection* fConnection;
    IFileEncoderSettingsPtr fEncoderSettings;
    QString fStorageLocation;

    QLineEdit* edFolder;
    QComboBox* cbItemType;
    QComboBox* cbDBFolder;
    QComboBox* cbStorage;
    QLineEdit* edSubfolder;
    QPushButton* btnSubfolder;
    QCheckBox* cbConvert;
    QLabel* lblFormat;
    QComboBox* cbPolicy;
    QListWidget* lbTasks;
};
