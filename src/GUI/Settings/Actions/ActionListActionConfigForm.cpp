/*
 * Embeds an action list editor as an extra tab of the action dialog and moves the list's contents
 * between the action and a working copy. FormCreate builds the editor and the working list before
 * it calls the base, because loading the action needs both. DoLoad then copies the action's list
 * into the working list, and DoSave copies it back.
 */
#include "GUI/Settings/Actions/ActionListActionConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/ActionListAction.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

std::shared_ptr<IActionListAction> ActionListActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IActionListAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TActionListActionConfigForm::TActionListActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    tsActionList = new QWidget(GetPages());
    tsActionList->setObjectName(QStringLiteral("tsActionList"));
    GetPages()->addTab(tsActionList, Translate("Action List"));
    (new QVBoxLayout(tsActionList))->setContentsMargins(0, 0, 0, 0);
}

int TActionListActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IActionListAction>(iObject) ? 2 : 0;
}

void TActionListActionConfigForm::FormCreate() {
    fActionForm = CreateInstanceForm<TEditActionListForm>(tsActionList, fInstance);
    // Qt::Widget makes the editor an ordinary child instead of a window of its own. Changing the
    // flags hides a widget, hence the show() below.
    fActionForm->setWindowFlags(Qt::Widget);
    tsActionList->layout()->addWidget(fActionForm);
    fList = CreateObject<TActionList>(fInstance);
    fActionForm->SetActionList(fList);
    fActionForm->show();
    TBaseActionConfigForm::FormCreate();
}

void TActionListActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    // Fills the existing list rather than replacing the pointer, since the editor was handed that
    // very object. If the action has no list, the working list is left unchanged.
    if (const IActionListPtr list = ActionListActionOf(fObject)->GetActionList())
        fList->Copy(list);
}

void TActionListActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    if (const IActionListPtr list = ActionListActionOf(fObject)->GetActionList())
        list->Copy(fList);
}
