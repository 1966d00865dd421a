#pragma once

#include "Classes/Instance/StandardAttribute.h"
#include "DB/GUI/TreeViews/DBBaseBrowserTreeView.h"

class QAction;
class QMenu;
class TDBItemTreeView;

// The library tree of the database window: under the database's root the folders, artists,
// item types, attributes with their values (dates grouped by year, month and day), storages
// and, with an advertising module, the advertising items. Focusing a node sets the request
// of the item list beside it. Folders are created, renamed, moved and deleted here, and
// items dragged from the item list are filed into folders or given another type.
class TDBBrowserTreeView : public TDBBaseBrowserTreeView {
public:
    TDBBrowserTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance,
                       TDBItemTreeView* iItemTreeView);

    TListTreeNode* DBRoot() const { return fDBRoot; }
    TListTreeNode* FolderRoot() const { return fFolderRoot; }
    // The first child of iParent of that type and caption, or none.
    TListTreeNode* FindChild(TListTreeNode* iParent, int iNodeType, const QString& iCaption) const;
    TListTreeNode* FindFolderNode(TListTreeNode* iParent, const QString& iID) const;

    // A new folder "New Folder" under the focused folder (or at the top), selected and in
    // edit.
    void NewFolder();
    // Deletes the focused folder; the focus goes to its next sibling, else its previous
    // one, else its parent.
    void DeleteFolder();
    bool RenameFolder(TListTreeNode* iNode, const QString& iName);

    // Whether the folder may be dropped on the node: on a folder or the folder root, other
    // than itself, its parent and its own subtree.
    bool CanDropFolder(const TListTreeNode* iFolder, const TListTreeNode* iTarget) const;
    void DropFolder(TListTreeNode* iFolder, TListTreeNode* iTarget);
    // Whether items of the item list may be dropped on the node (iCopy: Ctrl held).
    bool CanDropItems(const TListTreeNode* iTarget, bool iCopy) const;
    // Files the items into the node's folder or gives them its type; "Invalid node type"
    // for a node that takes no items.
    void DropItems(TListTreeNode* iTarget, const IStringsPtr& iIDs, bool iCopy);

    const QString& GetFocusedFolder() const { return fFocusedFolder; }
    const QString& GetFocusedAttribute() const { return fFocusedAttribute; }
    const QString& GetFocusedAttributeValue() const { return fFocusedAttributeValue; }
    QMenu* PopupMenu() const { return fPopupMenu; }
    void UpdatePopupMenu();
    QAction* fMIFolderConfig;

protected:
    void InitChildren(TListTreeNode* iNode) override;
    bool FreesChildrenOnCollapse(const TListTreeNode* iNode) const override;
    TDatabaseIcon NodeIcon(const TDBBrowserNodeData& iData) const override;
    void FocusChanged(TListTreeNode* iNode) override;
    bool CanEditNode(const TListTreeNode& iNode) override;
    void NodeEdited(TListTreeNode& iNode, const QString& iText) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void startDrag(Qt::DropActions iSupportedActions) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    bool Allows(TDBUserLevel iLevel) const;
    void AddFolderNodes(TListTreeNode* iNode, const QString& iParentID);
    void AddAttributeValues(TListTreeNode* iNode);
    void GroupValues(TListTreeNode* iNode, QStringList& ioValues, const QString& iPattern, int iNodeType,
                     int iSubType, const QString& iAttribute);
    IPersistentArrayPtr GetArray(const QString& iURL, const IStringsPtr& iParameters = nullptr);
    void ShowFolderConfig();
    // The node under a drop, or none when the drop is not on a node.
    TListTreeNode* DropTarget(const QDropEvent& iEvent) const;
    bool AcceptsDrag(const QDropEvent& iEvent) const;

    TDBItemTreeView* fItemTreeView;
    IStandardAttributeListPtr fStandardAttributes;
    TListTreeNode* fDBRoot = nullptr;
    TListTreeNode* fFolderRoot = nullptr;
    QString fFocusedFolder;
    QString fFocusedAttribute;
    QString fFocusedAttributeValue;
    QMenu* fPopupMenu;
    TListTreeNode* fDraggedFolder = nullptr;
};
