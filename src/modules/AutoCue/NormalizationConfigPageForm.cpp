/*
 * Shows one number, the normalization target level, in a text field filled from the configuration
 * when the page is built, and writes the field back on SavePermanently. Reading and writing share
 * one category, section and key, so the two calls must stay in step.
 */
#include "modules/AutoCue/NormalizationConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString cSection = QStringLiteral("Normalization");
const QString cKey = QStringLiteral("PeakTargetLevel");

} // namespace

QString TNormalizationConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Normalization")});
}

TNormalizationConfigPageForm::TNormalizationConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(Translate("Normalization target level (dBFS):"), pnlMain);
    edPeakTargetLevel = new QLineEdit(pnlMain);
    edPeakTargetLevel->setObjectName(QStringLiteral("edPeakTargetLevel"));
    edPeakTargetLevel->setFixedWidth(64);
    label->setBuddy(edPeakTargetLevel);
    row->addWidget(label);
    row->addWidget(edPeakTargetLevel);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);

    // A missing entry reads as 0, shown as 0.00. The text has two decimals and a point whatever
    // the system's locale, so -3.5 appears as -3.50.
    const double level = fInstance->GetConfig()->ReadFloat(cMainCategory, cSection, cKey, 0);
    edPeakTargetLevel->setText(QString::asprintf("%.2f", level));
}

// Surrounding blanks are dropped, and text that does not parse is stored as 0 instead of raising
// an error.
void TNormalizationConfigPageForm::SavePermanently() {
    fInstance->GetConfig()->WriteFloat(
        cMainCategory, cSection, cKey,
        float(StrToFloatAnySeparatorDef(edPeakTargetLevel->text().trimmed(), 0)));
}
