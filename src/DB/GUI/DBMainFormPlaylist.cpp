// The database window's Playlist tab: the playlists of one station hour, their editing,
// generation, import and export.

#include "DB/Generation/DBPlaylistGenerator.h"
#include "DB/GUI/DBBatchPlaylistForms.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/DBMainProgressIndicator.h"
#include "DB/GUI/Scheduling/DBSchedulerForm.h"
#include "DB/GUI/Scheduling/DBSelectPlaylistForm.h"
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DB/GUI/TreeViews/DBMainTextPlaylistTreeView.h"
#include "DB/Scheduling/AdvertisingContainers.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/FileData/FileFilters.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/FactoryClass.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "GUI/Browsers/PlaylistFileFilter.h"
#include "GUI/Editors/EditAttributesForm.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/BackgroundLoader.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/MixEditor/MixEditorForm.h"
#include "GUI/PlaylistView/PlaylistTools.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Times here count in days, so an hour is 1/24. That fraction has no exact binary form, which is
// why GoToSlot cuts each sum back to the start of its hour.
constexpr double cOneHour = 1.0 / 24;

QString DurationText(double iSeconds) {
    return FormatTimeValue(QStringLiteral("hh:nn:ss"), true, iSeconds);
}

// Throws for a missing array, an index outside it or an entry that is not an object. An object
// without "_id" gives an empty string instead, so callers that compare IDs must allow for one.
QString IDOf(const IPersistentArrayPtr& iArray, int iIndex) {
    if (!iArray || iIndex < 0 || iIndex >= iArray->GetCount())
        throw EMessage(Translate("No such template"));
    const IPersistentStoragePtr entry = iArray->GetItem(iIndex);
    if (!entry || entry->GetType() != TPersistentType::ptObject)
        throw EMessage(Translate("No such template"));
    return entry->AsObject()->FindString(QStringLiteral("_id"), QString());
}

// Does not check the array or the index, unlike IDOf: call it only with an index below GetCount().
// An entry that is not an object gives an empty name.
QString NameOf(const IPersistentArrayPtr& iArray, int iIndex) {
    const IPersistentStoragePtr entry = iArray->GetItem(iIndex);
    return entry && entry->GetType() == TPersistentType::ptObject
               ? entry->AsObject()->FindString(QStringLiteral("Name"), QString())
               : QString();
}

// Never returns without an array: a missing answer or one of another type throws with the path in
// the message, so callers use the result without a check.
IPersistentArrayPtr ArrayAnswer(const IDBConnectionPtr& iDatabase, const QString& iPath,
                                const IStringsPtr& iParameters = nullptr) {
    const IPersistentStoragePtr answer =
        iDatabase->ProcessRequest(QStringLiteral("GET"), iPath, nullptr, iParameters, nullptr);
    if (!answer || answer->GetType() != TPersistentType::ptArray)
        throw EMessage(QStringLiteral("Invalid answer to GET %1").arg(iPath));
    return answer->AsArray();
}

void SetBold(QAction* iAction) {
    QFont font = iAction->font();
    font.setBold(true);
    iAction->setFont(font);
}

} // namespace

// ---- loading and saving ----------------------------------------------------------------------

IDatabasePlaylistPtr TDBMainForm::ShownPlaylist() const {
    // Null when there is no sub-playlist at that index, for example when the station has none and
    // fSubPlaylist is 0. Callers have to test for it.
    if (fSubPlaylist < 0 || fSubPlaylist >= int(fPlaylistContent.size()))
        return nullptr;
    return fPlaylistContent[std::size_t(fSubPlaylist)];
}

