/*
 * Shows the scheduler's event list with a toolbar to clear, load, save, edit and run it. The
 * constructor builds the toolbar and dialogs, and FormCreate adds the list view, which the
 * selection-based commands need. The form works directly on the list it was given: adding,
 * deleting and loading change that object at once, and there is no cancel for the form as a whole.
 * Single events go through EditEvent, whose editor writes to the event only on OK. Errors from
 * loading, saving and running end in a message.
 */
#include "GUI/Editors/EditEventListForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Editors/EditEventForm.h"
#include "GUI/Editors/EventListView.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PNGStore.h"
#include "Playlist/Actions/EventList.h"

#include <QAction>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Shared by the load and save dialogs, so both offer the same filters. The default suffix
// completes a name typed without one: "monday" becomes "monday.kxe".
QFileDialog* NewEventListFileDialog(QWidget* iParent, const char* iName, const QString& iTitle) {
    QFileDialog* dialog = NewFileDialog(iParent, iName, iTitle);
    dialog->setNameFilters({Translate("Event List") + QStringLiteral(" (*.kxe)"),
                            Translate("All files") + QStringLiteral(" (*)")});
    dialog->setDefaultSuffix(QStringLiteral("kxe"));
    return dialog;
}

// Exception carries its text as a QString, which is taken as it is. Other exceptions offer only
// the bytes of what(), read here in the local encoding.
QString MessageOf(const std::exception& iError) {
    if (const auto* error = dynamic_cast<const Exception*>(&iError))
        return error->Message();
    return QString::fromLocal8Bit(iError.what());
}

// iFormat must contain %1, the place where the error text goes.
void ShowError(const QString& iFormat, const std::exception& iError) {
    MessageDlgEx(iFormat.arg(MessageOf(iError)), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                 {Translate("OK")});
}

} // namespace

TEditEventListForm::TEditEventListForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                       IEventListPtr iEventList, int iDefaultPlaylist)
    : TBaseInstanceForm(iOwner, iInstance), fEventList(std::move(iEventList)),
      fDefaultPlaylist(iDefaultPlaylist) {
    setObjectName(QStringLiteral("EditEventListForm"));
    resize(681, 421);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbEvents = new QToolBar(this);
    tbEvents->setObjectName(QStringLiteral("tbEvents"));
    tbEvents->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbEvents->setIconSize(QSize(16, 16));
    layout->addWidget(tbEvents);
    const auto add = [this](const char* iIcon, const QString& iCaption, const char* iName) {
        QAction* action = tbEvents->addAction(StoreIcon(iIcon), iCaption);
        action->setObjectName(QString::fromUtf8(iName));
        return action;
    };
    acNew = add("nuvola__16x16__actions__filenew", Translate("New"), "acNew");
    acOpen = add("nuvola__16x16__actions__fileopen", Translate("Open"), "acOpen");
    acSave = add("nuvola__16x16__actions__filesave", Translate("Save"), "acSave");
    tbEvents->addSeparator();
    acAdd = add("nuvola__16x16__actions__edit_add", Translate("Add"), "acAdd");
    acEdit = add("nuvola__16x16__actions__pencil", Translate("Edit"), "acEdit");
    acDelete = add("nuvola__16x16__actions__editdelete", Translate("Delete"), "acDelete");
    acRun = add("nuvola__16x16__actions__run", Translate("Run"), "acRun");
    connect(acNew, &QAction::triggered, this, [this] { NewClicked(); });
    connect(acOpen, &QAction::triggered, this, [this] { OpenClicked(); });
    connect(acSave, &QAction::triggered, this, [this] { SaveClicked(); });
    connect(acAdd, &QAction::triggered, this, [this] { AddClicked(); });
    connect(acEdit, &QAction::triggered, this, [this] { EditClicked(); });
    connect(acDelete, &QAction::triggered, this, [this] { DeleteClicked(); });
    connect(acRun, &QAction::triggered, this, [this] { RunClicked(); });
    pnlList = new QWidget(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    auto* listLayout = new QVBoxLayout(pnlList);
    listLayout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pnlList, 1);

    odLoadEventList = NewEventListFileDialog(this, "odLoadEventList", Translate("Load Event List"));
    odLoadEventList->setAcceptMode(QFileDialog::AcceptOpen);
    odLoadEventList->setFileMode(QFileDialog::ExistingFile);
    sdSaveEventList = NewEventListFileDialog(this, "sdSaveEventList", Translate("Save Event List"));
    sdSaveEventList->setAcceptMode(QFileDialog::AcceptSave);
    sdSaveEventList->setFileMode(QFileDialog::AnyFile);
    // The editor is made through this replaceable function. What it returns must be allocated with
    // new, because EditEvent takes ownership and deletes it.
    CreateEventEditor = [](QWidget* iOwner, const IInstanceDataPtr& iInstance) {
        return new TEditEventForm(iOwner, iInstance);
    };
}

// The view is created here and not in the constructor, so lvEvents must not be used before this
// has run; UpdateActions is the one method that checks for it.
void TEditEventListForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    lvEvents = new TEventListView(pnlList, fInstance);
    lvEvents->setObjectName(QStringLiteral("lvEvents"));
    lvEvents->SetList(fEventList);
    pnlList->layout()->addWidget(lvEvents);
    connect(lvEvents, &QAbstractItemView::doubleClicked, this, [this] { EditClicked(); });
    // Connected after the view has its list, because a Qt view gets a new selection model when its
    // model is set, and a connection to the old one would no longer report anything.
    connect(lvEvents->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateActions(); });
    UpdateActions();
    UpdateCaption();
}

