/*
 * Provides the settings dialogs for the RM4200D actions, with one base for what they share. Each
 * constructor adds its rows to a common settings group, and the order of the constructors from
 * base to derived gives the order of the rows. DoLoad and DoSave call the parent first and then
 * move their own values between the widgets and the action's interface. The static SupportsObject
 * methods rate how closely a dialog fits an action, with 0 for no fit.
 */
#include "modules/DHD/DHDActionConfigForms.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/DHD/RM4200DRemote.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int cMaxChannel = 32767;

// Gives the edited object as the interface a dialog needs. The result is never null, since a
// mismatch throws, so DoLoad and DoSave use it without a test.
template <class I>
std::shared_ptr<I> ActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<I>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

// The more specific the interface, the higher the number its dialog passes. A Set PFL action gets
// 3 from the base dialog, 5 from the channel dialog and 6 from its own, while a logic action gets
// 0 from the channel dialog.
template <class I>
int Score(const IInterfacePtr& iObject, int iScore) {
    return std::dynamic_pointer_cast<I>(iObject) ? iScore : 0;
}

QSpinBox* NumberBox(const char* iName, int iMaximum, QWidget* iParent) {
    auto* box = new QSpinBox(iParent);
    box->setObjectName(QString::fromLatin1(iName));
    box->setRange(0, iMaximum);
    return box;
}

} // namespace

TBaseRM4200DActionConfigForm::TBaseRM4200DActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           void* iData, IInterfacePtr iObject)
    : TBaseRemoteActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // Set once here, so the derived dialogs all look for the same kind of remote.
    fRemoteGUID = &InterfaceID<IRM4200DRemote>();
}

int TBaseRM4200DActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return Score<IRM4200DAction>(iObject, 3);
}

// Creates the page on the first call and returns the same group afterwards, so each constructor in
// the chain can append its rows. The base constructor does not call it, which leaves an action
// without parameters with no empty "General" page.
QWidget* TBaseRM4200DActionConfigForm::SettingsGroup() {
    if (fSettings)
        return fSettings;
    auto* tsGeneral = new QWidget(GetPages());
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    GetPages()->insertTab(0, tsGeneral, Translate("General"));
    // Inserting a tab in front of the current one leaves the old page current, so the new first
    // page is selected explicitly.
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(tsGeneral);
    auto* group = new QGroupBox(Translate("Settings"), tsGeneral);
    // The layout attaches itself to the group. The callers fetch it with group->layout() and cast
    // it to QFormLayout unchecked, so its type must stay the same.
    new QFormLayout(group);
    layout->addWidget(group);
    layout->addStretch(1);
    fSettings = group;
    return group;
}

// Both buttons share one parent widget of their own, which makes them exclude each other. rbOn and
// rbOff are null until this has run, so a dialog that uses them in DoLoad or DoSave must call it
// in its constructor.
void TBaseRM4200DActionConfigForm::AddValueRadios() {
    QWidget* group = SettingsGroup();
    auto* radios = new QWidget(group);
    auto* layout = new QHBoxLayout(radios);
    layout->setContentsMargins(0, 0, 0, 0);
    rbOn = new QRadioButton(Translate("On"), radios);
    rbOn->setObjectName(QStringLiteral("rbOn"));
    rbOff = new QRadioButton(Translate("Off"), radios);
    rbOff->setObjectName(QStringLiteral("rbOff"));
    layout->addWidget(rbOn);
    layout->addWidget(rbOff);
    layout->addStretch(1);
    static_cast<QFormLayout*>(group->layout())->addRow(Translate("Value:"), radios);
}

TBaseRM4200DChannelValueActionConfigForm::TBaseRM4200DChannelValueActionConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseRM4200DActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QWidget* group = SettingsGroup();
    udChannel = NumberBox("udChannel", cMaxChannel, group);
    static_cast<QFormLayout*>(group->layout())->addRow(Translate("Channel:"), udChannel);
    AddValueRadios();
}

