/*
 * Lets the user edit the region names as plain text and stores them as numbered configuration
 * entries. The constructor fills the text from the instance's region list, leaving out entry 0,
 * and SavePermanently writes the lines to the configuration without touching that list. Line n of
 * the text becomes "Itemn", so the order of the lines decides the region numbers.
 */
#include "modules/Regions/RegionsConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Routines/Translation.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

const QString cRegionsSection = QStringLiteral("Regions");

} // namespace

QString TRegionsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Regionalization")});
}

TRegionsConfigPageForm::TRegionsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), memRegions(new QPlainTextEdit(pnlMain)) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* label = new QLabel(Translate("Enter the names of your regions, one per line. Note that the "
                                       "configuration tool must be restarted if the list of regions is "
                                       "changed."),
                             pnlMain);
    label->setWordWrap(true);
    layout->addWidget(label);
    memRegions->setObjectName(QStringLiteral("memRegions"));
    memRegions->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(memRegions, 1);
    // Entry 0 is the common programme, which is no region of its own.
    const IStringsPtr regions = fInstance->GetRegions();
    QStringList names;
    for (int i = 1; i < regions->GetCount(); ++i)
        names << regions->GetItem(i);
    memRegions->setPlainText(names.join(QLatin1Char('\n')));
}

void TRegionsConfigPageForm::SavePermanently() {
    TBaseConfigPageForm::SavePermanently();
    // "A\nB\n" splits into "A", "B" and an empty piece that is dropped. An empty text splits into
    // one empty piece, so nothing is written and the section stays erased.
    QStringList lines = memRegions->toPlainText().split(QLatin1Char('\n'));
    // The break that ends the last line starts no line of its own.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    IConfiguration& config = *fInstance->GetConfig();
    // Without this a shorter list would leave old entries behind: going from three names to two
    // would keep the former "Item3".
    config.EraseSection(cMainCategory, cRegionsSection);
    for (int i = 0; i < lines.size(); ++i)
        config.WriteString(cMainCategory, cRegionsSection, QStringLiteral("Item%1").arg(i + 1), lines[i]);
}
