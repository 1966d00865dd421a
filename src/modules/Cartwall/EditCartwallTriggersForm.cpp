#include "modules/Cartwall/EditCartwallTriggersForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/Cartwall/CartwallTriggerListTreeView.h"

TEditCartwallTriggersForm::TEditCartwallTriggersForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseListConfigPageForm(iOwner, iInstance, false) {
    setWindowTitle(Translate("Edit Triggers"));
}

void TEditCartwallTriggersForm::FormCreate() {
    fAddClasses = fInstance->GetFactory().GetClasses<ICartwallTrigger>();
    fTreeView = new TCartwallTriggerListTreeView(this, fInstance);
    TBaseListConfigPageForm::FormCreate();
}

TCartwallTriggerListTreeView* TEditCartwallTriggersForm::GetTriggerTreeView() const {
    return static_cast<TCartwallTriggerListTreeView*>(fTreeView);
}

void TEditCartwallTriggersForm::SetConfigData(void* iValue) {
    TBaseListConfigPageForm::SetConfigData(iValue);
    if (fTreeView)
        GetTriggerTreeView()->SetConfigData(static_cast<PCartwallConfigData>(iValue));
}
