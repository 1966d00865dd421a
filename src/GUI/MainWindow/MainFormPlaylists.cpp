// The main window's way between the browser panel, the playlist files and the playlists.

#include "GUI/MainWindow/MainForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/FileData/FileFilters.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Browsers/PlaylistFileFilter.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/MainWindow/RemoteControlConsoleForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/PlaylistView/PlaylistTools.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/Playlist.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace {

// At iIndex, or appended for an index outside the list.
void InsertItems(const IBaseListPtr& iTarget, int iIndex, const IBaseListPtr& iItems) {
    // The lock covers both the count check and the insertion, so the index is judged against the
    // same list it is used on. With three items, index 2 inserts before the last one, while 3 and
    // -1 append.
    TUpdateObject::TUpdateLocker lock(*iTarget);
    if (iIndex < 0 || iIndex >= iTarget->GetCount())
        iTarget->Append(iItems, true);
    else
        iTarget->InsertList(iIndex, iItems, true);
}

void ShowError(const std::exception& iError) {
    MessageDlgEx(ExceptionMessage(iError), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
}

} // namespace

void TMainForm::CreateBrowserHost() {
    fBrowserOptions = ReadBrowserOptions(fInstance);
    // Both kinds of host are created without a parent, so Qt does not delete them with the main
    // window; DestroyBrowserHost has to do it.
    if (fBrowserOptions.Contains(TBrowserOption::boOldStyle))
        fBrowserForm = CreateInstanceForm<TOldBrowserHostForm>(nullptr, fInstance);
    else
        fBrowserForm = CreateInstanceForm<TNewBrowserHostForm>(nullptr, fInstance);
    fBrowserForm->setObjectName(QStringLiteral("BrowserHost"));
    // The callback captures the main window, so the host must not outlive it.
    fBrowserForm->SetOnInsert([this](TBaseBrowserHostForm&, const IPlaylistPtr& iItems,
                                     TInsertPosition iPosition) { BrowserInsert(iItems, iPosition); });
    fEngine->AddDesktopPlugin(fBrowserForm->GetDesktopPlugin());
}

void TMainForm::DestroyBrowserHost() {
    if (!fBrowserForm)
        return;
    // The engine has to let go of the plugin before the form that supplied it is deleted.
    fEngine->RemoveDesktopPlugin(fBrowserForm->GetDesktopPlugin());
    // The show/hide control can be a different widget. It is cleared only when it is the form
    // itself, since ToggleBrowser and the BROWSER commands would otherwise use a deleted object.
    if (fBrowserShowHideControl == fBrowserForm)
        fBrowserShowHideControl = nullptr;
    delete fBrowserForm;
    fBrowserForm = nullptr;
}

// Items from the browser go to the first player, whichever playlist has the focus.
void TMainForm::BrowserInsert(const IPlaylistPtr& iItems, TInsertPosition iPosition) {
    if (fPlaybackForm.empty() || !iItems)
        return;
    TPlaybackTreeView* view = fPlaybackForm.front()->GetTreeView();
    const IActivePlaylistPtr playlist = view->GetPlaylist();
    if (iPosition == TInsertPosition::ipAuto) {
        // Asks for the keys held down at this moment, not those of the last event handled. Shift
        // means top, Ctrl bottom, neither the cursor; with both held, Shift wins because it is
        // tested first.
        const Qt::KeyboardModifiers keys = QApplication::queryKeyboardModifiers();
        iPosition = keys.testFlag(Qt::ShiftModifier)     ? TInsertPosition::ipTop
                    : keys.testFlag(Qt::ControlModifier) ? TInsertPosition::ipBottom
                                                         : TInsertPosition::ipCursor;
    }
    IBaseListPtr target = playlist;
    // InsertItems appends for -1, so positions that leave the index alone, such as ipBottom, add
    // to the end.
    int index = -1;
    switch (iPosition) {
    case TInsertPosition::ipCursor:
        // The insertion point can lie in a list other than the playlist itself, which is why
        // target is passed along. If there is none, both values are reset, as the call may have
        // changed them, and the items are appended to the playlist.
        if (!view->GetCurrentInsertionPoint(target, index) || !target) {
            target = playlist;
            index = -1;
        }
        break;
    case TInsertPosition::ipNext:
        // An index past the last item needs no check here: InsertItems then appends.
        index = playlist->GetNextIndex();
        break;
    case TInsertPosition::ipTop:
        index = 0;
        break;
    default:
        break;
    }
    InsertItems(target, index, iItems);
}

