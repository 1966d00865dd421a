#include "GUI/Settings/Actions/EditActionListForm.h"

#include "Classes/FileData/FileFilters.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/PNGStore.h"
#include "GUI/Settings/Actions/ActionListTreeView.h"

#include <QAction>
#include <QFileDialog>
#include <QToolBar>

namespace {

} // namespace

// A filter text of the form "Caption|*.ext;*.ext2|Caption|*.*" as a file dialog's name
// filters; a caption that shows its patterns already keeps its text, with the patterns
// apart as the dialog reads them ("Audio files (*.mp3;*.ogg)" matches no file).
QStringList NameFiltersOf(const QString& iFilter) {
    const QStringList parts = iFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i].contains(QLatin1Char('('))
                        ? QString(parts[i]).replace(QLatin1Char(';'), QLatin1Char(' '))
                        : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return filters;
}

TEditActionListForm::TEditActionListForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseListConfigPageForm(iOwner, iInstance, false) {
    tbToolbar->addSeparator();
    acLoad = tbToolbar->addAction(StoreIcon("nuvola__16x16__actions__fileopen"), Translate("Load"));
    acLoad->setObjectName(QStringLiteral("acLoad"));
    acSave = tbToolbar->addAction(StoreIcon("nuvola__16x16__actions__filesave"), Translate("Save"));
    acSave->setObjectName(QStringLiteral("acSave"));
    connect(acLoad, &QAction::triggered, this, [this] { LoadClicked(); });
    connect(acSave, &QAction::triggered, this, [this] { SaveClicked(); });
    odLoadActionList = NewFileDialog(this, "odLoadActionList", Translate("Load Action List"));
    odLoadActionList->setAcceptMode(QFileDialog::AcceptOpen);
    odLoadActionList->setFileMode(QFileDialog::ExistingFile);
    sdSaveActionList = NewFileDialog(this, "sdSaveActionList", Translate("Save Action List"));
    sdSaveActionList->setAcceptMode(QFileDialog::AcceptSave);
    sdSaveActionList->setFileMode(QFileDialog::AnyFile);
    sdSaveActionList->setDefaultSuffix(QStringLiteral("kxa"));
}

void TEditActionListForm::FormCreate() {
    fAddClasses = fInstance->GetFactory().GetClasses<IAction>();
    fTreeView = new TActionListTreeView(this, fInstance);
    TBaseListConfigPageForm::FormCreate();
}

TActionListTreeView* TEditActionListForm::GetActionTreeView() const {
    return static_cast<TActionListTreeView*>(fTreeView);
}

void TEditActionListForm::SetActionList(const IActionListPtr& iValue) {
    fActionList = iValue;
    SetList(iValue);
}

QString TEditActionListForm::GetPath() const {
    throw Exception(QStringLiteral("Invalid call"));
}

void TEditActionListForm::UpdateActions() {
    TBaseListConfigPageForm::UpdateActions();
    const bool listed = fTreeView && fTreeView->GetList();
    acLoad->setEnabled(listed);
    acSave->setEnabled(listed);
}

void TEditActionListForm::LoadClicked() {
    UpdateActions();
    if (!acLoad->isEnabled() || !fActionList)
        return;
    odLoadActionList->setNameFilters(NameFiltersOf(ActionListFileFilter()));
    if (odLoadActionList->exec() != QDialog::Accepted || odLoadActionList->selectedFiles().isEmpty())
        return;
    // Loaded apart and taken over whole, so that a file that fails halfway leaves the list
    // as it was; the failure itself is the caller's to show.
    const auto loaded = std::dynamic_pointer_cast<IPersistentList>(fActionList->CreateEmpty());
    if (!loaded)
        throw EIntfCastError();
    loaded->LoadFromFile(odLoadActionList->selectedFiles().first());
    fActionList->Copy(loaded);
}

void TEditActionListForm::SaveClicked() {
    UpdateActions();
    if (!acSave->isEnabled() || !fActionList)
        return;
    sdSaveActionList->setNameFilters(NameFiltersOf(ActionListFileFilter()));
    if (sdSaveActionList->exec() != QDialog::Accepted || sdSaveActionList->selectedFiles().isEmpty())
        return;
    fActionList->SaveToFile(sdSaveActionList->selectedFiles().first());
}
