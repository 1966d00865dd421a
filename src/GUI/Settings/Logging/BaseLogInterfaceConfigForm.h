#pragma once

#include "Classes/Logging/LogInterface.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QListWidget;
class QTabWidget;
class QVBoxLayout;

// The base of the log interfaces' dialogs: which item types and which regions the log
// interface records, on the pages "Item Types" and "Regions" (the latter only where the
// instance has regions besides the common one). The kinds put their own page "General" in
// front.
class TBaseLogInterfaceConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseLogInterfaceConfigForm, TBaseConfigForm)
public:
    TBaseLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    QTabWidget* GetPages() const { return pcMain; }
    QWidget* GetItemTypesPage() const { return tsItemTypes; }
    QWidget* GetRegionsPage() const { return tsRegions; }
    QListWidget* GetItemTypesList() const { return clbItemTypes; }
    QListWidget* GetRegionsList() const { return clbRegions; }

protected:
    void DoLoad() override;
    void DoSave() override;

    // A page in front of the base's, shown first; its layout takes the kind's groups.
    QVBoxLayout* AddGeneralPage(const QString& iCaption);
    // Takes a page of the base out of the dialog.
    void HidePage(QWidget* iPage);

private:
    ILogInterfacePtr LogInterface() const;

    QTabWidget* pcMain;
    QWidget* tsItemTypes;
    QWidget* tsRegions;
    QListWidget* clbItemTypes;
    QListWidget* clbRegions;
};
