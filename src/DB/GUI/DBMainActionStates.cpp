/*
 * Turns a snapshot of the database window into the enabled and visible flags of its controls,
 * without touching a widget or the database. TDBMainForm::UpdateActions fills the context and
 * applies the answer. Flags start as false and are set from connection, user level, focused tree
 * node and keyboard focus.
 */
#include "DB/GUI/DBMainActionStates.h"

#include "DB/GUI/TreeViews/DBBaseBrowserTreeView.h"

TDBMainActionStates ComputeDBMainActionStates(const TDBMainActionContext& iContext) {
    using namespace DBBrowserNode;
    const bool connected = iContext.Connected;
    // Without a connection this is false whatever the level says.
    const auto atLeast = [&](TDBUserLevel iLevel) { return connected && iContext.Level >= iLevel; };
    const int node = iContext.TreeNodeType;
    TDBMainActionStates states;
    states.NewFolder = atLeast(TDBUserLevel::ulFolderManager) && (node == cFolderRoot || node == cFolder);
    states.DeleteItem = atLeast(TDBUserLevel::ulFolderManager) && iContext.ItemListHasFocus &&
                        iContext.ItemListHasFocusedEntry;
    // cFolderRoot can take a new folder but is not deletable itself.
    states.DeleteFolder = atLeast(TDBUserLevel::ulFolderManager) && iContext.TreeHasFocus &&
                          node == cFolder && !iContext.TreeNodeHasSubfolders;
    states.NewItem = atLeast(TDBUserLevel::ulManager) && (node == cUnsorted || node == cFolder);
    states.Synchronize = atLeast(TDBUserLevel::ulManager);
    states.AdvertisingSettingsVisible = iContext.AdvertisingAvailable;
    states.Navigate = connected;
    states.Save = atLeast(TDBUserLevel::ulDJ);
    states.Clear = atLeast(TDBUserLevel::ulDJ) && iContext.SubPlaylistHasEntries;
    states.MixEditorVisible = iContext.MixEditorLoaded;
    states.VTVisible = iContext.VTLoaded;
    states.Insert = atLeast(TDBUserLevel::ulDJ);
    states.Generate = states.Insert;
    states.Import = states.Insert;
    states.EditAttributes = states.Insert;
    states.PlaylistExport = connected;
    // Focus and focused entry must belong to the same list: focus in the library does not count
    // with an entry focused in the playlist alone.
    states.Listen = connected && ((iContext.ItemListHasFocus && iContext.ItemListHasFocusedEntry) ||
                                  (iContext.PlaylistHasFocus && iContext.PlaylistHasFocusedEntry));
    states.ExportCurrentView = connected && node != 0;
    states.ExportSelection = connected && iContext.ItemListHasSelection;
    states.LibraryControls = connected;
    return states;
}
