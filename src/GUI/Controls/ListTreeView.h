#pragma once

#include "Classes/Lists/BaseList.h"
#include "GUI/Controls/ListTreeModel.h"

#include <functional>
#include <vector>

class QItemSelectionModel;

// What a tree view offers the synchronisation of its rows with a list. Implemented by the
// widgets themselves (the list views and the playlist view), which Qt owns, so it is not a
// shared interface.
class IListTreeView {
public:
    virtual ~IListTreeView() = default;

    // A pass of changes begins and ends; the view repaints once at its end.
    virtual void BeginSync() = 0;
    virtual void EndSync() = 0;
    virtual IInterfacePtr GetListItemOfNode(const TListTreeNode* iNode) = 0;
    // Makes the node stand for the item (kind 1) and prepares it for showing.
    virtual void InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                                      const IInterfacePtr& iMetadata) = 0;
    virtual void SetMetadata(TListTreeNode* iNode, const IInterfacePtr& iMetadata) = 0;
    // The view orders its rows itself, so their order does not follow the list.
    virtual bool IsSorted() = 0;
    virtual bool IsItemNode(const TListTreeNode* iNode) = 0;
};

// Makes the item children of iNode show the items of iList, compared by identity, under the
// list's read lock. Rows of items that keep their place keep their node (and with it their
// persistent indexes and selection); moved items get new rows at their new place that take
// over their selection and the focus; nodes of other kinds are left alone.
void SyncTreeWithList(TListTreeModel& iTree, QItemSelectionModel& iSelection, IListTreeView& iView,
                      TListTreeNode* iNode, const IBaseListPtr& iList);

// The selected item rows, in tree order.
std::vector<TListTreeNode*> SelectedItemNodes(TListTreeModel& iTree, QItemSelectionModel& iSelection,
                                              IListTreeView& iView);
// Deletes the items of the rows from the list of the first row that has one (iParentList
// tells it), under that list's update lock, and adds those that the list let go, with their
// metadata, to ioRemoved. Items of other lists, and those the list keeps, stay.
void DeleteNodeItems(const std::vector<TListTreeNode*>& iNodes,
                     const std::function<IBaseListPtr(TListTreeNode*)>& iParentList, IBaseList& ioRemoved);
