#pragma once

#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"

class TCartwallTriggerListTreeView;

// The triggers of a cart as a list page: Add, Remove and Configure over the trigger list.
// The configuration data (the cart's) goes to the trigger dialogs and to the list view.
class TEditCartwallTriggersForm : public TBaseListConfigPageForm {
    ONDALIS_FORM(TEditCartwallTriggersForm, TBaseListConfigPageForm)
public:
    TEditCartwallTriggersForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    void SetConfigData(void* iValue) override;
    TCartwallTriggerListTreeView* GetTriggerTreeView() const;

protected:
    void FormCreate() override;
};
