#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include <QComboBox>

class QGroupBox;
class TEditActionListForm;

// The dialog of one trigger: condition, primary action, the other cart (one of the page's
// other carts, from the configuration data) and the additional actions, edited as a copy.
class TCartwallTriggerConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TCartwallTriggerConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<ICartwallTrigger>())
    ONDALIS_FORM_LINKS(TCartwallTriggerConfigForm,
                       LinkTo(&TCartwallTriggerConfigForm::cbCondition, "Condition"),
                       LinkTo(&TCartwallTriggerConfigForm::cbAction, "Action"))
public:
    TCartwallTriggerConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                               IInterfacePtr iObject);
    ~TCartwallTriggerConfigForm() override;

    QComboBox* GetConditionBox() const { return cbCondition; }
    QComboBox* GetActionBox() const { return cbAction; }
    QComboBox* GetOtherItemBox() const { return cbOtherItem; }
    TEditActionListForm* GetActionsForm() const { return fActionsForm; }
    const ICartwallItemListPtr& GetOtherItems() const { return fOtherItems; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    ICartwallTriggerPtr Trigger() const;
    // The actions on all carts of the page need no other cart.
    void UpdateOtherItemControl();

    QGroupBox* gbCondition;
    QComboBox* cbCondition;
    QGroupBox* gbAction;
    QComboBox* cbAction;
    QGroupBox* gbOtherItem;
    QComboBox* cbOtherItem;
    QGroupBox* gbAdditionalActions;
    TEditActionListForm* fActionsForm = nullptr;
    ICartwallItemListPtr fOtherItems;
};
