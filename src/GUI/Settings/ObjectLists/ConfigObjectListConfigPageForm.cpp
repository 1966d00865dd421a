/*
 * Adds import and export to the list page and takes its add classes from the factory.
 * fConfigObjectList is the state the rest depends on: TakeAddClasses derives the classes from it,
 * and UpdateActions the enabled states. FormCreate and SetList both bring the view, the classes
 * and the menu in line with it. The click handlers ask for a file and show failures, while
 * ExportSelection and ImportFile do the work and let exceptions through.
 */
#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PNGStore.h"
#include "GUI/Settings/ObjectLists/ConfigObjectListFile.h"
#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"

#include <QAction>
#include <QFileDialog>
#include <QToolBar>

namespace {

// Runs a command from a click and turns its exception into a message box, so that it does not
// escape into Qt's event loop. Exception gives its text as a QString, while the text of a
// std::exception is read in the local 8-bit encoding. Other thrown types pass through.
template <class F>
void ShowingFailures(F&& iCommand) {
    try {
        iCommand();
    } catch (const Exception& e) {
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    } catch (const std::exception& e) {
        MessageDlgEx(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                     {Translate("OK")});
    }
}

} // namespace

TConfigObjectListConfigPageForm::TConfigObjectListConfigPageForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance,
                                                                 bool iRuntime)
    : TBaseListConfigPageForm(iOwner, iInstance, iRuntime) {
    tbToolbar->addSeparator();
    acImport = tbToolbar->addAction(StoreIcon("nuvola__16x16__actions__fileopen"), Translate("Import"));
    acImport->setObjectName(QStringLiteral("acImport"));
    acExport = tbToolbar->addAction(StoreIcon("nuvola__16x16__actions__filesave"), Translate("Export"));
    acExport->setObjectName(QStringLiteral("acExport"));
    connect(acImport, &QAction::triggered, this, [this] { ImportClicked(); });
    connect(acExport, &QAction::triggered, this, [this] { ExportClicked(); });
    sdExport = NewConfigurationFileDialog(this, "sdExport");
    sdExport->setAcceptMode(QFileDialog::AcceptSave);
    // An export may name a file that does not exist yet; the import dialog below accepts only an
    // existing one.
    sdExport->setFileMode(QFileDialog::AnyFile);
    odImport = NewConfigurationFileDialog(this, "odImport");
    odImport->setAcceptMode(QFileDialog::AcceptOpen);
    odImport->setFileMode(QFileDialog::ExistingFile);
}

void TConfigObjectListConfigPageForm::FormCreate() {
    // The classes and the view must be ready before the base runs, since it places and connects
    // fTreeView and builds the menu from fAddClasses. Made later, the view would stay outside its
    // panel and the menu would lack its classes.
    TakeAddClasses();
    CreateTreeView();
    if (fTreeView && fConfigObjectList)
        fTreeView->SetList(fConfigObjectList);
    TBaseListConfigPageForm::FormCreate();
}

void TConfigObjectListConfigPageForm::CreateTreeView() {
    // The page is the parent only until the base's FormCreate moves the view into its panel.
    fTreeView = new TConfigObjectListTreeView(this, fRuntime, fInstance);
}

void TConfigObjectListConfigPageForm::TakeAddClasses() {
    // Without a list there are no classes, which in turn disables Add.
    fAddClasses = fConfigObjectList ? fInstance->GetFactory().GetClasses(fConfigObjectList->GetItemGUID())
                                    : std::vector<IFactoryClassPtr>();
}

void TConfigObjectListConfigPageForm::SetList(const IBaseListPtr& iValue) {
    if (fTreeView)
        fTreeView->SetList(iValue);
    // A list of another kind is still shown by the view, but the cast gives null: the page then
    // offers no classes, no import and no export. The calls below must keep their order, because
    // the classes come from this pointer, the menu from the classes and the enabled states from
    // both.
    fConfigObjectList = std::dynamic_pointer_cast<IConfigObjectList>(iValue);
    TakeAddClasses();
    BuildAddMenu();
    UpdateActions();
}

void TConfigObjectListConfigPageForm::UpdateActions() {
    TBaseListConfigPageForm::UpdateActions();
    acImport->setEnabled(fConfigObjectList != nullptr);
    // Export goes by the selected rows, since those are what is written, whereas Remove and
    // Configure are enabled by the focused node.
    acExport->setEnabled(fConfigObjectList && fTreeView && fTreeView->selectionModel()->hasSelection());
}

void TConfigObjectListConfigPageForm::ExportSelection(const QString& iFilename) {
    const auto selection = std::dynamic_pointer_cast<IConfigObjectList>(fTreeView->GetSelection());
    if (!selection)
        throw EIntfCastError();
    SaveConfigObjectListExport(ConfigObjectListExportLines(selection), iFilename);
}

int TConfigObjectListConfigPageForm::ImportFile(const QString& iFilename) {
    if (!fConfigObjectList)
        throw EIntfCastError();
    return ImportConfigObjectList(iFilename, fConfigObjectList);
}

void TConfigObjectListConfigPageForm::ExportClicked() {
    UpdateActions();
    // The conditions run from left to right, so the file dialog opens only when the action is
    // enabled, and its files are read only after it was accepted.
    if (!acExport->isEnabled() || sdExport->exec() != QDialog::Accepted ||
        sdExport->selectedFiles().isEmpty())
        return;
    ShowingFailures([this] { ExportSelection(sdExport->selectedFiles().first()); });
}

void TConfigObjectListConfigPageForm::ImportClicked() {
    UpdateActions();
    if (!acImport->isEnabled() || odImport->exec() != QDialog::Accepted ||
        odImport->selectedFiles().isEmpty())
        return;
    ShowingFailures([this] { ImportFile(odImport->selectedFiles().first()); });
}
