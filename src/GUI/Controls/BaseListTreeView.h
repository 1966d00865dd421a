#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Messaging/BaseMessage.h"
#include "GUI/Controls/ListTreeView.h"

#include <QTreeView>

#include <memory>

class QAction;
class QMenu;
class TMessageQueue;

// A flat list view bound to one list of the object model: it observes the list through its
// own queue on the GUI thread and brings its rows into line on each change message, once per
// change of the list however many messages announce it. Rows are sorted by a click on a
// column header (natural order, without regard to case) when automatic sorting is on; typing
// finds the next row whose text in the current column begins with what was typed.
class TBaseListTreeView : public QTreeView, public IListTreeView {
public:
    TBaseListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);
    ~TBaseListTreeView() override;

    const IBaseListPtr& GetList() const { return fList; }
    void SetList(const IBaseListPtr& iValue);
    bool GetReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool iValue) { fReadOnly = iValue; }
    bool GetDeleteConfirmation() const { return fDeleteConfirmation; }
    void SetDeleteConfirmation(bool iValue) { fDeleteConfirmation = iValue; }
    // With automatic sorting, a click on a header sorts the rows and keeps them sorted.
    bool GetAutoSort() const { return fAutoSort; }
    void SetAutoSort(bool iValue) { fAutoSort = iValue; }
    int GetSortColumn() const { return fSortColumn; }
    // Sorts by iColumn now (shown by the header's glyph), as a click on its header would.
    void SetSort(int iColumn, Qt::SortOrder iOrder);
    Qt::SortOrder GetSortOrder() const { return fSortOrder; }

    TListTreeModel& GetTreeModel() const { return *fModel; }
    QMenu* GetDefaultPopupMenu() const { return fPopupMenu; }
    QAction* GetDeleteAction() const { return fMIDelete; }

    // A new list of the bound list's kind with the selected items and their metadata, in
    // tree order. Raises when no list is bound.
    IBaseListPtr GetSelection();
    // Removes the selected items from their list and returns them with their metadata; the
    // rows go when the list announces the change.
    IBaseListPtr DeleteSelected();
    IInterfacePtr FocusedListItem();
    // The first top-level item row of the item (the same object), or none.
    TListTreeNode* GetNodeOfListItem(const IInterfacePtr& iItem) const;
    int GetNodeKind(const TListTreeNode* iNode) const { return iNode ? iNode->Kind : 0; }
    TListTreeNode* FocusedNode() const;

    // Where items dropped or pasted at iNode go: before its item (after it with dmBelow), at
    // the end without a row or when the row's item is no longer in the list. An index beyond
    // the count stands for the end. False without a list.
    virtual bool GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode, IBaseListPtr& oList, int& oIndex,
                                   TListTreeNode*& oNodeOfList);
    // Before the focused row's item, or at the end without a focus.
    virtual bool GetCurrentInsertionPoint(IBaseListPtr& oList, int& oIndex, TListTreeNode*& oNodeOfList);
    // The drop mode of the drop indicator the view shows now.
    TDropMode CurrentDropMode() const;

    void BeginSync() override;
    void EndSync() override;
    IInterfacePtr GetListItemOfNode(const TListTreeNode* iNode) override;
    void InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                              const IInterfacePtr& iMetadata) override;
    void SetMetadata(TListTreeNode* iNode, const IInterfacePtr& iMetadata) override;
    bool IsSorted() override;
    bool IsItemNode(const TListTreeNode* iNode) override { return GetNodeKind(iNode) == cListItemNodeKind; }

    // The handler of the view's queue.
    virtual void ProcessListMessage(const IBaseMessagePtr& iMessage);

protected:
    // The node's text in a column; the model shows it and the typed search compares it.
    virtual QString GetNodeText(const TListTreeNode& iNode, int iColumn);
    // The node's row height in pixels, 0 for the default height.
    virtual int GetNodeHeight(const TListTreeNode& iNode);
    virtual void AssignList(const IBaseListPtr& iValue) { fList = iValue; }
    virtual void CreateDefaultPopupMenu();
    virtual void UpdatePopupMenu();
    virtual void SyncWithList();
    // The view's own synchronisation puts every new row at its sorted place, so a pass needs
    // no sort of all rows at its end.
    virtual bool KeepsRowsInOrder() const { return false; }
    // The list that holds the node's item.
    virtual IBaseListPtr GetParentList(TListTreeNode* iNode);
    // Called after items were pasted or dropped into a list.
    virtual void ItemsInserted() {}

    void contextMenuEvent(QContextMenuEvent* iEvent) override;

    IInstanceDataPtr fInstance;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    QString fListChangeMessage = QStringLiteral("LIST_CHANGE");
    IBaseListPtr fList;
    QMenu* fPopupMenu = nullptr;
    QAction* fMIDelete = nullptr;
    bool fReadOnly = false;
    bool fDeleteConfirmation = false;
    int fUpdateState = -1;

private:
    void HeaderClicked(int iColumn);
    void DeleteClicked();
    void StopObserving();

    TListTreeModel* fModel;
    bool fAutoSort = false;
    int fSortColumn = -1;
    Qt::SortOrder fSortOrder = Qt::AscendingOrder;
    int fSyncDepth = 0;
};
