#include "GUI/Settings/Logging/BaseLogInterfaceConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QWidget* CheckListPage(QTabWidget* iPages, const char* iName, const QString& iCaption, const QString& iLabel,
                       QListWidget* iList) {
    auto* page = new QWidget(iPages);
    page->setObjectName(QString::fromLatin1(iName));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(iLabel, page));
    iList->setParent(page);
    layout->addWidget(iList, 1);
    iPages->addTab(page, iCaption);
    return page;
}

} // namespace

TBaseLogInterfaceConfigForm::TBaseLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure Logging"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    clbItemTypes = OptionList<TPlaylistItemType>(pcMain, QStringLiteral("clbItemTypes"));
    tsItemTypes = CheckListPage(pcMain, "tsItemTypes", Translate("Item Types"),
                                Translate("Only log items of the following types:"), clbItemTypes);
    clbRegions = new QListWidget(pcMain);
    clbRegions->setObjectName(QStringLiteral("clbRegions"));
    const IStringsPtr regions = fInstance->GetRegions();
    for (int i = 0; i < regions->GetCount(); ++i) {
        auto* line = new QListWidgetItem(regions->GetItem(i), clbRegions);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
    tsRegions = CheckListPage(pcMain, "tsRegions", Translate("Regions"),
                              Translate("Only log items for the following regions:"), clbRegions);
    // With the common region alone there is nothing to choose.
    if (regions->GetCount() < 2)
        HidePage(tsRegions);
}

ILogInterfacePtr TBaseLogInterfaceConfigForm::LogInterface() const {
    auto logInterface = std::dynamic_pointer_cast<ILogInterface>(fObject);
    if (!logInterface)
        throw EIntfCastError();
    return logInterface;
}

QVBoxLayout* TBaseLogInterfaceConfigForm::AddGeneralPage(const QString& iCaption) {
    auto* page = new QWidget(pcMain);
    page->setObjectName(QStringLiteral("tsGeneral"));
    pcMain->insertTab(0, page, iCaption);
    pcMain->setCurrentIndex(0);
    return new QVBoxLayout(page);
}

void TBaseLogInterfaceConfigForm::HidePage(QWidget* iPage) {
    const int index = pcMain->indexOf(iPage);
    if (index >= 0)
        pcMain->removeTab(index);
    iPage->hide();
}

void TBaseLogInterfaceConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const ILogInterfacePtr logInterface = LogInterface();
    ShowOptions(clbItemTypes, logInterface->GetIncludeItemTypes());
    const TByteSet regions = logInterface->GetRegions();
    for (int i = 0; i < clbRegions->count(); ++i)
        clbRegions->item(i)->setCheckState(regions.test(std::size_t(i)) ? Qt::Checked : Qt::Unchecked);
}

void TBaseLogInterfaceConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const ILogInterfacePtr logInterface = LogInterface();
    logInterface->SetIncludeItemTypes(CheckedSet<TPlaylistItemType>(clbItemTypes));
    // Regions beyond the instance's list are dropped.
    TByteSet regions;
    for (int i = 0; i < clbRegions->count() && i < int(regions.size()); ++i)
        if (clbRegions->item(i)->checkState() == Qt::Checked)
            regions.set(std::size_t(i));
    logInterface->SetRegions(regions);
}
