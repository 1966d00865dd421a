/*
 * Manages hour and music templates on two pages with the same layout, each with its own list,
 * actions and server address, all indexed by the kind. The lists hold just IDs and names; a full
 * template is loaded when it is copied or edited. New and copied templates pass through an editor
 * and are then posted, while edited ones are put back under their ID. Row numbers in a list widget
 * double as indexes into fTemplates, so both must change together.
 */
#include "DB/GUI/Templates/DBAdminTemplatesForm.h"

#include "Classes/Routines/Translation.h"
#include "DB/GUI/Templates/DBAdminMusicTemplateEditForm.h"
#include "DB/GUI/Templates/DBAdminTemplateEditForm.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// The closing slash lets the same address serve for the list and, with an ID appended, for one
// template: "/hourtemplates/" and "12" give "/hourtemplates/12".
QString ListURL(TTemplateListKind iKind) {
    return iKind == TTemplateListKind::tlkHour ? QStringLiteral("/hourtemplates/")
                                               : QStringLiteral("/musictemplates/");
}

// Takes the format by value because QString::replace changes the string in place.
void ShowTemplateError(QString iFormat, const std::exception& iError) {
    MessageDlgEx(iFormat.replace(QStringLiteral("%s"), QString::fromUtf8(iError.what())),
                 TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
}

} // namespace

