#pragma once

#include "DB/GUI/BaseDatabaseConfigForm.h"
#include "modules/MiscDatabases/OnTheFlyDatabase.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>

class QPushButton;

// The folder of an on-the-fly database and whether it keeps a cache file and rescans at
// start, on the page "Settings".
class TOnTheFlyDatabaseConfigForm : public TBaseDatabaseConfigForm {
    ONDALIS_CONFIG_FORM(TOnTheFlyDatabaseConfigForm, TBaseDatabaseConfigForm,
                        SupportsObjectAttribute::Of<IOnTheFlyDatabase>())
    ONDALIS_FORM_LINKS(TOnTheFlyDatabaseConfigForm,
                       LinkTo(&TOnTheFlyDatabaseConfigForm::edDirectory, "Directory"),
                       LinkTo(&TOnTheFlyDatabaseConfigForm::cbCached, "Cached"),
                       LinkTo(&TOnTheFlyDatabaseConfigForm::cbAutoRescan, "AutoRescan"))
public:
    TOnTheFlyDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    // "...": the folder chosen in the folder dialog goes into the field.
    void btnDirectoryClick();

    QLineEdit* edDirectory;
    QPushButton* btnDirectory;
    QCheckBox* cbCached;
    QCheckBox* cbAutoRescan;
    // The folder dialog (title, start folder; empty when cancelled); tests put their own.
    std::function<QString(QWidget*, const QString&, const QString&)> fChooseFolder;
};
