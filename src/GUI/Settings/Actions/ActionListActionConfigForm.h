#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;
class TEditActionListForm;

// The dialog of an action that runs a list of actions: the list is edited on a tab of its
// own as a copy, so the action is untouched until the dialog is saved.
class TActionListActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TActionListActionConfigForm, TBaseActionConfigForm)
public:
    TActionListActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    TEditActionListForm* GetActionForm() const { return fActionForm; }
    const IActionListPtr& GetEditedList() const { return fList; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    QWidget* tsActionList;
    TEditActionListForm* fActionForm = nullptr;
    IActionListPtr fList;
};