// Brings the tabs and the per-sub-playlist vectors to the number the database reports; the vectors
// are parallel and must keep one size. The baseline hashes and loaded flags of added entries
// become meaningful only when GoToSlot has run.
void TDBMainForm::SetupSubPlaylists() {
    fSubPlaylists = fDatabase->GetSubPlaylists();
    {
        // Removing tabs emits currentChanged. The signal is held back while the tabs and vectors
        // disagree, and SetSubPlaylist is called once at the end instead.
        const QSignalBlocker blocker(tcSubPlaylists);
        while (tcSubPlaylists->count() > 0)
            tcSubPlaylists->removeTab(0);
    }
    // A negative count cast straight to size_t would become a huge size for the resizes below.
    const std::size_t count = std::size_t(std::max(0, fSubPlaylists->GetCount()));
    fPlaylistContent.resize(count);
    fPlaylistContentHash.resize(count);
    fPlaylistContentHashDiffers.resize(count, false);
    fPlaylistLoaded.resize(count, false);
    // Only empty places get a new object. Playlists that exist already are kept, so whoever holds
    // or observes them stays connected to the right one.
    for (IDatabasePlaylistPtr& playlist : fPlaylistContent)
        if (!playlist) {
            auto created = CreateObject<TDatabasePlaylist>(fInstance, fDatabase->GetUniqueID());
            created->SetBacktimingOptions(fBacktimingOptions);
            playlist = created;
            fMessageQueue->BeginObserve(created);
        }
    if (count > 1) {
        const QSignalBlocker blocker(tcSubPlaylists);
        for (std::size_t i = 0; i < count; ++i)
            tcSubPlaylists->addTab(fSubPlaylists->GetItem(int(i)));
    }
    tcSubPlaylists->setVisible(count > 1);
    // Tabs added while the page is hidden leave the bar's height to its first showing,
    // when the page's layout has been made already.
    tcSubPlaylists->setMinimumHeight(count > 1 ? tcSubPlaylists->sizeHint().height() : 0);
    // With fewer than two sub-playlists the bar has no tabs and its current index is -1, which
    // SetSubPlaylist turns into 0.
    SetSubPlaylist(tcSubPlaylists->currentIndex());
}

void TDBMainForm::SetSubPlaylist(int iIndex) {
    // With three playlists an index of 5 becomes 2 and -1 becomes 0. With none the result is 0,
    // for which ShownPlaylist returns null.
    fSubPlaylist = std::clamp(iIndex, 0, std::max(0, int(fPlaylistContent.size()) - 1));
    fPlaylistTreeView->SetList(ShownPlaylist());
    UpdateStatusText();
}

