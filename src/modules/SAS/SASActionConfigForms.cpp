/*
 * Provides the dialogs for SAS actions as a chain of forms, each adding its controls to one shared
 * "Parameters" page. The base form creates the page and finds the selected remote; the source form
 * adds the source name, the level form a level and the fader form a fade time, while the GPI form
 * branches off the base directly. DoLoad and DoSave call the parent form first and then handle
 * their own field, so one object passes through the whole chain. It must therefore implement the
 * interface of each form on the way.
 */
#include "modules/SAS/SASActionConfigForms.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace {

// Throws instead of returning null, so the callers can use the result directly.
template <class I>
std::shared_ptr<I> ActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<I>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

// The unchecked cast relies on the base constructor, which gives the page a QFormLayout; another
// layout there would break each derived form.
QFormLayout* ParametersLayout(QWidget* iPage) {
    return static_cast<QFormLayout*>(iPage->layout());
}

QSpinBox* SpinBox(const char* iName, int iMinimum, int iMaximum, const QString& iSuffix, QWidget* iParent) {
    auto* box = new QSpinBox(iParent);
    box->setObjectName(QString::fromLatin1(iName));
    box->setRange(iMinimum, iMaximum);
    box->setSuffix(iSuffix);
    return box;
}

} // namespace

TBaseSASActionConfigForm::TBaseSASActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   void* iData, IInterfacePtr iObject)
    : TBaseRemoteActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // Stores the address and not a copy, so the identifier referred to must outlive the form.
    fRemoteGUID = &InterfaceID<ISASRemote>();
    tsParameters = new QWidget(GetPages());
    tsParameters->setObjectName(QStringLiteral("tsParameters"));
    new QFormLayout(tsParameters);
    // Put in front of the pages of the base class and selected, so that the dialog opens on it.
    GetPages()->insertTab(0, tsParameters, Translate("Parameters"));
    GetPages()->setCurrentIndex(0);
}

void TBaseSASActionConfigForm::DoLoad() {
    TBaseRemoteActionConfigForm::DoLoad();
    const int index = GetRemoteBox()->currentIndex();
    // The rows of the box are taken to be in the order of GetRemotes(). No selection (-1), a row
    // past the end or a remote that is no ISASRemote gives null, which derived forms must check
    // for.
    fCurrentRemote = index >= 0 && std::size_t(index) < GetRemotes().size()
                         ? std::dynamic_pointer_cast<ISASRemote>(GetRemotes()[std::size_t(index)])
                         : nullptr;
}

TBaseSASSourceActionConfigForm::TBaseSASSourceActionConfigForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance, void* iData,
                                                               IInterfacePtr iObject)
    : TBaseSASActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    cbSourceName = new QComboBox(GetParametersPage());
    cbSourceName->setObjectName(QStringLiteral("cbSourceName"));
    // Editable, so that a source can be named even when no remote is there to list it. NoInsert
    // keeps Enter from adding the typed text to the list.
    cbSourceName->setEditable(true);
    cbSourceName->setInsertPolicy(QComboBox::NoInsert);
    ParametersLayout(GetParametersPage())->addRow(Translate("Source name:"), cbSourceName);
    connect(cbSourceName, &QComboBox::editTextChanged, this, [this] { UpdateOk(); });
}

int TBaseSASSourceActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    // The values rise with the specialisation of the form: 4 for a source action, 5 with a level,
    // 6 with a fade time, and 0 for an object the form cannot edit. A new form in the chain has to
    // keep that order.
    return std::dynamic_pointer_cast<ISASSourceAction>(iObject) ? 4 : 0;
}

void TBaseSASSourceActionConfigForm::DoLoad() {
    TBaseSASActionConfigForm::DoLoad();
    const QString name = ActionOf<ISASSourceAction>(fObject)->GetSourceName();
    cbSourceName->clear();
    if (fCurrentRemote)
        cbSourceName->addItems(fCurrentRemote->GetAllSources());
    // Must follow addItems: filling an empty combo box selects its first row and would put that
    // source's name in place of the stored one.
    cbSourceName->setCurrentText(name);
    // Called directly because editTextChanged does not come when the text stays the same, as with
    // an empty name in a fresh box.
    UpdateOk();
}