TDBAdminTemplatesForm::TDBAdminTemplatesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                             IDBConnectionPtr iDatabase)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)) {
    setWindowTitle(Translate("Manage Templates"));
    resize(420, 480);
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    layout->addWidget(pcPages, 1);
    // The slots capture the kind by value, since the loop variable is gone by the time an action
    // is triggered.
    for (const TTemplateListKind kind : {TTemplateListKind::tlkHour, TTemplateListKind::tlkMusic}) {
        const auto k = std::size_t(kind);
        auto* page = new QWidget(pcPages);
        auto* pageLayout = new QVBoxLayout(page);
        auto* toolbar = new QToolBar(page);
        toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        fNew[k] = toolbar->addAction(Translate("New"));
        fCopy[k] = toolbar->addAction(Translate("Copy"));
        fDelete[k] = toolbar->addAction(Translate("Delete"));
        fEdit[k] = toolbar->addAction(Translate("Edit"));
        pageLayout->addWidget(toolbar);
        fLists[k] = new QListWidget(page);
        pageLayout->addWidget(fLists[k], 1);
        pcPages->addTab(page, kind == TTemplateListKind::tlkHour ? Translate("Hour Templates")
                                                                 : Translate("Music Templates"));
        connect(fNew[k], &QAction::triggered, this,
                [this, kind] { ReportingErrors([&] { NewTemplate(kind); }); });
        connect(fCopy[k], &QAction::triggered, this,
                [this, kind] { ReportingErrors([&] { CopyTemplate(kind); }); });
        connect(fDelete[k], &QAction::triggered, this,
                [this, kind] { ReportingErrors([&] { DeleteTemplate(kind); }); });
        connect(fEdit[k], &QAction::triggered, this,
                [this, kind] { ReportingErrors([&] { EditTemplate(kind); }); });
        connect(fLists[k], &QListWidget::itemDoubleClicked, this,
                [this, kind] { ReportingErrors([&] { EditTemplate(kind); }); });
        connect(fLists[k], &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(Translate("Close"), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    SetCancelButton(close);
    layout->addWidget(buttons);
    // The lists are filled only after both pages exist: each refresh ends in UpdateButtons, which
    // touches the actions and lists of both kinds.
    RefreshList(TTemplateListKind::tlkHour);
    RefreshList(TTemplateListKind::tlkMusic);
}

// Replaces the entries from the server and rebuilds the rows in the same order. The request comes
// first, so if it throws, the old rows and entries both remain. Clearing the widget also drops the
// selection.
void TDBAdminTemplatesForm::RefreshList(TTemplateListKind iKind) {
    const auto k = std::size_t(iKind);
    fTemplates[k] = RequestTemplateList(fDatabase, ListURL(iKind));
    fLists[k]->clear();
    for (const TTemplateListEntry& entry : fTemplates[k])
        fLists[k]->addItem(entry.Name);
    // Called directly because filling the list need not change the current row, and then no signal
    // would update the actions.
    UpdateButtons();
}

// New, Copy and Delete need manager level, the last two a selection as well. Edit needs only the
// selection, so other users can open a template to look at it; the hour template editor keeps its
// OK button disabled for them.
void TDBAdminTemplatesForm::UpdateButtons() {
    const bool manager = fDatabase->GetUserLevel() >= TDBUserLevel::ulManager;
    for (const TTemplateListKind kind : {TTemplateListKind::tlkHour, TTemplateListKind::tlkMusic}) {
        const auto k = std::size_t(kind);
        const bool selected = Selected(kind) != nullptr;
        fNew[k]->setEnabled(manager);
        fCopy[k]->setEnabled(manager && selected);
        fDelete[k]->setEnabled(manager && selected);
        fEdit[k]->setEnabled(selected);
    }
}

// Returns null when no row is current (row -1) or the row has no entry. The pointer leads into
// fTemplates and becomes invalid when RefreshList or DeleteTemplate changes that vector.
const TTemplateListEntry* TDBAdminTemplatesForm::Selected(TTemplateListKind iKind) const {
    const auto k = std::size_t(iKind);
    const int row = fLists[k]->currentRow();
    return row >= 0 && row < int(fTemplates[k].size()) ? &fTemplates[k][std::size_t(row)] : nullptr;
}

// Runs the editor for the kind as a modal dialog and returns whether it was accepted. The object
// must implement the interface that belongs to iKind, as the hour editor uses the cast result at
// once. The editor works on this same object, so after true the caller can save it directly.
bool TDBAdminTemplatesForm::RunEditor(TTemplateListKind iKind, const ISerializablePtr& iTemplate,
                                      bool iIsNew) {
    if (iKind == TTemplateListKind::tlkHour) {
        // The unique_ptr destroys the dialog on return; left to its parent alone, each closed
        // editor would live as long as this form.
        std::unique_ptr<TDBAdminTemplateEditForm> editor(CreateInstanceForm<TDBAdminTemplateEditForm>(
            this, fInstance, fDatabase, iIsNew, std::dynamic_pointer_cast<IDBTemplate>(iTemplate)));
        return editor->exec() == QDialog::Accepted;
    }
    std::unique_ptr<TDBAdminMusicTemplateEditForm> editor(CreateInstanceForm<TDBAdminMusicTemplateEditForm>(
        this, fInstance, fDatabase, iIsNew, std::dynamic_pointer_cast<IDBMusicTemplate>(iTemplate)));
    return editor->exec() == QDialog::Accepted;
}

// Common end of New and Copy: edit, post, then read the list again. The refresh supplies the
// entry, with its ID, that later edits and deletions rely on. After a cancelled editor or a failed
// request the list stays unchanged.
void TDBAdminTemplatesForm::AddThroughEditor(TTemplateListKind iKind, const ISerializablePtr& iTemplate) {
    if (!RunEditor(iKind, iTemplate, true))
        return;
    try {
        fDatabase->ProcessRequest(QStringLiteral("POST"), ListURL(iKind), iTemplate->Save(0), nullptr,
                                  nullptr);
    } catch (const std::exception& e) {
        ShowTemplateError(Translate("Error saving template: %s"), e);
        return;
    }
    RefreshList(iKind);
}

void TDBAdminTemplatesForm::NewTemplate(TTemplateListKind iKind) {
    if (fDatabase->GetUserLevel() < TDBUserLevel::ulManager)
        return;
    if (iKind == TTemplateListKind::tlkHour) {
        const auto hourTemplate = CreateObject<TDBTemplate>(fInstance);
        hourTemplate->SetName(Translate("New template"));
        // A new hour template starts with three items, added in playing order: start of hour,
        // random fill, end of hour. Nothing reaches the server until the editor is accepted.
        hourTemplate->Add(CreateObject<TStartOfHourDBTemplateItem>(fInstance));
        hourTemplate->Add(CreateObject<TRandomFillDBTemplateItem>(fInstance));
        hourTemplate->Add(CreateObject<TEndOfHourDBTemplateItem>(fInstance));
        AddThroughEditor(iKind, hourTemplate);
        return;
    }
    const auto musicTemplate = CreateObject<TDBMusicTemplate>(fInstance);
    musicTemplate->SetField(QStringLiteral("Name"), Translate("New music template"));
    AddThroughEditor(iKind, musicTemplate);
}

// Null means either no selection or a failed load. The failure has already been shown here, so
// callers simply return.
ISerializablePtr TDBAdminTemplatesForm::LoadSelected(TTemplateListKind iKind) {
    const TTemplateListEntry* entry = Selected(iKind);
    if (!entry)
        return nullptr;
    try {
        if (iKind == TTemplateListKind::tlkHour)
            return fDatabase->LoadTemplate(entry->ID);
        return fDatabase->LoadMusicTemplate(entry->ID);
    } catch (const std::exception& e) {
        ShowTemplateError(Translate("Error loading template: %s"), e);
        return nullptr;
    }
}

void TDBAdminTemplatesForm::CopyTemplate(TTemplateListKind iKind) {
    if (fDatabase->GetUserLevel() < TDBUserLevel::ulManager)
        return;
    const ISerializablePtr copy = LoadSelected(iKind);
    if (!copy)
        return;
    const QString name = copy->GetField(QStringLiteral("Name")).toString();
    // The loaded object carries the ID of its source. It is emptied before posting so that the
    // copy does not go out under that ID.
    if (const auto hourTemplate = std::dynamic_pointer_cast<IDBTemplate>(copy))
        hourTemplate->SetID(QString());
    else if (const auto musicTemplate = std::dynamic_pointer_cast<IDBMusicTemplate>(copy))
        musicTemplate->SetID(QString());
    // "Morning" becomes "Morning (Copy)", with the bracketed part translated; the user can still
    // change it in the editor.
    copy->SetField(QStringLiteral("Name"), name + QLatin1Char(' ') + Translate("(Copy)"));
    AddThroughEditor(iKind, copy);
}

void TDBAdminTemplatesForm::EditTemplate(TTemplateListKind iKind) {
    const TTemplateListEntry* entry = Selected(iKind);
    if (!entry)
        return;
    // ID and row are copied before the modal editor runs, so that saving does not depend on the
    // entry pointer or on the current row afterwards.
    const QString id = entry->ID;
    const int row = fLists[std::size_t(iKind)]->currentRow();
    // The editor gets a freshly loaded object, so whatever was changed before a cancel is dropped
    // along with it.
    const ISerializablePtr edited = LoadSelected(iKind);
    if (!edited || !RunEditor(iKind, edited, false))
        return;
    try {
        fDatabase->ProcessRequest(QStringLiteral("PUT"), ListURL(iKind) + id, edited->Save(0), nullptr,
                                  nullptr);
    } catch (const std::exception& e) {
        ShowTemplateError(Translate("Error saving template: %s"), e);
        return;
    }
    // Only the text of this row is updated, which keeps the selection where a refresh would drop
    // it.
    if (QListWidgetItem* line = fLists[std::size_t(iKind)]->item(row))
        line->setText(edited->GetField(QStringLiteral("Name")).toString());
}

void TDBAdminTemplatesForm::DeleteTemplate(TTemplateListKind iKind) {
    if (fDatabase->GetUserLevel() < TDBUserLevel::ulManager)
        return;
    const TTemplateListEntry* entry = Selected(iKind);
    if (!entry || !ConfirmDlg(Translate("Delete template? This cannot be undone."), false))
        return;
    const auto k = std::size_t(iKind);
    const int row = fLists[k]->currentRow();
    // The server is asked first: if the request throws, the code below is skipped and the template
    // stays listed.
    fDatabase->ProcessRequest(QStringLiteral("DELETE"), ListURL(iKind) + entry->ID, nullptr, nullptr,
                              nullptr);
    // Entry and row are removed at the same position to keep them aligned: after deleting row 1 of
    // three, the former row 2 is row 1 in both. The entry pointer must not be used from here on.
    fTemplates[k].erase(fTemplates[k].begin() + row);
    // takeItem hands the item over to the caller, hence the delete.
    delete fLists[k]->takeItem(row);
    UpdateButtons();
}