int TBaseRM4200DChannelValueActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return Score<IRM4200DChannelValueAction>(iObject, 5);
}

void TBaseRM4200DChannelValueActionConfigForm::DoLoad() {
    TBaseRM4200DActionConfigForm::DoLoad();
    const auto action = ActionOf<IRM4200DChannelValueAction>(fObject);
    // The value is brought into the range of the box first: -5 is shown as 0, and 40000 as 32767.
    udChannel->setValue(std::clamp(action->GetChannel(), 0, cMaxChannel));
    (action->GetValue() ? rbOn : rbOff)->setChecked(true);
}

void TBaseRM4200DChannelValueActionConfigForm::DoSave() {
    TBaseRM4200DActionConfigForm::DoSave();
    const auto action = ActionOf<IRM4200DChannelValueAction>(fObject);
    action->SetChannel(udChannel->value());
    // One radio is enough to read: DoLoad checks one of the pair, and they exclude each other, so
    // rbOn unchecked means off.
    action->SetValue(rbOn->isChecked());
}

TRM4200DSetPFLActionConfigForm::TRM4200DSetPFLActionConfigForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance, void* iData,
                                                               IInterfacePtr iObject)
    : TBaseRM4200DChannelValueActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The parent constructor has already added the channel and value rows, so the check box
    // becomes the third row of the same group.
    QWidget* group = SettingsGroup();
    cbAutoMute = new QCheckBox(Translate("Auto Mute (switch off PFL for all other channels)"), group);
    cbAutoMute->setObjectName(QStringLiteral("cbAutoMute"));
    // The empty label keeps the check box in the field column, below the other inputs.
    static_cast<QFormLayout*>(group->layout())->addRow(QString(), cbAutoMute);
}

int TRM4200DSetPFLActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return Score<IRM4200DSetPFLAction>(iObject, 6);
}

void TRM4200DSetPFLActionConfigForm::DoLoad() {
    TBaseRM4200DChannelValueActionConfigForm::DoLoad();
    cbAutoMute->setChecked(ActionOf<IRM4200DSetPFLAction>(fObject)->GetAutoMute());
}

// The parent saves channel and value, and only the extra flag is written here.
void TRM4200DSetPFLActionConfigForm::DoSave() {
    TBaseRM4200DChannelValueActionConfigForm::DoSave();
    ActionOf<IRM4200DSetPFLAction>(fObject)->SetAutoMute(cbAutoMute->isChecked());
}

TRM4200DSetLogicActionConfigForm::TRM4200DSetLogicActionConfigForm(QWidget* iOwner,
                                                                   const IInstanceDataPtr& iInstance,
                                                                   void* iData, IInterfacePtr iObject)
    : TBaseRM4200DActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QWidget* group = SettingsGroup();
    udAddress = NumberBox("udAddress", MAX_RM4200D_ADDRESS, group);
    static_cast<QFormLayout*>(group->layout())->addRow(Translate("Address:"), udAddress);
    AddValueRadios();
}

// The logic interface does not derive from the channel interface, so the equal score of 5 never
// competes with the channel dialog for the same action.
int TRM4200DSetLogicActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return Score<IRM4200DSetLogicAction>(iObject, 5);
}

void TRM4200DSetLogicActionConfigForm::DoLoad() {
    TBaseRM4200DActionConfigForm::DoLoad();
    const auto action = ActionOf<IRM4200DSetLogicAction>(fObject);
    // The same constant limits the box and the clamp, so both change together.
    udAddress->setValue(std::clamp(action->GetAddress(), 0, MAX_RM4200D_ADDRESS));
    (action->GetValue() ? rbOn : rbOff)->setChecked(true);
}

void TRM4200DSetLogicActionConfigForm::DoSave() {
    TBaseRM4200DActionConfigForm::DoSave();
    const auto action = ActionOf<IRM4200DSetLogicAction>(fObject);
    action->SetAddress(udAddress->value());
    action->SetValue(rbOn->isChecked());
}
