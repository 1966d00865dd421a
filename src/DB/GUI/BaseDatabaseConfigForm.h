#pragma once

#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QLineEdit;
class QTabWidget;

// The dialog base of every database of the instance's database list: the pages of the kinds
// and, on the page "Advanced", the caption the database is shown with.
class TBaseDatabaseConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseDatabaseConfigForm, TBaseConfigForm, SupportsObjectAttribute::Of<IDatabase>())
public:
    TBaseDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                            IInterfacePtr iObject);

    QTabWidget* GetPages() const { return pcMain; }
    QWidget* GetAdvancedPage() const { return tsAdvanced; }

    QLineEdit* edCustomCaption;

protected:
    void DoLoad() override;
    void DoSave() override;

    QTabWidget* pcMain;
    QWidget* tsAdvanced;
};
