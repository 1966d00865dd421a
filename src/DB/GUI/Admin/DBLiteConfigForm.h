#pragma once

#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/Admin/BaseLocalDBConfigForm.h"

class QComboBox;

// The settings of the local mode's database file: which file, SQLite's synchronous mode, a new
// file set up, the backup before an upgrade, compaction, and the conversion of older files.
class TDBLiteConfigForm : public TBaseLocalDBConfigForm {
    ONDALIS_CONFIG_FORM(TDBLiteConfigForm, TBaseLocalDBConfigForm,
                        SupportsObjectAttribute::Of<IDBConnectionLite>())
public:
    TDBLiteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject);

    // "Create new database..." and "Open existing database..." once a file is chosen.
    void CreateNewDatabase(const QString& iFilename);
    void OpenExistingDatabase(const QString& iFilename);
    // Asks whether to keep a copy of the file first, then upgrades.
    void btnUpgradeUpgradeClick() override;
    void btnVacuumClick();
    // Opens the converter on the file; its output becomes the file.
    void btnConvertClick();

    QLineEdit* edFilename;
    QPushButton* btnOpenDatabase;
    QPushButton* btnCreateDatabase;
    QComboBox* cbSynchronousMode;
    QPushButton* btnConvert;
    QPushButton* btnVacuum;

protected:
    ISQLConnectionPtr OpenDialogConnection(bool iSetupLogin) override;
    IDBBackendPtr CreateDialogBackend(bool iSetupLogin) override;
    void DoLoad() override;
    void DoSave() override;

private:
    void FilenameChanged();
    void WarnIfOldFileFormat();
    void WarnIfNetworkShare();
};
