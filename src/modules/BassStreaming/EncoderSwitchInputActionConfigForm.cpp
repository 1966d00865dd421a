#include "modules/BassStreaming/EncoderSwitchInputActionConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "modules/BassStreaming/EncoderActions.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TEncoderSwitchInputActionConfigForm::TEncoderSwitchInputActionConfigForm(QWidget* iOwner,
                                                                         const IInstanceDataPtr& iInstance,
                                                                         void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* tsSettings = new QWidget(GetPages());
    tsSettings->setObjectName(QStringLiteral("tsSettings"));
    auto* layout = new QVBoxLayout(tsSettings);
    auto* gbSwitch = new QGroupBox(Translate("Switch"), tsSettings);
    auto* form = new QFormLayout(gbSwitch);
    cbInput = new QComboBox(gbSwitch);
    cbInput->setObjectName(QStringLiteral("cbInput"));
    cbInput->addItems(Captions<TEncoderInput>());
    form->addRow(Translate("Input:"), cbInput);
    auto* states = new QHBoxLayout;
    rbNewStateOn = new QRadioButton(Translate("on"), gbSwitch);
    rbNewStateOn->setObjectName(QStringLiteral("rbNewStateOn"));
    rbNewStateOff = new QRadioButton(Translate("off"), gbSwitch);
    rbNewStateOff->setObjectName(QStringLiteral("rbNewStateOff"));
    states->addWidget(rbNewStateOn);
    states->addWidget(rbNewStateOff);
    states->addStretch(1);
    form->addRow(Translate("New State:"), states);
    layout->addWidget(gbSwitch);
    layout->addStretch(1);
    GetPages()->insertTab(0, tsSettings, Translate("Settings"));
    GetPages()->setCurrentIndex(0);
}

int TEncoderSwitchInputActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IEncoderSwitchInputAction>(iObject) ? 2 : 0;
}

void TEncoderSwitchInputActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const auto action = std::dynamic_pointer_cast<TEncoderSwitchInputAction>(fObject);
    if (!action)
        throw EIntfCastError();
    (action->GetNewState() ? rbNewStateOn : rbNewStateOff)->setChecked(true);
}

void TEncoderSwitchInputActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    const auto action = std::dynamic_pointer_cast<TEncoderSwitchInputAction>(fObject);
    if (!action)
        throw EIntfCastError();
    action->SetNewState(rbNewStateOn->isChecked());
}