void TBaseSASSourceActionConfigForm::DoSave() {
    TBaseSASActionConfigForm::DoSave();
    ActionOf<ISASSourceAction>(fObject)->SetSourceName(cbSourceName->currentText());
}

void TBaseSASSourceActionConfigForm::UpdateOk() {
    // OK needs some text but not a listed source; a name of blanks alone counts as text.
    GetOkButton()->setEnabled(!cbSourceName->currentText().isEmpty());
}

TBaseSASSourceLevelActionConfigForm::TBaseSASSourceLevelActionConfigForm(QWidget* iOwner,
                                                                         const IInstanceDataPtr& iInstance,
                                                                         void* iData, IInterfacePtr iObject)
    : TBaseSASSourceActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    udLevel = SpinBox("udLevel", -127, 127, QStringLiteral(" dB"), GetParametersPage());
    ParametersLayout(GetParametersPage())->addRow(Translate("Level:"), udLevel);
}

int TBaseSASSourceLevelActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ISASSourceLevelAction>(iObject) ? 5 : 0;
}

void TBaseSASSourceLevelActionConfigForm::DoLoad() {
    TBaseSASSourceActionConfigForm::DoLoad();
    // The spin box limits what it is given: a stored level of 200 would show as 127 and be saved
    // as 127.
    udLevel->setValue(ActionOf<ISASSourceLevelAction>(fObject)->GetLevel());
}

void TBaseSASSourceLevelActionConfigForm::DoSave() {
    TBaseSASSourceActionConfigForm::DoSave();
    ActionOf<ISASSourceLevelAction>(fObject)->SetLevel(udLevel->value());
}

TSASSetFaderLevelActionConfigForm::TSASSetFaderLevelActionConfigForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance,
                                                                     void* iData, IInterfacePtr iObject)
    : TBaseSASSourceLevelActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The range starts at 0, so a fade time cannot be negative, and it ends at the largest signed
    // 16-bit number.
    udFadeTime = SpinBox("udFadeTime", 0, 32767, QStringLiteral(" ms"), GetParametersPage());
    ParametersLayout(GetParametersPage())->addRow(Translate("Fade time:"), udFadeTime);
}

int TSASSetFaderLevelActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ISASSetFaderLevelAction>(iObject) ? 6 : 0;
}

void TSASSetFaderLevelActionConfigForm::DoLoad() {
    TBaseSASSourceLevelActionConfigForm::DoLoad();
    udFadeTime->setValue(ActionOf<ISASSetFaderLevelAction>(fObject)->GetFadeTime());
}

void TSASSetFaderLevelActionConfigForm::DoSave() {
    TBaseSASSourceLevelActionConfigForm::DoSave();
    ActionOf<ISASSetFaderLevelAction>(fObject)->SetFadeTime(udFadeTime->value());
}

TBaseSASSetGPIActionConfigForm::TBaseSASSetGPIActionConfigForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance, void* iData,
                                                               IInterfacePtr iObject)
    : TBaseSASActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // GPI numbers count from 1 here, and SAS_MAX_GPI itself can be chosen.
    udNumber = SpinBox("udNumber", 1, SAS_MAX_GPI, QString(), GetParametersPage());
    ParametersLayout(GetParametersPage())->addRow(Translate("GPI:"), udNumber);
}

int TBaseSASSetGPIActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ISASSetGPIAction>(iObject) ? 4 : 0;
}

void TBaseSASSetGPIActionConfigForm::DoLoad() {
    TBaseSASActionConfigForm::DoLoad();
    // A number outside the range is brought to the nearest end: a stored 0 shows as 1, and DoSave
    // then writes 1.
    udNumber->setValue(std::clamp(ActionOf<ISASSetGPIAction>(fObject)->GetNumber(), 1, SAS_MAX_GPI));
}

void TBaseSASSetGPIActionConfigForm::DoSave() {
    TBaseSASActionConfigForm::DoSave();
    ActionOf<ISASSetGPIAction>(fObject)->SetNumber(udNumber->value());
}
