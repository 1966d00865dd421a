/*
 * Edits a trigger of a cart: its condition, its primary action, the other item this may concern
 * and a list of additional actions. FormCreate() fills the boxes and embeds the action editor,
 * DoLoad() then selects the trigger's values, and DoSave() writes them back. The additional
 * actions are edited in a list of the form's own, so the trigger's list changes only on saving.
 */
#include "modules/Cartwall/CartwallTriggerConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Actions/ActionList.h"
#include "Playout/Cartwall/CartwallConfigData.h"
#include "Playout/Cartwall/CartwallItemList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Entry i is the enum value i, which lets UpdateOtherItemControl() compare an index with an
// action.
template <KeyedEnum E>
void FillWithCaptions(QComboBox& iBox) {
    for (int i = 0; i < EnumCount<E>(); ++i)
        iBox.addItem(TEnum<E>::ToCaption(E(i)));
}

// Gives the group its layout as well, so it is meant for a group that has none yet.
QComboBox* NewDropDown(QGroupBox* iGroup, const char* iName) {
    auto* box = new QComboBox(iGroup);
    box->setObjectName(QString::fromLatin1(iName));
    (new QVBoxLayout(iGroup))->addWidget(box);
    return box;
}

} // namespace

TCartwallTriggerConfigForm::TCartwallTriggerConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Edit Trigger"));
    auto* layout = new QVBoxLayout(pnlMain);
    const auto group = [&](const char* iName, const QString& iCaption) {
        auto* box = new QGroupBox(iCaption, pnlMain);
        box->setObjectName(QString::fromLatin1(iName));
        layout->addWidget(box);
        return box;
    };
    gbCondition = group("gbCondition", Translate("Condition"));
    cbCondition = NewDropDown(gbCondition, "cbCondition");
    gbAction = group("gbAction", Translate("Primary Action"));
    cbAction = NewDropDown(gbAction, "cbAction");
    gbOtherItem = group("gbOtherItem", Translate("Other Item"));
    cbOtherItem = NewDropDown(gbOtherItem, "cbOtherItem");
    gbAdditionalActions = group("gbAdditionalActions", Translate("Additional Actions"));
    (new QVBoxLayout(gbAdditionalActions))->setContentsMargins(4, 4, 4, 4);
    layout->setStretchFactor(gbAdditionalActions, 1);
    // This already fires while FormCreate() fills the box, since the first entry added becomes the
    // current one. cbOtherItem is still empty then, and the count check in
    // UpdateOtherItemControl() keeps it from selecting anything.
    connect(cbAction, &QComboBox::currentIndexChanged, this, [this] { UpdateOtherItemControl(); });
    resize(460, 480);
}

TCartwallTriggerConfigForm::~TCartwallTriggerConfigForm() {
    // Deleted before the members of this class, such as fOtherItems, are destroyed; Qt takes it
    // off its parent.
    delete fActionsForm;
}

ICartwallTriggerPtr TCartwallTriggerConfigForm::Trigger() const {
    auto trigger = std::dynamic_pointer_cast<ICartwallTrigger>(fObject);
    if (!trigger)
        throw EIntfCastError();
    return trigger;
}

void TCartwallTriggerConfigForm::FormCreate() {
    FillWithCaptions<TCartwallTriggerCondition>(*cbCondition);
    FillWithCaptions<TCartwallTriggerAction>(*cbAction);
    fActionsForm = CreateInstanceForm<TEditActionListForm>(gbAdditionalActions, fInstance);
    fActionsForm->setWindowFlags(Qt::Widget);
    gbAdditionalActions->layout()->addWidget(fActionsForm);
    fActionsForm->SetActionList(CreateObject<TActionList>(fInstance));
    fActionsForm->show();
    // Without this data or its page control, fOtherItems stays empty. The box then has no entries,
    // and saving stores an empty other item.
    if (const auto* data = static_cast<const TCartwallConfigData*>(fData); data && data->PageControl) {
        fOtherItems = data->PageControl->GetItems()->GetOtherItems(data->Item);
        // Row i of the box is entry i of fOtherItems. DoLoad() and DoSave() rely on this, so the
        // box must not be sorted or filtered on its own.
        for (int i = 0; i < fOtherItems->GetCount(); ++i)
            cbOtherItem->addItem(fOtherItems->GetItem(i)->GetCaption());
    }
    TBaseConfigForm::FormCreate();
}

void TCartwallTriggerConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const ICartwallTriggerPtr trigger = Trigger();
    const QString other = trigger->GetOtherItem();
    // An index of -1 clears the selection, for a trigger that names no other item.
    cbOtherItem->setCurrentIndex(fOtherItems && !other.isEmpty() ? fOtherItems->IndexOfUniqueID(other) : -1);
    if (const IActionListPtr actions = trigger->GetAdditionalActions())
        fActionsForm->GetActionList()->Copy(actions);
    // Called directly too, because no signal comes when loading leaves the action's index as it
    // was.
    UpdateOtherItemControl();
}

void TCartwallTriggerConfigForm::UpdateOtherItemControl() {
    // Relies on the order of the enum: the actions up to and including taFadeOutItem need another
    // item, the later ones do not. A new action has to be placed on the right side of that value.
    const bool needsOther = cbAction->currentIndex() <= int(TCartwallTriggerAction::taFadeOutItem);
    cbOtherItem->setEnabled(needsOther);
    // Preselects the first item only if none is chosen: -1 becomes 0, while an index of 2 stays 2.
    if (needsOther && cbOtherItem->currentIndex() < 0 && cbOtherItem->count() > 0)
        cbOtherItem->setCurrentIndex(0);
}

void TCartwallTriggerConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const ICartwallTriggerPtr trigger = Trigger();
    // A disabled box keeps its index, so the chosen item is stored even if the action does not
    // need it.
    const int index = cbOtherItem->currentIndex();
    trigger->SetOtherItem(index < 0 || !fOtherItems ? QString()
                                                    : CartwallItemID(fOtherItems->GetItem(index)));
    if (const IActionListPtr actions = trigger->GetAdditionalActions())
        actions->Copy(fActionsForm->GetActionList());
}
