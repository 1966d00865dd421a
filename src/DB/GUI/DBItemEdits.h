#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/FactoryClass.h"
#include "DB/Access/DBConnection.h"

#include <vector>

class QComboBox;
class QWidget;
class TButtonedEdit;

// The shared routines of the database dialogs and template editors: folder and sub-playlist
// choices, and the edit fields that show one item ID.

// The folders of a folder list (names: folder IDs, values: captions, data: depth) with the
// folder icon, indented by depth; the ID is each entry's user data. Selects the folder of
// iFolderID, else the last entry.
void FillFolderComboBox(const IStringsPtr& iFolders, QComboBox& ioComboBox, const QString& iFolderID);
// The names in order; selects iIndex limited to 0 and up (an index past the last selects
// nothing).
void FillSubPlaylistComboBox(const IStringsPtr& iNames, QComboBox& ioComboBox, int iIndex);
// "(any)" and the captions of the item types after unknown, so that the index is the type.
void FillTypeFilterComboBox(QComboBox& ioComboBox);
// The captions of the playlist split modes, so that the index is the mode.
void FillSplitModeComboBox(QComboBox& ioComboBox);

// One file type of a playlist file class: "M3U Playlist (*.m3u)", "*.m3u" and the class.
struct TPlaylistFileType {
    QString Description;
    QString Pattern;
    IFactoryClassPtr Class;
};
// Every file type of every playlist file class registered for the interface (the importers'
// or the exporters'), in the order of registration and of each class's filter list.
std::vector<TPlaylistFileType> PlaylistFileTypes(const IInstanceDataPtr& iInstance,
                                                 const TInterfaceID& iInterface);

// "ID: title": "?" for an item that cannot be loaded, and for an ID that is no plain ID (one
// from an imported file), which is never put into a request path; empty for an empty ID.
QString DBItemCaption(const IDBConnectionPtr& iDatabase, const QString& iItemID);
// DBItemCaption with the clear button shown, or an empty edit without it for an empty ID.
void ShowItemInEdit(const IDBConnectionPtr& iDatabase, TButtonedEdit& ioEdit, const QString& iItemID);
// The select-item dialog; on OK the chosen ID and its duration are taken and shown. False,
// and nothing changed, otherwise.
bool SelectItemWithDuration(const IInstanceDataPtr& iInstance, const IDBConnectionPtr& iDatabase,
                            TButtonedEdit& ioEdit, double& oDuration, QString& ioItemID,
                            QWidget* iOwner = nullptr);
bool SelectItemIntoEdit(const IInstanceDataPtr& iInstance, const IDBConnectionPtr& iDatabase,
                        TButtonedEdit& ioEdit, QString& ioItemID, QWidget* iOwner = nullptr);
void ClearItemEdit(const IDBConnectionPtr& iDatabase, TButtonedEdit& ioEdit, QString& ioItemID);
