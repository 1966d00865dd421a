/*
 * Declares the common base of the cart dialogs, which derived ones extend through its protected
 * widgets and its load and save steps.
 */
#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

class QListWidget;
class QTabWidget;

// The dialog of a cart: its options, on the "General" tab.
class TBaseCartwallItemConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseCartwallItemConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<ICartwallItem>())
public:
    TBaseCartwallItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    QTabWidget* GetPageControl() const { return PageControl1; }
    QListWidget* GetOptionsList() const { return clbOptions; }

protected:
    void DoLoad() override;
    void DoSave() override;
    ICartwallItemPtr CartwallItem() const;

    // Created in the constructor below pnlMain and owned by their Qt parents, so neither this
    // class nor a derived one deletes them.
    QTabWidget* PageControl1;
    QWidget* tsGeneral;
    QListWidget* clbOptions;
};
