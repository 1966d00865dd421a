#include "GUI/Settings/Actions/ExecuteCommandActionConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Actions/ExecuteCommandAction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace {

IExecuteCommandActionPtr CommandActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IExecuteCommandAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TExecuteCommandActionConfigForm::TExecuteCommandActionConfigForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance,
                                                                 void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* tsAction = new QWidget(GetPages());
    tsAction->setObjectName(QStringLiteral("tsAction"));
    GetPages()->insertTab(0, tsAction, Translate("Action"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QGridLayout(tsAction);
    cbCommand = new QComboBox(tsAction);
    cbCommand->setObjectName(QStringLiteral("cbCommand"));
    cbCommand->setEditable(true);
    cbCommand->setInsertPolicy(QComboBox::NoInsert);
    auto* label = new QLabel(Translate("Command:"), tsAction);
    label->setBuddy(cbCommand);
    layout->addWidget(label, 0, 0);
    layout->addWidget(cbCommand, 1, 0);
    layout->setRowStretch(2, 1);
}

int TExecuteCommandActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IExecuteCommandAction>(iObject) ? 3 : 0;
}

void TExecuteCommandActionConfigForm::FormCreate() {
    // The templates go in before the loading: filling the list afterwards would put its
    // first template in place of the loaded command.
    if (const IStringsPtr commands = fInstance->GetCommandList())
        for (int i = 0; i < commands->GetCount(); ++i)
            cbCommand->addItem(commands->GetItem(i));
    TBaseActionConfigForm::FormCreate();
}

void TExecuteCommandActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    cbCommand->setEditText(CommandActionOf(fObject)->GetData());
}

void TExecuteCommandActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    CommandActionOf(fObject)->SetData(cbCommand->currentText());
}
