/*
 * Adds a tab for triggers to the dialog of a cart and embeds the trigger editor in it. Loading
 * gives the editor a clone of the cart's triggers, and saving copies that clone back.
 */
#include "modules/Cartwall/AudioCartwallItemConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "modules/Cartwall/EditCartwallTriggersForm.h"

#include <QTabWidget>
#include <QVBoxLayout>

TAudioCartwallItemConfigForm::TAudioCartwallItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           void* iData, IInterfacePtr iObject)
    : TBaseCartwallItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    tsTriggers = new QWidget(PageControl1);
    tsTriggers->setObjectName(QStringLiteral("tsTriggers"));
    PageControl1->addTab(tsTriggers, Translate("Triggers"));
    (new QVBoxLayout(tsTriggers))->setContentsMargins(4, 4, 4, 4);
    resize(560, 400);
}

TAudioCartwallItemConfigForm::~TAudioCartwallItemConfigForm() {
    // Deleted here, while fClonedTriggers still exists; as a mere child widget it would outlive
    // this class's members. Qt takes a deleted child off its parent, so it is not deleted twice.
    delete fTriggersForm;
}

void TAudioCartwallItemConfigForm::FormCreate() {
    fTriggersForm = CreateInstanceForm<TEditCartwallTriggersForm>(tsTriggers, fInstance);
    fTriggersForm->setWindowFlags(Qt::Widget);
    tsTriggers->layout()->addWidget(fTriggersForm);
    fTriggersForm->SetConfigData(fData);
    fTriggersForm->show();
    // The base comes last, as DoLoad() needs fTriggersForm to exist.
    TBaseCartwallItemConfigForm::FormCreate();
}

void TAudioCartwallItemConfigForm::DoLoad() {
    TBaseCartwallItemConfigForm::DoLoad();
    fClonedTriggers = std::dynamic_pointer_cast<ICartwallTriggerList>(CartwallItem()->GetTriggers()->Clone());
    fTriggersForm->SetList(fClonedTriggers);
}

void TAudioCartwallItemConfigForm::DoSave() {
    TBaseCartwallItemConfigForm::DoSave();
    // Empty if nothing was loaded; the cart's triggers then stay untouched.
    if (fClonedTriggers)
        CartwallItem()->GetTriggers()->Copy(fClonedTriggers);
}
