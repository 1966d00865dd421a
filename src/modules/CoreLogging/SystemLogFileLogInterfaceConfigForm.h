#pragma once

#include "modules/CoreLogging/BaseFileLogInterfaceConfigForm.h"

// The system log file's dialog: the file and the categories of the lines written. It logs
// no items, so the pages of item types and regions are left out.
class TSystemLogFileLogInterfaceConfigForm : public TBaseFileLogInterfaceConfigForm {
    ONDALIS_CONFIG_FORM(TSystemLogFileLogInterfaceConfigForm, TBaseFileLogInterfaceConfigForm,
                        SupportsObjectAttribute::Of<ISystemLogFileLogInterface>())
public:
    TSystemLogFileLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                         IInterfacePtr iObject);

    QListWidget* GetCategoriesList() const { return clbCategories; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QListWidget* clbCategories;
};
