/*
 * Shows the list of sound-processing plug-ins with two level meters below it, one for the signal
 * in front of the chain and one for the signal behind it. The constructor builds both meters, and
 * SetList then connects them to whichever list the page is given.
 */
#include "modules/BassAudio/BassDSPPluginsConfigPage.h"

#include "Classes/Interfaces/DSPPluginListInterface.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/Peakmeter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

TBassDSPPluginsConfigPageForm::TBassDSPPluginsConfigPageForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance, bool iRuntime)
    : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime) {
    fAddImmediately = true;
    pnlLevelIn = LevelPanel(QStringLiteral("pnlLevelIn"), Translate("In"), fPeakmeterIn);
    pnlLevelOut = LevelPanel(QStringLiteral("pnlLevelOut"), Translate("Out"), fPeakmeterOut);
    pnlMain->layout()->addWidget(pnlLevelIn);
    pnlMain->layout()->addWidget(pnlLevelOut);
}

// Builds a caption and a meter side by side. The panel is returned and the meter handed out
// through oMeter; Qt's parent chain, from pnlMain down, owns them both.
QWidget* TBassDSPPluginsConfigPageForm::LevelPanel(const QString& iName, const QString& iCaption,
                                                   TPeakmeter*& oMeter) {
    auto* panel = new QWidget(pnlMain);
    panel->setObjectName(iName);
    panel->setFixedHeight(32);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(iCaption, panel);
    caption->setFixedWidth(46);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    oMeter = new TPeakmeter(panel, fInstance);
    oMeter->SetOrientation(TPeakmeterOrientation::poHorizontal);
    layout->addWidget(oMeter, 1);
    return panel;
}

void TBassDSPPluginsConfigPageForm::SetList(const IBaseListPtr& iValue) {
    TConfigObjectListConfigPageForm::SetList(iValue);
    // A null list, or one that is no plug-in chain, gives a null cast here, and both meters then
    // lose the level source of the previous list.
    const auto chain = std::dynamic_pointer_cast<IBassDSPPluginList>(iValue);
    fPeakmeterIn->SetLevelInfo(chain ? chain->GetLevelBefore() : nullptr);
    fPeakmeterOut->SetLevelInfo(chain ? chain->GetLevelAfter() : nullptr);
}
