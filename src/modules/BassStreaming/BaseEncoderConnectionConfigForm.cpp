/*
 * Builds the tabbed dialog for an encoder connection and moves values between its controls and the
 * edited object. The constructor lays out the Regions, Sound Processing and Advanced tabs, and
 * derived dialogs put their own pages in front through AddPage. DoLoad and DoSave run the base
 * form's step first, then reach the object through Connection, which throws if it is of the wrong
 * kind. Row numbers in the region list double as bit numbers in the region set, so both directions
 * depend on rows staying in the instance's order.
 */
#include "modules/BassStreaming/BaseEncoderConnectionConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/DSP/BassDSPPluginsConfigPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A region set holds the numbers 0 to 255.
constexpr int cMaxRegions = 256;

} // namespace

// The tabs are created in display order here. AddPage relies on pcMain existing, so a derived
// constructor may call it once this one has run.
TBaseEncoderConnectionConfigForm::TBaseEncoderConnectionConfigForm(QWidget* iOwner,
                                                                   const IInstanceDataPtr& iInstance,
                                                                   void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure Encoder Connection"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* tsRegions = new QWidget(pcMain);
    tsRegions->setObjectName(QStringLiteral("tsRegions"));
    auto* regionsLayout = new QVBoxLayout(tsRegions);
    regionsLayout->addWidget(
        new QLabel(Translate("Include the broadcast signal for the following regions:"), tsRegions));
    clbRegions = new QListWidget(tsRegions);
    clbRegions->setObjectName(QStringLiteral("clbRegions"));
    const IStringsPtr regions = fInstance->GetRegions();
    // A null list gives no rows. With 300 regions the loop stops after row 255, since a higher row
    // number would have no place in the set.
    for (int i = 0; regions && i < regions->GetCount() && i < cMaxRegions; ++i) {
        auto* row = new QListWidgetItem(regions->GetItem(i), clbRegions);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    regionsLayout->addWidget(clbRegions);
    const int regionsTab = pcMain->addTab(tsRegions, Translate("Regions"));
    // With one region or none the tab is hidden, not removed: its rows still exist, and DoLoad and
    // DoSave go on handling them.
    pcMain->setTabVisible(regionsTab, clbRegions->count() > 1);

    auto* tsSound = new QWidget(pcMain);
    tsSound->setObjectName(QStringLiteral("tsSoundProcessing"));
    auto* soundLayout = new QVBoxLayout(tsSound);
    fDSPPage = CreateInstanceForm<TBassDSPPluginsConfigPageForm>(tsSound, fInstance, true);
    // Makes the page a plain child widget instead of a window. Qt hides a widget when its window
    // flags change, hence the show() in DoLoad.
    fDSPPage->setWindowFlags(Qt::Widget);
    soundLayout->addWidget(fDSPPage);
    pcMain->addTab(tsSound, Translate("Sound Processing"));

    auto* tsAdvanced = new QWidget(pcMain);
    tsAdvanced->setObjectName(QStringLiteral("tsAdvanced"));
    auto* advancedLayout = new QVBoxLayout(tsAdvanced);
    auto* gbCaption = new QGroupBox(Translate("Custom Caption"), tsAdvanced);
    edCustomCaption = new QLineEdit(gbCaption);
    edCustomCaption->setObjectName(QStringLiteral("edCustomCaption"));
    (new QVBoxLayout(gbCaption))->addWidget(edCustomCaption);
    advancedLayout->addWidget(gbCaption);
    advancedLayout->addStretch(1);
    pcMain->addTab(tsAdvanced, Translate("Advanced"));
}

// Pages keep the order of the calls: the first goes to index 0, the second to index 1, and Regions
// moves right each time.
QVBoxLayout* TBaseEncoderConnectionConfigForm::AddPage(const QString& iCaption, const QString& iName) {
    auto* page = new QWidget(pcMain);
    page->setObjectName(iName);
    auto* layout = new QVBoxLayout(page);
    pcMain->insertTab(fPagesAdded++, page, iCaption);
    // Qt keeps the same page current when a tab is inserted before it, so without this the dialog
    // would open on Regions.
    pcMain->setCurrentIndex(0);
    return layout;
}

// A null fObject fails the cast too, so callers get either a usable pointer or EIntfCastError.
IEncoderConnectionPtr TBaseEncoderConnectionConfigForm::Connection() const {
    auto connection = std::dynamic_pointer_cast<IEncoderConnection>(fObject);
    if (!connection)
        throw EIntfCastError();
    return connection;
}

void TBaseEncoderConnectionConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IEncoderConnectionPtr connection = Connection();
    edCustomCaption->setText(connection->GetCustomCaption());
    const TByteSet regions = connection->GetRegions();
    for (int i = 0; i < clbRegions->count(); ++i)
        clbRegions->item(i)->setCheckState(regions.test(std::size_t(i)) ? Qt::Checked : Qt::Unchecked);
    // The page gets the connection's plugin list to work on directly, which is why DoSave has no
    // step for it.
    fDSPPage->SetList(connection->GetDSPPlugins());
    fDSPPage->show();
}

void TBaseEncoderConnectionConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IEncoderConnectionPtr connection = Connection();
    connection->SetCustomCaption(edCustomCaption->text());
    // The set starts empty and is filled from the rows alone: with rows 0 and 2 checked, exactly
    // bits 0 and 2 are set.
    TByteSet regions;
    for (int i = 0; i < clbRegions->count(); ++i)
        if (clbRegions->item(i)->checkState() == Qt::Checked)
            regions.set(std::size_t(i));
    connection->SetRegions(regions);
}
