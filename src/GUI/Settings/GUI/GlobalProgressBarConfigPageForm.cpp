#include "GUI/Settings/GUI/GlobalProgressBarConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("gui");
const QString cSection = QStringLiteral("ProgressBar");

} // namespace

QString TGlobalProgressBarConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("GUI"), QStringLiteral("Progress Bar")});
}

TGlobalProgressBarConfigPageForm::TGlobalProgressBarConfigPageForm(QWidget* iOwner,
                                                                   const IInstanceDataPtr& iInstance,
                                                                   bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* group = new QGroupBox(Translate("Global Progress Bar"), pnlMain);
    auto* inner = new QVBoxLayout(group);
    clbGlobalProgressBarOptions = new QListWidget(group);
    clbGlobalProgressBarOptions->setObjectName(QStringLiteral("clbGlobalProgressBarOptions"));
    inner->addWidget(clbGlobalProgressBarOptions);
    layout->addWidget(group);
    layout->addStretch(1);
    using O = TProgressBarOption;
    const TProgressBarOptions options = ReadOnOffSet(*fInstance->GetConfig(), cCategory, cSection,
                                                     TProgressBarOptions{O::pboRamp, O::pboSplit});
    FillCheckList(clbGlobalProgressBarOptions,
                  {Translate("Enable progress bar"), Translate("Show ramp in progress bar"),
                   Translate("Split progress bar during ramp"), Translate("Show only nearest ramp"),
                   Translate("Auto-hide when inactive")},
                  options);
}

void TGlobalProgressBarConfigPageForm::SavePermanently() {
    WriteOnOffSet(*fInstance->GetConfig(), cCategory, cSection,
                  CheckedSet<TProgressBarOption>(clbGlobalProgressBarOptions));
}
