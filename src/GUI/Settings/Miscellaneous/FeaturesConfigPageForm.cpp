#include "GUI/Settings/Miscellaneous/FeaturesConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/OndalisFeature.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

QString TFeaturesConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Runtime Features")});
}

TFeaturesConfigPageForm::TFeaturesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* hint = new QLabel(Translate("Clear a checkbox below to disable the feature at runtime."), pnlMain);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    clbFeatures = new QListWidget(pnlMain);
    clbFeatures->setObjectName(QStringLiteral("clbFeatures"));
    layout->addWidget(clbFeatures, 1);

    QStringList captions;
    for (int i = 0; i < EnumCount<TOndalisFeature>(); ++i)
        captions << Translate(TEnum<TOndalisFeature>::ToCaption(TOndalisFeature(i)));
    FillCheckList(clbFeatures, captions,
                  ReadOnOffSet(*fInstance->GetConfig(), cMainCategory, cEnabledFeaturesSection,
                               cDefaultOndalisFeatures));
}

void TFeaturesConfigPageForm::SavePermanently() {
    WriteOnOffSet(*fInstance->GetConfig(), cMainCategory, cEnabledFeaturesSection,
                  CheckedSet<TOndalisFeature>(clbFeatures));
}