void TEditEventListForm::UpdateCaption() {
    setWindowTitle(Translate("Event Scheduler"));
}

// Edit, Delete and Run need a selection. The other actions are not touched here and stay available
// for an empty list too.
void TEditEventListForm::UpdateActions() {
    const bool selected = lvEvents && lvEvents->selectionModel()->hasSelection();
    acEdit->setEnabled(selected);
    acDelete->setEnabled(selected);
    acRun->setEnabled(selected);
}

void TEditEventListForm::NewClicked() {
    // An empty list is not asked about, as there is nothing to lose.
    if (fEventList->GetCount() > 0 && ConfirmDlg(Translate("Clear event list?"), false))
        fEventList->Clear();
    UpdateActions();
}

void TEditEventListForm::OpenClicked() {
    odLoadEventList->setDirectory(
        GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddSchedulerLoadList, QString()));
    if (odLoadEventList->exec() != QDialog::Accepted || odLoadEventList->selectedFiles().isEmpty())
        return;
    LoadFile(odLoadEventList->selectedFiles().first());
}

// Failures are shown to the operator and not passed on, so a caller cannot tell from the return
// whether the file was loaded.
void TEditEventListForm::LoadFile(const QString& iFilename) {
    try {
        // Loaded apart and taken over whole, so that a file that fails halfway leaves the
        // running list as it was.
        const IPersistentListPtr loaded =
            std::dynamic_pointer_cast<IPersistentList>(fEventList->CreateEmpty());
        if (!loaded)
            throw EIntfCastError();
        loaded->LoadFromFile(iFilename);
        // Copies the content into the existing list object, which the view and the form's caller
        // also hold, so their pointers stay good.
        fEventList->Copy(loaded);
    } catch (const std::exception& e) {
        ShowError(Translate("Error loading event list: %1"), e);
    }
    UpdateCaption();
}

void TEditEventListForm::SaveClicked() {
    sdSaveEventList->setDirectory(
        GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddSchedulerSaveList, QString()));
    if (sdSaveEventList->exec() != QDialog::Accepted || sdSaveEventList->selectedFiles().isEmpty())
        return;
    SaveFile(sdSaveEventList->selectedFiles().first());
}

// As with LoadFile, an error ends in a message and does not reach the caller.
void TEditEventListForm::SaveFile(const QString& iFilename) {
    try {
        fEventList->SaveToFile(iFilename);
    } catch (const std::exception& e) {
        ShowError(Translate("Error writing event list: %1"), e);
    }
    UpdateCaption();
}

// True when the operator confirmed. By then the editor has already written its values into iEvent,
// so callers have nothing left to copy.
bool TEditEventListForm::EditEvent(const IEventListItemPtr& iEvent) {
    const std::unique_ptr<TEditEventForm> editor(CreateEventEditor(this, fInstance));
    editor->SetItem(iEvent);
    return editor->exec() == QDialog::Accepted;
}

void TEditEventListForm::AddClicked() {
    // The new event stays outside the list until it is confirmed. On Cancel the last pointer to it
    // goes away with this function.
    const IEventListItemPtr event = CreateObject<TEventListItem>(fInstance);
    if (EditEvent(event))
        fEventList->Add(event);
    UpdateActions();
}

void TEditEventListForm::EditClicked() {
    // With several events selected only the first is edited, whereas Delete takes the whole
    // selection. A double click without a selection does nothing.
    const std::vector<IEventListItemPtr> events = lvEvents->SelectedEvents();
    if (!events.empty())
        EditEvent(events.front());
}

void TEditEventListForm::DeleteClicked() {
    // Refreshed first because the enabled state serves as the test for a selection, which also
    // covers a direct call that does not come from the action.
    UpdateActions();
    if (!acDelete->isEnabled())
        return;
    if (ConfirmDlg(Translate("Delete selected events?"), false))
        lvEvents->DeleteSelected();
    UpdateActions();
}

// Runs the actions of the first selected event at once, after a question. Its date and time
// patterns, expiry and modes are not consulted here.
void TEditEventListForm::RunClicked() {
    const std::vector<IEventListItemPtr> events = lvEvents->SelectedEvents();
    if (events.empty())
        return;
    const IEventListItemPtr& event = events.front();
    if (!ConfirmDlg(Translate("Run event '%1'?").arg(event->GetDescription()), true))
        return;
    try {
        // An event without an action list is passed over silently.
        if (const IActionListPtr actions = event->GetActions())
            actions->Execute(fDefaultPlaylist, 0);
    } catch (const std::exception& e) {
        ShowError(Translate("Error executing event: %1"), e);
    }
}

// Opens the scheduler as a modal dialog and returns when it is closed. The null check matters
// because the form's methods use fEventList without testing it.
void ShowEventScheduler(QWidget* iOwner, const IInstanceDataPtr& iInstance, const IEventListPtr& iEventList,
                        int iDefaultPlaylist) {
    if (!iEventList)
        return;
    const std::unique_ptr<TEditEventListForm> form(
        CreateInstanceForm<TEditEventListForm>(iOwner, iInstance, iEventList, iDefaultPlaylist));
    form->exec();
}
