#pragma once

#include "DB/Access/DBUserLevel.h"

// What the database window's controls depend on, gathered from the window at idle time.
struct TDBMainActionContext {
    bool Connected = false;
    TDBUserLevel Level = TDBUserLevel::ulReadOnly;
    // The folder tree's focused node: its kind (0 for none) and, for a folder, whether it
    // has subfolders loaded or announced.
    int TreeNodeType = 0;
    bool TreeNodeHasSubfolders = false;
    bool TreeHasFocus = false;
    bool ItemListHasFocus = false;
    bool ItemListHasFocusedEntry = false;
    bool ItemListHasSelection = false;
    bool PlaylistHasFocus = false;
    bool PlaylistHasFocusedEntry = false;
    bool SubPlaylistHasEntries = false;
    bool AdvertisingAvailable = false;
    bool MixEditorLoaded = false;
    bool VTLoaded = false;
};

// Enabled (or, where named so, visible) state of each control of the database window.
struct TDBMainActionStates {
    bool NewFolder = false;
    bool DeleteItem = false;
    bool DeleteFolder = false;
    bool NewItem = false;
    bool Synchronize = false;
    bool AdvertisingSettingsVisible = false;
    bool Navigate = false; // Previous, Next, Go To...
    bool Save = false;
    bool Clear = false;
    bool MixEditorVisible = false;
    bool VTVisible = false;
    bool Insert = false;
    bool Generate = false;
    bool Import = false;
    bool EditAttributes = false;
    bool PlaylistExport = false;
    bool Listen = false;
    bool ExportCurrentView = false;
    bool ExportSelection = false;
    bool LibraryControls = false; // folder tree, item list, search box
};

// The user level gates here only what the window offers; the server checks again.
TDBMainActionStates ComputeDBMainActionStates(const TDBMainActionContext& iContext);
