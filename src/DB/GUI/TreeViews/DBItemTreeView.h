#pragma once

#include "Classes/Instance/StandardAttribute.h"
#include "DB/GUI/TreeViews/DBQueryTreeView.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "Playlist/Model/Playlist.h"

#include <functional>

class QAction;
class QMenu;

// How the item colours of the list show: over the whole row, in the first column, or not.
ONDALIS_ENUM(TShowItemColors, "sic", (sicRow, sicFirstColumn, sicOff), ())

// The item list of the library: one row per item that a request returns, with the item's
// fields, its cue markers and its attribute values as columns. It hands its rows out as
// playlists (copy, drag, properties) and offers, to managers, the exchange of an item's file.
class TDBItemTreeView : public TDBQueryTreeView, public IPersistentListDragSource {
public:
    using TItemEvent = std::function<void(TDBItemTreeView*)>;
    using TDropFilesEvent = std::function<void(TDBItemTreeView*, const IStringsPtr&)>;

    TDBItemTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance);

    // The selected items, loaded whole by ID in selection order, as a new playlist; stops
    // at a cancel of the progress and returns what was loaded.
    IPlaylistPtr GetSelection(bool iUseProgressIndicator);
    double GetSelectionDuration();
    IStringsPtr GetSelectedIDs();
    TListTreeNode* NodeOfID(const QString& iID) const;
    // After the item was edited: its row shows the item, or goes when the request of the
    // list no longer returns it.
    void UpdateItem(const IPlaylistItemPtr& iItem);
    // A new row for the item, focused and the only one selected.
    void AddItem(const IPlaylistItemPtr& iItem);
    TShowItemColors GetShowItemColors() const { return fShowItemColors; }
    void SetShowItemColors(TShowItemColors iValue);

    bool HasDragData(const TInterfaceID& iType) override;
    IInterfacePtr GetDragData(const TInterfaceID& iType) override;
    int GetDragDataLevel(const IPersistentListPtr&) override { return -1; }

    // The menu entries as the menu shows them for the current selection and user level.
    void UpdatePopupMenu();
    QMenu* PopupMenu() const { return fPopupMenu; }
    int FirstMarkerColumn() const { return fFirstMarkerColumn; }
    int FirstAttributeColumn() const { return fFirstAttributeColumn; }
    // The display form of a stored file name: a name on this database's server storage as
    // "<storage name>\path".
    QString DisplayFilename(const QString& iFilename) const;

    QAction* fMICopy;
    QAction* fMIReplaceDummyByFile;
    QAction* fMIReplaceFileByFile;
    QAction* fMIReplaceFileByDummy;
    QAction* fMIMassEditItem;
    QAction* fMIEditItem;
    TItemEvent fOnEditItem;
    TItemEvent fOnReplaceDummyByFile;
    TItemEvent fOnReplaceFileByFile;
    TItemEvent fOnReplaceFileByDummy;
    TDropFilesEvent fOnDropFiles;

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    int CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) override;
    void InitRowObject(const IPersistentObjectPtr& iObject) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;
    // The rows leave as a drag of this view, which drop targets ask for the items.
    void startDrag(Qt::DropActions iSupportedActions) override;

private:
    // Files dragged from outside the program, when the owner takes them: accepted as a copy.
    bool AcceptShellDrop(QDropEvent& ioEvent);
    void MassEdit();
    void FillObjectFromItem(const IPersistentObjectPtr& iObject, const IPlaylistItemPtr& iItem);
    QVariant RowBackground(const TListTreeNode& iNode, int iColumn) const;

    IStandardAttributeListPtr fAttributes;
    QString fDatabaseID;
    IStringsPtr fStorages;
    TShowItemColors fShowItemColors = TShowItemColors::sicFirstColumn;
    int fFirstMarkerColumn = 9;
    int fFirstAttributeColumn = 24;
    QMenu* fPopupMenu;
};
