/*
 * Builds the dialog of one parameter command: a group for the parameter, condition and value to
 * watch for, and a group for the command to run. There is no load or save code here; the link
 * table in the header pairs the four input widgets with property names.
 */
#include "modules/EmberPlus/EmberPlusCommandConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TEmberPlusCommandConfigForm::TEmberPlusCommandConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pages = new QTabWidget(pnlMain);
    pages->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pages);
    auto* tsGeneral = new QWidget(pages);
    pages->addTab(tsGeneral, Translate("General"));
    auto* general = new QVBoxLayout(tsGeneral);

    auto* gbChange = new QGroupBox(Translate("Ember+ Parameter Change"), tsGeneral);
    auto* change = new QFormLayout(gbChange);
    edParameter = new QLineEdit(gbChange);
    edParameter->setObjectName(QStringLiteral("edParameter"));
    change->addRow(Translate("Parameter:"), edParameter);
    // Filling by index relies on the conditions being numbered from 0 without gaps, because each
    // index is cast straight to a TDataCondition. Sorting the box or inserting an entry would
    // break that match.
    cbValueCondition = new QComboBox(gbChange);
    cbValueCondition->setObjectName(QStringLiteral("cbValueCondition"));
    // In value order, so that the index is the condition.
    for (int i = 0; i < EnumCountOf(TDataCondition{}); ++i)
        cbValueCondition->addItem(TEnum<TDataCondition>::ToCaption(TDataCondition(i)));
    change->addRow(Translate("Value Condition:"), cbValueCondition);
    edValue = new QLineEdit(gbChange);
    edValue->setObjectName(QStringLiteral("edValue"));
    change->addRow(Translate("Value:"), edValue);
    general->addWidget(gbChange);

    auto* gbCommand = new QGroupBox(Translate("Command"), tsGeneral);
    auto* command = new QVBoxLayout(gbCommand);
    cbCommand = new QComboBox(gbCommand);
    cbCommand->setObjectName(QStringLiteral("cbCommand"));
    // Editable, so that a command can be typed that the list does not offer, or one that holds
    // "$VALUE".
    cbCommand->setEditable(true);
    // Without a command list the box simply starts empty and still takes typed text.
    if (const IStringsPtr commands = fInstance->GetCommandList())
        for (int i = 0; i < commands->GetCount(); ++i)
            cbCommand->addItem(commands->GetItem(i));
    command->addWidget(cbCommand);
    general->addWidget(gbCommand);
    general->addStretch(1);
    resize(440, 280);
}