// An empty list means cancelled. Opening allows several files and offers the importers' filters;
// saving takes one name and offers the exporters' filters.
QStringList TMainForm::AskPlaylistFiles(bool iSave, int iIndex) {
    QFileDialog dialog(this, iSave ? Translate("Save playlist") : Translate("Open Playlist"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (iSave) {
        dialog.setNameFilters(PlaylistFileFilters(fInstance, InterfaceID<IPlaylistExporter>(), false));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("kxp"));
    } else {
        dialog.setNameFilters(PlaylistFileFilters(fInstance, InterfaceID<IPlaylistImporter>(), true));
        dialog.setFileMode(QFileDialog::ExistingFiles);
    }
    Q_UNUSED(iIndex);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QFileDialog* TMainForm::GetInsertFilesDialog() {
    // Created on first use and then kept, because the dialog object itself remembers the folder
    // last visited.
    if (!odInsertFiles) {
        odInsertFiles = NewFileDialog(this, "odInsertFiles", Translate("Insert Files"));
        odInsertFiles->setFileMode(QFileDialog::ExistingFiles);
        odInsertFiles->setNameFilters(NameFiltersOf(AudioFileFilter(fInstance)));
    }
    return odInsertFiles;
}

QStringList TMainForm::AskInsertFiles() {
    QFileDialog* dialog = GetInsertFilesDialog();
    // Without a configured folder the dialog stays where the operator last took files from.
    const QString folder =
        GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddInsertFiles, QString());
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles();
}

void TMainForm::OpenPlaylist(int iIndex) {
    if (iIndex < 0 || iIndex >= int(fPlaybackForm.size()))
        return;
    const QStringList files = AskPlaylistFiles(false, iIndex);
    if (files.isEmpty())
        return;
    const IActivePlaylistPtr playlist = fPlaybackForm[std::size_t(iIndex)]->GetTreeView()->GetPlaylist();
    try {
        // Every file is read before the playlist changes, so a bad file changes nothing.
        const std::vector<IPlaylistPtr> loaded = LoadPlaylistFiles(fInstance, files);
        // Locked only after loading, so the playlist is not held while files are read. Deleting
        // and appending happen under the same lock.
        TUpdateObject::TUpdateLocker lock(*playlist);
        // What the playlist keeps (the item on air) stays above the new items.
        for (int i = playlist->GetCount() - 1; i >= 0; --i)
            playlist->Delete(i);
        // Several files are appended one after another, in the order in which they were loaded.
        for (const IPlaylistPtr& items : loaded)
            playlist->Append(items, true);
    } catch (const EAbort&) {
        // Cancelled in the progress window: nothing changed.
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TMainForm::SavePlaylist(int iIndex) {
    if (iIndex < 0 || iIndex >= int(fPlaybackForm.size()))
        return;
    const QStringList files = AskPlaylistFiles(true, iIndex);
    if (files.isEmpty())
        return;
    try {
        // The save dialog yields a single name, so the first entry is the whole answer.
        SavePlaylistFile(fInstance, fPlaybackForm[std::size_t(iIndex)]->GetTreeView()->GetPlaylist(),
                         files.front());
    } catch (const EAbort&) {
        // Cancelled in the progress window: nothing changed.
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TMainForm::InsertFiles() {
    TPlaybackTreeView* view = GetFocusedPlaylistView();
    IBaseListPtr target;
    int index = -1;
    // The insertion point is taken before the dialog opens, because the dialog moves the focus
    // away from the playlist. Should the list have become shorter than index by then, InsertItems
    // appends.
    if (!view || !view->GetCurrentInsertionPoint(target, index) || !target)
        return;
    const QStringList files = AskInsertFiles();
    if (files.isEmpty())
        return;
    try {
        const IStringsPtr names = std::make_shared<TStringsAdapter>();
        for (const QString& file : files)
            names->Add(file);
        InsertItems(target, index, CreatePlaylistFromFiles(fInstance, names, TFileImportTasks::All()));
    } catch (const EAbort&) {
        // Cancelled in the progress window: nothing changed.
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TMainForm::InsertPlaylist() {
    TPlaybackTreeView* view = GetFocusedPlaylistView();
    IBaseListPtr target;
    int index = -1;
    if (!view || !view->GetCurrentInsertionPoint(target, index) || !target)
        return;
    const QStringList files = AskPlaylistFiles(false, -1);
    if (files.isEmpty())
        return;
    try {
        // All files are gathered in one temporary playlist first. A file that fails to load leaves
        // the target untouched, and the index need not move between files: two files with 3 and 2
        // items go in as one block of 5.
        const IPlaylistPtr items = CreateObject<TPlaylist>(fInstance);
        for (const IPlaylistPtr& loaded : LoadPlaylistFiles(fInstance, files))
            items->Append(loaded, true);
        InsertItems(target, index, items);
    } catch (const EAbort&) {
        // Cancelled in the progress window: nothing changed.
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

// Opens the item's editor and inserts the result at the view's insertion point. False means there
// was no item, no view, no insertion point, or the operator cancelled. Callers that ask something
// beforehand must fetch the view first and pass it in.
bool TMainForm::InsertNewItem(const IPlaylistItemPtr& iItem, TPlaybackTreeView* iView) {
    // The questions before the item's dialog take the focus: the view is the one that had it.
    TPlaybackTreeView* view = iView ? iView : GetFocusedPlaylistView();
    IBaseListPtr target;
    int index = -1;
    // Fixed before the editor opens, so the item goes where the cursor was when the editing began.
    if (!iItem || !view || !view->GetCurrentInsertionPoint(target, index) || !target)
        return false;
    const std::unique_ptr<TEditPlaylistItemForm> dialog(CreateInstanceForm<TEditPlaylistItemForm>(
        this, fInstance, iItem, nullptr, TEditPlaylistItemOpenMode::omFirst, false, false, false));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // InsertItems works on lists, so the single item is wrapped in a playlist. It is the dialog's
    // item that goes in, not iItem.
    const IPlaylistPtr items = CreateObject<TPlaylist>(fInstance);
    items->Add(dialog->GetItem());
    InsertItems(target, index, items);
    return true;
}

void TMainForm::InsertItemClass(int iIndex) {
    // Remembered before PromptStreamURL can take the focus, and handed on to InsertNewItem.
    TPlaybackTreeView* view = GetFocusedPlaylistView();
    if (iIndex < 0 || iIndex >= int(fAddableItemClasses.size()) || !view)
        return;
    try {
        const auto item = std::dynamic_pointer_cast<IPlaylistItem>(
            fAddableItemClasses[std::size_t(iIndex)]->CreateInstance(fInstance));
        // The cast gives null if the class creates something other than a playlist item; then, or
        // if the prompt returns false, nothing is inserted.
        if (item && PromptStreamURL(this, item))
            InsertNewItem(item, view);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TMainForm::InsertRemoteFile() {
    TPlaybackTreeView* view = GetFocusedPlaylistView();
    if (!view)
        return;
    // A cancelled box and an entry of blanks alone both end up as an empty string, so one check
    // covers them.
    const QString url =
        QInputDialog::getText(this, Translate("Insert remote file"), Translate("URL")).trimmed();
    if (url.isEmpty())
        return;
    try {
        InsertNewItem(CreateFilePlaylistItem(fInstance, url, TFileImportTasks()), view);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TMainForm::InsertContainer() {
    TPlaybackTreeView* view = GetFocusedPlaylistView();
    if (!view)
        return;
    const QStringList files = AskInsertFiles();
    if (files.isEmpty())
        return;
    try {
        const IStringsPtr names = std::make_shared<TStringsAdapter>();
        for (const QString& file : files)
            names->Add(file);
        // The files are imported before the container is created, so a cancelled or failed import
        // ends here without opening the editor.
        const IPlaylistPtr content = CreatePlaylistFromFiles(fInstance, names, TFileImportTasks::All());
        const IContainerPlaylistItemPtr container = fInstance->GetFactory().CreateContainerPlaylistItem();
        container->SetTitle(Translate("Container"));
        // The container is filled before InsertNewItem opens the editor on it. If the operator
        // cancels there, the container and its content are dropped and the playlist stays as it
        // was.
        container->GetPlaylist()->InsertList(0, content, true);
        InsertNewItem(container, view);
    } catch (const EAbort&) {
        // Cancelled in the progress window: nothing changed.
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

QString TMainForm::AskScriptFile() {
    QFileDialog dialog(this, Translate("Run Script"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({ScriptFileFilter()});
    // This dialog is built anew for each call and remembers nothing, so the folder is set every
    // time, unlike in AskInsertFiles.
    dialog.setDirectory(
        GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddRunScript, QString()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void TMainForm::RunScript() {
    // Looked up before asking for a file, so without the scripting module no dialog appears.
    const IScriptingModulePtr scripting = FindModule<IScriptingModule>(fInstance);
    if (!scripting)
        return;
    const QString file = AskScriptFile();
    if (file.isEmpty())
        return;
    try {
        scripting->RunScript(file, QString(), nullptr);
    } catch (const std::exception& e) {
        MessageDlgEx(Translate("Error running script: %1").arg(ExceptionMessage(e)), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TMainForm::ShowRemoteControlConsole() {
    if (!fRemoteControlConsoleForm)
        return;
    // show alone leaves a console that is already open behind other windows; raise and
    // activateWindow bring it forward and give it the focus.
    fRemoteControlConsoleForm->show();
    fRemoteControlConsoleForm->raise();
    fRemoteControlConsoleForm->activateWindow();
}
