#pragma once

#include "modules/Cartwall/BaseCartwallItemConfigForm.h"

class TEditCartwallTriggersForm;

// The dialog of a cart that plays an item: the options and, on a tab of their own, the
// triggers, edited as a copy that only saving writes back, so cancelling leaves them as
// they were.
class TAudioCartwallItemConfigForm : public TBaseCartwallItemConfigForm {
    ONDALIS_CONFIG_FORM(TAudioCartwallItemConfigForm, TBaseCartwallItemConfigForm,
                        SupportsObjectAttribute::Of<IAudioCartwallItem>())
public:
    TAudioCartwallItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                 IInterfacePtr iObject);
    ~TAudioCartwallItemConfigForm() override;

    TEditCartwallTriggersForm* GetTriggersForm() const { return fTriggersForm; }
    const ICartwallTriggerListPtr& GetClonedTriggers() const { return fClonedTriggers; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    QWidget* tsTriggers;
    TEditCartwallTriggersForm* fTriggersForm = nullptr;
    ICartwallTriggerListPtr fClonedTriggers;
};
