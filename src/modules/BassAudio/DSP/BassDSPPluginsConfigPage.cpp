/*
 * Extends the list page with two level meters, one for the sound entering the plug-in chain and
 * one for the sound leaving it; the constructor makes both, and SetList connects them to the chain
 * on show.
 */
#include "modules/BassAudio/DSP/BassDSPPluginsConfigPage.h"

#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/Peakmeter.h"
#include "modules/BassAudio/DSP/DSPLevelPanel.h"

#include <QLayout>

TBassDSPPluginsConfigPageForm::TBassDSPPluginsConfigPageForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance, bool iRuntime)
    : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime) {
    fAddImmediately = true;
    // The call also sets the meter pointer passed last, which SetList uses without a check.
    pnlLevelIn =
        CreateDSPLevelPanel(pnlMain, fInstance, QStringLiteral("pnlLevelIn"), Translate("In"), fPeakmeterIn);
    pnlLevelOut = CreateDSPLevelPanel(pnlMain, fInstance, QStringLiteral("pnlLevelOut"), Translate("Out"),
                                      fPeakmeterOut);
    pnlMain->layout()->addWidget(pnlLevelIn);
    pnlMain->layout()->addWidget(pnlLevelOut);
}

void TBassDSPPluginsConfigPageForm::SetList(const IBaseListPtr& iValue) {
    TConfigObjectListConfigPageForm::SetList(iValue);
    // A list that is no plug-in chain, or none at all, gives null here, and both meters are then
    // set to no source.
    const auto chain = std::dynamic_pointer_cast<IBassDSPPluginList>(iValue);
    fPeakmeterIn->SetLevelInfo(chain ? chain->GetLevelBefore() : nullptr);
    fPeakmeterOut->SetLevelInfo(chain ? chain->GetLevelAfter() : nullptr);
}