// Shows another hour, or reads the present one again. With iForce nothing is asked and unsaved
// edits are dropped, so a forcing caller must have called ConfirmSavePlaylist before.
void TDBMainForm::GoToSlot(bool iForce, TDateTime iSlot) {
    // Sums of hours drift off the hour by a little: the slot is the exact start of its hour
    // (midnight the whole day), so that the hour chosen again from the picker is the same.
    iSlot = TruncateToHour(iSlot);
    // The slot is compared first, so choosing the hour already shown neither asks nor reloads.
    // When the user cancels, nothing has been touched yet.
    if (!iForce && (iSlot == fPlaylistSlot || !ConfirmSavePlaylist()))
        return;
    // The lists are the same for every hour: a generation's answer would land on the hour
    // shown now, or over the hour read again. It is dropped; the operator can generate again.
    if (fGeneration)
        fGeneration->Cancel();
    fPlaylistSlot = iSlot;
    // What does not load stays empty and unloaded: it must neither show the hour before nor
    // be written into this one by the next save.
    fPlaylistLoaded.assign(fPlaylistContent.size(), false);
    fPlaylistAttributesLoaded = false;
    for (std::size_t i = 0; i < fPlaylistContent.size(); ++i) {
        fPlaylistContent[i]->Clear();
        // The hash of the emptied list becomes the baseline. If the load below fails, the list
        // then counts as unmodified and SavePlaylist passes over it.
        fPlaylistContentHash[i] = PlaylistContentHash(fPlaylistContent[i]);
        fPlaylistContentHashDiffers[i] = false;
    }
    fPlaylistAttributes = std::make_shared<TStringsAdapter>();
    fPlaylistAttributeChanged = false;
    // One try covers the whole hour. If reading sub-playlist 1 of three fails, 0 stays loaded,
    // while 1, 2 and the attributes remain empty and marked as not loaded.
    try {
        const QString station = fDatabase->GetStation();
        for (std::size_t i = 0; i < fPlaylistContent.size(); ++i) {
            const IDatabasePlaylistPtr& playlist = fPlaylistContent[i];
            playlist->Assign(fDatabase->GetPlaylistEx(fPlaylistSlot, station, int(i)));
            fPlaylistContentHash[i] = PlaylistContentHash(playlist);
            fPlaylistLoaded[i] = true;
        }
        // A null answer keeps the empty list made above but still counts as loaded, so the next
        // save writes the attributes.
        if (const IStringsPtr attributes = fDatabase->GetPlaylistAttributes(fPlaylistSlot))
            fPlaylistAttributes = attributes;
        fPlaylistAttributesLoaded = true;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // Runs after a failed load too, because fPlaylistSlot has moved and the date and hour controls
    // have to agree with it.
    ShowSlot();
    UpdatePlaylistAttributesText();
    UpdateStatusText();
}

void TDBMainForm::AskGoTo() {
    if (!ConfirmSavePlaylist())
        return;
    const std::unique_ptr<TDBSelectPlaylistForm> calendar = TDBSelectPlaylistForm::Create(
        this, DateTimeToQDateTime(fPlaylistSlot), fSubPlaylist, fDatabase, fInstance);
    const bool chosen = calendar->exec() == QDialog::Accepted;
    // The question is behind us, and the calendar may have deleted the hour shown: the slot
    // is read again whichever it is.
    GoToSlot(true, chosen ? QDateTimeToDateTime(calendar->GetSelectedSlot()) : fPlaylistSlot);
    // The tab bar has no tabs when there is just one sub-playlist, so its count, not the vector's
    // size, tells whether the tab can be selected.
    if (chosen && calendar->GetSubPlaylist() != fSubPlaylist &&
        calendar->GetSubPlaylist() < tcSubPlaylists->count())
        tcSubPlaylists->setCurrentIndex(calendar->GetSubPlaylist());
}

void TDBMainForm::ShowSlot() {
    QDate date;
    QTime time;
    DecodeDateTime(fPlaylistSlot, date, time);
    // Setting the two controls one after the other passes through a mixed state, the new date with
    // the old hour. The flag makes SlotControlsChanged ignore it; otherwise that hour would be
    // loaded.
    fShowingSlot = true;
    dtpPlaylistDate->setDate(date);
    cbPlaylistHour->setCurrentIndex(time.hour());
    fShowingSlot = false;
}

// Negative values go back. Days need no special care: 23:00 plus one hour is midnight of the next
// day.
void TDBMainForm::StepSlot(int iHours) {
    GoToSlot(false, fPlaylistSlot + iHours * cOneHour);
}

void TDBMainForm::SlotControlsChanged() {
    if (fShowingSlot)
        return;
    // Hour 14 gives the date plus 14/24. A combo box without a selection reports -1, which is
    // taken as midnight.
    GoToSlot(false, EncodeDateTime(dtpPlaylistDate->date()) +
                        std::max(0, cbPlaylistHour->currentIndex()) * cOneHour);
    // Kept on the hour shown when the user chose to stay with the edits.
    ShowSlot();
}

// Not a plain query: it records a difference it finds in fPlaylistContentHashDiffers. It stops at
// the first one, so the flags of later sub-playlists may still be false although their content
// changed.
bool TDBMainForm::PlaylistModified() {
    // The attribute flag does not end the check early, so a changed playlist is still found and
    // recorded when the attributes changed as well.
    bool result = fPlaylistAttributeChanged;
    for (std::size_t i = 0; i < fPlaylistContent.size(); ++i) {
        if (fPlaylistContentHashDiffers[i])
            return true;
        if (PlaylistContentHash(fPlaylistContent[i]) != fPlaylistContentHash[i]) {
            // Once found, the difference stays until the next load or save, even when the
            // edit is undone by hand.
            fPlaylistContentHashDiffers[i] = true;
            return true;
        }
    }
    return result;
}

// True means the caller may go on: nothing was modified, the save succeeded, or the user answered
// No. After No the edits are still in memory and still count as modified; they vanish only when
// the caller reloads or replaces the list.
bool TDBMainForm::ConfirmSavePlaylist() {
    if (!PlaylistModified())
        return true;
    // The answer is the index of the button: 0 is Yes, 1 is No, 2 is Cancel.
    const int answer = MessageDlgEx(Translate("Playlist has been modified. Save it?"),
                                    TMsgDlgType::mtConfirmation, Translate("Confirmation"), 2, 0,
                                    {Translate("Yes"), Translate("No"), Translate("Cancel")});
    if (answer == 2)
        return false;
    if (answer == 0) {
        // A save that failed keeps the user where the edits are: going on would drop them.
        try {
            SavePlaylist();
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
            return false;
        }
    }
    return true;
}

// Writes every sub-playlist that was loaded, edited or not, and then the attributes. An exception
// from the database goes to the caller and leaves the remaining entries and their modified state
// as they were.
void TDBMainForm::SavePlaylist() {
    for (std::size_t i = 0; i < fPlaylistContent.size(); ++i) {
        const QString hash = PlaylistContentHash(fPlaylistContent[i]);
        // A sub-playlist that could not be read is written only once the user gave it content.
        if (!fPlaylistLoaded[i] && !fPlaylistContentHashDiffers[i] && hash == fPlaylistContentHash[i])
            continue;
        fDatabase->SavePlaylist(fPlaylistSlot, int(i), fPlaylistContent[i]);
        // The baseline moves only after the write has returned. When the write throws, the old
        // hash stays and the edits are still reported as unsaved.
        fPlaylistContentHash[i] = hash;
        fPlaylistContentHashDiffers[i] = false;
        fPlaylistLoaded[i] = true;
    }
    // Attributes that were neither read nor edited are left alone, since writing the empty
    // stand-by list would wipe those stored for the hour.
    if (fPlaylistAttributesLoaded || fPlaylistAttributeChanged) {
        fDatabase->SavePlaylistAttributes(fPlaylistSlot, fPlaylistAttributes);
        fPlaylistAttributesLoaded = true;
    }
    fPlaylistAttributeChanged = false;
}

// Empties only the sub-playlist shown, and only in memory. The database keeps its content until
// the next save, and PlaylistModified finds the change by the hash.
void TDBMainForm::ClearPlaylist() {
    if (const IDatabasePlaylistPtr playlist = ShownPlaylist())
        playlist->Clear();
}

void TDBMainForm::ApplyBacktimingOptions(TBacktimingOptions iOptions) {
    // Kept as well as applied, because SetupSubPlaylists hands the value to playlists it creates
    // later.
    fBacktimingOptions = iOptions;
    for (const IDatabasePlaylistPtr& playlist : fPlaylistContent)
        playlist->SetBacktimingOptions(iOptions);
}

// ---- attributes ------------------------------------------------------------------------------

void TDBMainForm::UpdatePlaylistAttributesText() {
    // Builds one line of the form "name: value, name: value". Values of known standard attributes
    // are formatted by their kind, others are shown as stored. Without an attribute list the text
    // is empty.
    QStringList entries;
    for (int i = 0; fPlaylistAttributes && i < fPlaylistAttributes->GetCount(); ++i) {
        const QString name = fPlaylistAttributes->GetName(i);
        QString value = fPlaylistAttributes->GetValueFromIndex(i);
        if (const IStandardAttributePtr attribute =
                fPlaylistStandardAttributes ? fPlaylistStandardAttributes->FindByName(name) : nullptr)
            value = FormatAttributeValue(attribute->GetKind(), value);
        entries << name + QStringLiteral(": ") + value;
    }
    edPlaylistAttributes->setText(entries.join(QStringLiteral(", ")));
}

void TDBMainForm::EditPlaylistAttributes() {
    const std::unique_ptr<TEditAttributesForm> dialog(
        CreateInstanceForm<TEditAttributesForm>(this, fInstance, fPlaylistStandardAttributes));
    dialog->SetValues(fPlaylistAttributes);
    if (dialog->exec() != QDialog::Accepted)
        return;
    fPlaylistAttributes = dialog->GetValues();
    // Accepting the dialog counts as a change even when the values are the same as before, so the
    // user will be asked to save.
    fPlaylistAttributeChanged = true;
    UpdatePlaylistAttributesText();
}

// ---- the playlist view ---------------------------------------------------------------------------

void TDBMainForm::PlaylistColumnDoubleClick(int) {
    // With the button off, a double click passes the first selected item to StartPFL and does
    // nothing when no item is selected. With it on, the properties are opened.
    if (!btnDoubleClickEdits->isChecked()) {
        const auto selection = std::dynamic_pointer_cast<IPlaylist>(fPlaylistTreeView->GetSelection());
        if (selection && selection->GetCount() > 0)
            StartPFL(selection->GetItem(0));
        return;
    }
    fPlaylistTreeView->PopupPropertiesClick();
}

// Creates an item of the chosen class and lets the user fill it in. Nothing enters a playlist
// until the dialogs are accepted; leaving one of them drops the new item.
void TDBMainForm::InsertItemOfClass(int iClassIndex) {
    if (iClassIndex < 0 || iClassIndex >= int(fAddableItemClasses.size()))
        return;
    const auto item = std::dynamic_pointer_cast<IPlaylistItem>(
        fAddableItemClasses[std::size_t(iClassIndex)]->CreateInstance(fInstance));
    if (!item)
        return;
    // A stream needs its URL before the general editor opens, so it is asked for first.
    if (const auto stream = std::dynamic_pointer_cast<IStreamPlaylistItem>(item)) {
        bool ok = false;
        const QString url = QInputDialog::getText(this, Translate("Stream"), Translate("Stream URL:"),
                                                  QLineEdit::Normal, stream->GetURL(), &ok);
        if (!ok)
            return;
        stream->SetURL(url);
    }
    const std::unique_ptr<TEditPlaylistItemForm> dialog(CreateInstanceForm<TEditPlaylistItemForm>(
        this, fInstance, item, nullptr, TEditPlaylistItemOpenMode::omFirst, false, false, false));
    if (dialog->exec() != QDialog::Accepted)
        return;
    IBaseListPtr list;
    int index = -1;
    TListTreeNode* node = nullptr;
    // The view may name a list of its own choice as the target. Without a usable insertion point
    // the item goes to the end of the playlist shown.
    if (!fPlaylistTreeView->GetCurrentInsertionPoint(list, index, node) || !list) {
        list = ShownPlaylist();
        index = -1;
    }
    if (!list)
        return;
    // In a list of five, index 2 inserts before the third item, while -1 and 5 both append.
    if (index < 0 || index >= list->GetCount())
        list->Add(dialog->GetItem());
    else
        list->Insert(index, dialog->GetItem());
}

// Creates the editor on first use and reuses it afterwards. Without items it is just brought to
// the front and keeps what it holds.
void TDBMainForm::OpenMixEditor(const IPlaylistPtr& iItems, bool iZoomToFirstMixpoint) {
    if (!fMixEditorModule)
        return;
    if (!fMixEditor) {
        fMixEditor = CreateInstanceForm<TMixEditorForm>(this, fInstance);
        // The form has this window as its parent; the flag makes it a window of its own rather
        // than a child drawn inside.
        fMixEditor->setWindowFlag(Qt::Window);
        // What the operator shapes here is this hour's own version of the items.
        fMixEditor->SetSetCustomizedFlag(true);
    }
    fMixEditor->show();
    fMixEditor->raise();
    if (!iItems || iItems->GetCount() == 0)
        return;
    try {
        fMixEditor->SetPlaylist(iItems);
    } catch (const std::exception& e) {
        // After a failure the editor stays open, but the zoom is skipped because the items did not
        // arrive.
        ShowErrorMessage(e);
        return;
    }
    if (iZoomToFirstMixpoint)
        fMixEditor->ZoomToFirstMixPoint();
}

// Null until OpenMixEditor has created the editor, so callers must check.
TMixEditorForm* TDBMainForm::GetMixEditor() const {
    return fMixEditor.data();
}

// Does nothing without a scripting module. The script gets the playlist shown itself, or null when
// there is none, and its errors end here in a message.
void TDBMainForm::RunScriptFile(const QString& iFilename) {
    const auto scripting = std::dynamic_pointer_cast<IScriptingModule>(fScriptingModule);
    if (!scripting)
        return;
    try {
        scripting->RunScript(iFilename, QString(), ShownPlaylist());
    } catch (const std::exception& e) {
        MessageDlgEx(Translate("Error running script: %1").arg(ExceptionMessage(e)), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TDBMainForm::AskRunScript() {
    QFileDialog* dialog = NewFileDialog(this, "odRunScript", Translate("Run Script"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(NameFiltersOf(ScriptFileFilter()));
    dialog->setDirectory(
        GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddRunScript, QString()));
    const bool accepted = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    // The name is copied out before deleteLater, since the dialog may be gone by the time the
    // script runs.
    const QString file = accepted ? dialog->selectedFiles().first() : QString();
    dialog->deleteLater();
    if (accepted)
        RunScriptFile(file);
}

// ---- generation ------------------------------------------------------------------------------

QString TDBMainForm::AssignedTemplate(const QString& iPath) {
    QDate date;
    QTime time;
    DecodeDateTime(fPlaylistSlot, date, time);
    const IStringsPtr parameters = std::make_shared<TStringsAdapter>();
    // Qt counts weekdays from 1 for Monday to 7 for Sunday. For sub-playlist 0 on a Sunday at
    // 14:00 the path ends in "/0" and the parameters are day=7 and hour=14.
    parameters->AddValue(QStringLiteral("day"), QString::number(date.dayOfWeek()));
    parameters->AddValue(QStringLiteral("hour"), QString::number(time.hour()));
    const IPersistentArrayPtr answer = ArrayAnswer(fDatabase, iPath.arg(fSubPlaylist), parameters);
    if (answer->GetCount() == 0 || answer->GetItem(0)->GetType() != TPersistentType::ptObject)
        return QString();
    return answer->GetItem(0)->AsObject()->FindString(QStringLiteral("Template"), QString());
}

void TDBMainForm::FillGenerateMenu() {
    // Mini Scheduler, separator, Update Advertising, separator stay.
    const QList<QAction*> actions = mnuGenerate->actions();
    // The list is a copy, so removing actions from the menu does not shift the indexes. The four
    // fixed entries are 0 to 3.
    for (qsizetype i = 4; i < actions.size(); ++i)
        mnuGenerate->removeAction(actions[i]);
    // removeAction only detaches, so the entries are deleted here, and a submenu takes its own
    // actions with it. The member is emptied first: if a request below throws, no deleted pointers
    // remain for the next call.
    for (QObject* entry : std::exchange(fGenerateEntries, {}))
        delete entry;
    const QString assignedTemplate = AssignedTemplate(QStringLiteral("/hourtemplateassignments/%1"));
    const QString assignedMusic = AssignedTemplate(QStringLiteral("/musictemplateassignments/%1"));
    // Both arrays are kept in members because the menu entries carry only indexes into them, which
    // GeneratePlaylistFromMenu resolves. Menu and arrays must therefore be renewed together.
    fTemplates = ArrayAnswer(fDatabase, QStringLiteral("/hourtemplates/"));
    fMusicTemplates = ArrayAnswer(fDatabase, QStringLiteral("/musictemplates/"));
    if (fTemplates->GetCount() == 0) {
        QAction* none = mnuGenerate->addAction(Translate("No templates available"));
        none->setEnabled(false);
        fGenerateEntries.push_back(none);
        return;
    }
    for (int t = 0; t < fTemplates->GetCount(); ++t) {
        auto* sub = new QMenu(NameOf(fTemplates, t), mnuGenerate);
        fGenerateEntries.push_back(sub);
        mnuGenerate->addMenu(sub);
        sub->menuAction()->setData(t);
        // One generation at a time: the next is offered once the answer arrived.
        sub->menuAction()->setEnabled(!IsGenerating());
        if (IDOf(fTemplates, t) == assignedTemplate)
            SetBold(sub->menuAction());
        QAction* noMusic = sub->addAction(Translate("No music"));
        noMusic->setData(-1);
        if (assignedMusic.isEmpty())
            SetBold(noMusic);
        // The indexes are captured by value, as the loop variables are gone when the action fires.
        // ReportingErrors is needed because IDOf can throw and an exception must not leave a Qt
        // slot.
        connect(noMusic, &QAction::triggered, this,
                [this, t] { ReportingErrors([&] { GeneratePlaylistFromMenu(t, -1); }); });
        sub->addSeparator();
        for (int m = 0; m < fMusicTemplates->GetCount(); ++m) {
            QAction* music = sub->addAction(NameOf(fMusicTemplates, m));
            music->setData(m);
            // Without the test for empty, a music template lacking an "_id" would match the empty
            // assignment and turn bold beside "No music".
            if (!assignedMusic.isEmpty() && IDOf(fMusicTemplates, m) == assignedMusic)
                SetBold(music);
            connect(music, &QAction::triggered, this,
                    [this, t, m] { ReportingErrors([&] { GeneratePlaylistFromMenu(t, m); }); });
        }
    }
}

bool TDBMainForm::IsGenerating() const {
    return fGeneration && fGeneration->IsLoading();
}

void TDBMainForm::GeneratePlaylistFromMenu(int iTemplate, int iMusicTemplate) {
    const IDatabasePlaylistPtr shown = ShownPlaylist();
    // The menu's disabled state dates from when it was filled, so a running generation is checked
    // for again here.
    if (!shown || IsGenerating() || !ConfirmSavePlaylist())
        return;
    // The IDs are looked up before the work starts: a bad index throws at once, and the menu may
    // refill the arrays while the generation runs. An index of -1 means no music and gives an
    // empty ID.
    const QString musicTemplate = iMusicTemplate < 0 ? QString() : IDOf(fMusicTemplates, iMusicTemplate);
    const QString hourTemplate = IDOf(fTemplates, iTemplate);
    if (!fGeneration)
        fGeneration = std::make_unique<TBackgroundLoader>(this, QStringLiteral("DBGenerate"));
    // The work holds what it needs by value: the window may go, or move to another hour,
    // while it runs. The answer goes into the sub-playlist it was made for, shown or not.
    fGeneration->Start([instance = fInstance, database = fDatabase, slot = fPlaylistSlot,
                        subPlaylist = std::size_t(fSubPlaylist),
                        target = TTimeValue(fSubPlaylists->GetData(fSubPlaylist)), hourTemplate,
                        musicTemplate, this]() -> TBackgroundLoader::TApply {
        // This part does not touch the window, although it captures it. An error is carried along
        // and thrown again in the returned function, which is the one that uses the window's
        // members.
        IPlaylistPtr result;
        IStringsPtr warnings;
        std::exception_ptr error;
        try {
            TDBPlaylistGenerator generator(instance, database, slot, QString());
            result = generator.GenerateSinglePlaylist(hourTemplate, musicTemplate, slot, target, warnings);
        } catch (const std::exception&) {
            error = std::current_exception();
        } catch (...) {
            // Anything not derived from std::exception is replaced, so that the later report has a
            // text to show.
            error = std::make_exception_ptr(EMessage(Translate("The hour could not be generated.")));
        }
        return [this, subPlaylist, slot, result = std::move(result), warnings = std::move(warnings), error] {
            if (error) {
                ReportingErrors([&] { std::rethrow_exception(error); });
                return;
            }
            // Every move to another hour or station cancels this answer first.
            if (subPlaylist >= fPlaylistContent.size())
                return;
            const IDatabasePlaylistPtr playlist = fPlaylistContent[subPlaylist];
            playlist->Assign(result);
            // The slot captured at the start is used here. The baseline hash is left alone, so the
            // generated hour counts as modified until it is saved.
            playlist->SetBaseTime(slot);
            if (warnings && warnings->GetCount() > 0)
                MessageDlgEx(warnings->Join(QStringLiteral("\n")), TMsgDlgType::mtWarning,
                             Translate("Warning"), 0, 0, {Translate("OK")});
        };
    });
}

// The dialog works on the database, so edits are settled before it opens. The hour is then
// reloaded by force, as an unforced GoToSlot would return at once for the same slot.
void TDBMainForm::MiniScheduler() {
    if (!ConfirmSavePlaylist())
        return;
    {
        const std::unique_ptr<TDBSchedulerForm> dialog(
            CreateInstanceForm<TDBSchedulerForm>(this, fInstance, fDatabase, fSubPlaylist));
        dialog->exec();
    }
    GoToSlot(true, fPlaylistSlot);
}

// Changes the playlist shown in memory and saves nothing. The two counters are filled by the call
// and reported even when both are zero.
void TDBMainForm::UpdateAdvertising() {
    const IDatabasePlaylistPtr shown = ShownPlaylist();
    if (!shown)
        return;
    int inspected = 0;
    int changed = 0;
    UpdateAdvertisingContainers(fInstance, shown, fProgress, inspected, changed);
    MessageDlgEx(Translate("Advertising containers inspected: %1, changed: %2").arg(inspected).arg(changed),
                 TMsgDlgType::mtInformation, Translate("Information"), 0, 0, {Translate("OK")});
}

// ---- import and export -----------------------------------------------------------------------

std::vector<IPlaylistPtr> TDBMainForm::ReadPlaylistFiles(const QStringList& iFiles) {
    // The files' items of this database are found in it.
    const auto progress = std::make_shared<TProgressFormWrapper>(fInstance, true);
    std::vector<IPlaylistPtr> playlists;
    for (const QString& file : iFiles) {
        if (progress->WasCanceled())
            throw EAbort();
        progress->SetCurrentItem(file);
        playlists.push_back(CreateObject<TPlaylist>(fInstance));
        playlists.back()->LoadFromFileEx(file, QString(), fDatabase, progress);
    }
    return playlists;
}

// Returns an empty list when the dialog is cancelled; both import methods treat that as nothing to
// do.
QStringList TDBMainForm::AskPlaylistFiles(const char* iName, const QString& iTitle) {
    QFileDialog* dialog = NewFileDialog(this, iName, iTitle);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters(PlaylistFileFilters(fInstance, InterfaceID<IPlaylistImporter>(), true));
    QStringList files = dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    return files;
}

// Replaces the playlist shown with the content of all files, one after the other. Returns false,
// with nothing changed, when no playlist is shown or no file was given.
bool TDBMainForm::ImportPlaylistFiles(const QStringList& iFiles) {
    const IDatabasePlaylistPtr shown = ShownPlaylist();
    if (!shown || iFiles.isEmpty())
        return false;
    // Every file is read before the hour changes, so a bad file changes nothing.
    const std::vector<IPlaylistPtr> loaded = ReadPlaylistFiles(iFiles);
    // Held until the method returns, so that clearing, appending and the new base time fall within
    // one update.
    TUpdateObject::TUpdateLocker lock(*shown);
    shown->Clear();
    for (const IPlaylistPtr& playlist : loaded)
        shown->Append(playlist, true);
    shown->SetBaseTime(fPlaylistSlot);
    return true;
}

void TDBMainForm::AskImportSinglePlaylist() {
    if (!ConfirmSavePlaylist())
        return;
    const QStringList files = AskPlaylistFiles("odImportPlaylist", Translate("Import Playlist"));
    // Only a cancel is swallowed; other errors while reading go on to the caller.
    try {
        ImportPlaylistFiles(files);
    } catch (const EAbort&) {
        // Cancelled in the progress window: nothing changed.
    }
}

// Ends with a forced reload that drops unsaved edits, so ConfirmSavePlaylist has to come first, as
// in AskImportMultiplePlaylists. A cancel while reading leaves before the dialog opens and before
// the reload.
void TDBMainForm::ImportMultiplePlaylists(const QStringList& iFiles) {
    if (iFiles.isEmpty())
        return;
    {
        const std::unique_ptr<TDBBatchPlaylistImportForm> dialog(
            CreateInstanceForm<TDBBatchPlaylistImportForm>(this, fInstance, fDatabase, fSubPlaylist,
                                                           fPlaylistSlot, ReadPlaylistFiles(iFiles)));
        dialog->exec();
    }
    GoToSlot(true, fPlaylistSlot);
}

void TDBMainForm::AskImportMultiplePlaylists() {
    if (!ConfirmSavePlaylist())
        return;
    const QStringList files = AskPlaylistFiles("odImportPlaylists", Translate("Import Playlists"));
    try {
        ImportMultiplePlaylists(files);
    } catch (const EAbort&) {
        // Cancelled in the progress window: nothing changed.
    }
}

// Year first, hour last, with two digits each for month, day and hour, so that files sorted by
// name are in order of time.
QString TDBMainForm::ProposedExportName() const {
    return FormatDateTime(QStringLiteral("yyyy-mm-dd-hh"), fPlaylistSlot);
}

// Writes the list as it is in memory, unsaved edits included. Without a playlist no file is
// written.
void TDBMainForm::ExportPlaylistTo(const QString& iFilename) {
    if (const IDatabasePlaylistPtr shown = ShownPlaylist())
        SavePlaylistFile(fInstance, shown, iFilename);
}

void TDBMainForm::AskExportThisPlaylist() {
    QFileDialog* dialog = NewFileDialog(this, "sdSavePlaylist", Translate("Save playlist"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(PlaylistFileFilters(fInstance, InterfaceID<IPlaylistExporter>(), false));
    // Added when the chosen name has no suffix, as is the case with the proposed one.
    dialog->setDefaultSuffix(QStringLiteral("kxp"));
    dialog->selectFile(ProposedExportName());
    const QStringList files = dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    if (files.isEmpty())
        return;
    try {
        ExportPlaylistTo(files.front());
    } catch (const EAbort&) {
        // Cancelled in the progress window.
    }
}

void TDBMainForm::ExportMultiplePlaylists() {
    // The dialog is given the database and the slot, not the list shown, so edits not yet saved
    // are not passed to it.
    const std::unique_ptr<TDBBatchPlaylistExportForm> dialog(CreateInstanceForm<TDBBatchPlaylistExportForm>(
        this, fInstance, fDatabase, fSubPlaylist, fPlaylistSlot));
    dialog->exec();
}

// ---- status ----------------------------------------------------------------------------------

bool TDBMainForm::UpdatePlaylistStatusText() {
    if (pcMain->currentWidget() != tsPlaylist || fLibraryItemTreeView->hasFocus() ||
        fLibraryBrowserTree->hasFocus())
        return false;
    const IDatabasePlaylistPtr shown = ShownPlaylist();
    const int count = shown ? shown->GetCount() : 0;
    const QString total = DurationText(shown ? shown->GetDuration() : 0);
    const auto selection =
        shown ? std::dynamic_pointer_cast<IPlaylist>(fPlaylistTreeView->GetSelection()) : nullptr;
    if (!selection || selection->GetCount() == 0) {
        fProgress->SetStatusText(Translate("%1 items, total %2").arg(count).arg(total));
        return true;
    }
    // Two selected items of 180 and 200 seconds add up to 380, shown as 00:06:20. The total still
    // covers the whole playlist.
    TTimeValue selected = 0;
    for (int i = 0; i < selection->GetCount(); ++i)
        selected += selection->GetItem(i)->GetDuration();
    fProgress->SetStatusText(Translate("%1 items selected, %2, total %3")
                                 .arg(selection->GetCount())
                                 .arg(DurationText(selected), total));
    return true;
}
