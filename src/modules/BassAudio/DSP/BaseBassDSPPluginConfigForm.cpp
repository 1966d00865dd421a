/*
 * Builds the common part of a plug-in's dialog: a settings tab with the enabling check box, and
 * level meters below the tabs. DoLoad reads the state of the plug-in, remembers it for cancelling
 * and connects the meters. A click on the box goes straight to the plug-in, and DoCancel writes
 * the remembered state back.
 */
#include "modules/BassAudio/DSP/BaseBassDSPPluginConfigForm.h"

#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/Peakmeter.h"
#include "modules/BassAudio/DSP/DSPLevelPanel.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

TBaseBassDSPPluginConfigForm::TBaseBassDSPPluginConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Sound Processing Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    // With a stretch of 1 the tabs take the spare height, and the meter panels added later stay
    // below them.
    layout->addWidget(pcMain, 1);
    tsSettings = new QWidget(pcMain);
    tsSettings->setObjectName(QStringLiteral("tsSettings"));
    pcMain->addTab(tsSettings, Translate("Settings"));
    fSettingsLayout = new QVBoxLayout(tsSettings);
    cbEnabled = new QCheckBox(Translate("Enable (uncheck to bypass)"), tsSettings);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    fSettingsLayout->addWidget(cbEnabled);
    // clicked comes from the user only: the setChecked in DoLoad does not emit it, so loading
    // never writes back to the plug-in.
    connect(cbEnabled, &QCheckBox::clicked, this, [this] { cbEnabledClick(); });

    pnlLevelIn =
        CreateDSPLevelPanel(pnlMain, fInstance, QStringLiteral("pnlLevelIn"), Translate("In"), fPeakmeterIn);
    pnlLevelOut = CreateDSPLevelPanel(pnlMain, fInstance, QStringLiteral("pnlLevelOut"), Translate("Out"),
                                      fPeakmeterOut);
    layout->addWidget(pnlLevelIn);
    layout->addWidget(pnlLevelOut);
}

// Null when the edited object is no sound-processing plug-in; the callers test for that and then
// leave the plug-in part out.
IBassDSPPluginPtr TBaseBassDSPPluginConfigForm::GetPlugin() const {
    return std::dynamic_pointer_cast<IBassDSPPlugin>(fObject);
}

void TBaseBassDSPPluginConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IBassDSPPluginPtr plugin = GetPlugin();
    if (!plugin)
        return;
    // Has to be read before the user can click the box, since DoCancel restores exactly this
    // value.
    fWasEnabled = plugin->GetEnabled();
    cbEnabled->setChecked(fWasEnabled);
    // None while the plug-in is not attached: the meters then stay empty.
    fPeakmeterIn->SetLevelInfo(plugin->GetLevelBefore());
    fPeakmeterOut->SetLevelInfo(plugin->GetLevelAfter());
    QString description;
    // Only an update object can give a class description; for others the text stays empty.
    if (const auto object = std::dynamic_pointer_cast<IUpdateObject>(fObject))
        description = object->GetObjectClassDescription();
    setWindowTitle(Translate("Sound Processing Configuration") + QStringLiteral(" - ") + description);
}

void TBaseBassDSPPluginConfigForm::cbEnabledClick() {
    if (const IBassDSPPluginPtr plugin = GetPlugin())
        plugin->SetEnabled(cbEnabled->isChecked());
}

void TBaseBassDSPPluginConfigForm::DoCancel() {
    TBaseConfigForm::DoCancel();
    // Undoes the clicks made since DoLoad: a plug-in that was enabled on opening and then bypassed
    // is enabled again.
    if (const IBassDSPPluginPtr plugin = GetPlugin())
        plugin->SetEnabled(fWasEnabled);
}

// Qt dialogs are rejected by Escape as well as by the close button, so both take the same way as
// Cancel.
void TBaseBassDSPPluginConfigForm::reject() {
    CancelClicked();
}
