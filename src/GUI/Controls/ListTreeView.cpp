/*
 * Brings the item rows under a tree node into line with a list, and collects or deletes the items
 * of chosen rows. SyncTreeWithList notes the focused item, copies the list under its read lock and
 * hands the copy to SyncSorted or SyncUnsorted, depending on who orders the rows. Both touch item
 * nodes alone, found through ItemChildren, and compare items by pointer. SelectedItemNodes returns
 * a node vector of the kind DeleteNodeItems takes.
 */
#include "GUI/Controls/ListTreeView.h"

#include "Classes/Lists/LongestCommonSubsequence.h"

#include <QItemSelectionModel>

#include <unordered_set>

namespace {

// Items and Metadata run in parallel: entry n of one belongs to entry n of the other, so an entry
// is removed from both or from neither.
struct TListCopy {
    QList<IInterfacePtr> Items;
    QList<IInterfacePtr> Metadata;
};

TListCopy CopyList(IBaseList& iList) {
    TListCopy result;
    const int count = iList.GetCount();
    result.Items.reserve(count);
    result.Metadata.reserve(count);
    for (int index = 0; index < count; ++index) {
        result.Items.append(iList.GetListItem(index));
        result.Metadata.append(iList.GetListItemMetadata(index));
    }
    return result;
}

// The item children of iNode, in tree order.
std::vector<TListTreeNode*> ItemChildren(IListTreeView& iView, TListTreeNode* iNode) {
    // A separate vector, so callers can delete nodes from iNode while they walk it.
    std::vector<TListTreeNode*> result;
    for (const auto& child : iNode->Children)
        if (iView.IsItemNode(child.get()))
            result.push_back(child.get());
    return result;
}

// Place does not matter here, so new nodes simply go to the end. iCopy is taken by value because
// matched entries are struck from it; what remains has no row yet. Rows A, B against list B, C: A
// is deleted, B gets its metadata, C is appended.
void SyncSorted(TListTreeModel& iTree, IListTreeView& iView, TListTreeNode* iNode, TListCopy iCopy) {
    for (TListTreeNode* child : ItemChildren(iView, iNode)) {
        const IInterfacePtr item = iView.GetListItemOfNode(child);
        qsizetype found = -1;
        for (qsizetype index = 0; index < iCopy.Items.size() && found < 0; ++index)
            if (iCopy.Items.at(index).get() == item.get())
                found = index;
        if (found < 0) {
            iTree.DeleteNode(child);
            continue;
        }
        iView.SetMetadata(child, iCopy.Metadata.at(found));
        // Each entry serves one row: an item listed twice needs two rows, and a surplus row finds
        // no entry and is deleted.
        iCopy.Items.removeAt(found);
        iCopy.Metadata.removeAt(found);
    }
    for (qsizetype index = 0; index < iCopy.Items.size(); ++index) {
        TListTreeNode* node = iTree.InsertNode(iNode, int(iNode->Children.size()));
        iView.InitNodeWithListItem(node, iCopy.Items.at(index), iCopy.Metadata.at(index));
    }
}

// Deletes the rows outside the longest common subsequence, then walks the list and inserts what is
// missing. Rows A B C D against list A C B D, with A C D in common: the row of B goes, and a new
// one is inserted at position 2, before D.
void SyncUnsorted(TListTreeModel& iTree, QItemSelectionModel& iSelection, IListTreeView& iView,
                  TListTreeNode* iNode, const TListCopy& iCopy, const IInterface* iFocusedItem) {
    // Holds the items as well as comparing them: the raw pointers in selectedItems are still
    // looked up after the nodes of those items are gone.
    QList<IInterfacePtr> nodeItems;
    std::unordered_set<const IInterface*> selectedItems;
    for (TListTreeNode* child : ItemChildren(iView, iNode)) {
        const IInterfacePtr item = iView.GetListItemOfNode(child);
        nodeItems.append(item);
        if (iSelection.isSelected(iTree.IndexOf(child)))
            selectedItems.insert(item.get());
    }
    QList<IInterfacePtr> common;
    LongestCommonSubsequence(nodeItems, iCopy.Items, common);

    // Rows whose items are not part of the common subsequence go; the focus of a row that
    // goes passes to a neighbour, to be selected unless a new row takes it back.
    bool refocus = false;
    qsizetype kept = 0;
    for (TListTreeNode* child : ItemChildren(iView, iNode)) {
        if (kept < common.size() && iView.GetListItemOfNode(child).get() == common.at(kept).get()) {
            ++kept;
            continue;
        }
        // The focus moves while the row still exists, since its neighbours are found from its
        // index. If the neighbour is deleted later in this loop, the focus passes on again.
        const QModelIndex index = iTree.IndexOf(child);
        if (iSelection.currentIndex().isValid() && iTree.NodeOf(iSelection.currentIndex()) == child) {
            const int row = index.row();
            QModelIndex neighbour = index.siblingAtRow(row + 1);
            if (!neighbour.isValid())
                neighbour = index.siblingAtRow(row - 1);
            iSelection.setCurrentIndex(neighbour, QItemSelectionModel::NoUpdate);
            refocus = true;
        }
        iTree.DeleteNode(child);
    }

    // Counts all children of iNode, other kinds included, because InsertNode takes a place among
    // all of them. Everything before it already agrees with the list.
    std::size_t position = 0;
    for (qsizetype index = 0; index < iCopy.Items.size(); ++index) {
        auto& children = iNode->Children;
        while (position < children.size() && !iView.IsItemNode(children[position].get()))
            ++position;
        const IInterfacePtr& item = iCopy.Items.at(index);
        if (position < children.size() &&
            iView.GetListItemOfNode(children[position].get()).get() == item.get()) {
            ++position;
            continue;
        }
        TListTreeNode* node = iTree.InsertNode(iNode, int(position));
        ++position;
        iView.InitNodeWithListItem(node, item, iCopy.Metadata.at(index));
        const QModelIndex nodeIndex = iTree.IndexOf(node);
        if (selectedItems.contains(item.get()))
            iSelection.select(nodeIndex, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (iFocusedItem && item.get() == iFocusedItem) {
            iSelection.setCurrentIndex(nodeIndex, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            refocus = false;
        }
    }

    // Item rows and list entries now correspond one to one, so metadata goes by index. Kept rows
    // need this pass, as their metadata may have changed while the item stayed.
    const std::vector<TListTreeNode*> children = ItemChildren(iView, iNode);
    for (std::size_t index = 0; index < children.size() && qsizetype(index) < iCopy.Metadata.size(); ++index)
        iView.SetMetadata(children[index], iCopy.Metadata.at(qsizetype(index)));

    if (refocus && iSelection.currentIndex().isValid())
        iSelection.select(iSelection.currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

void SyncTreeWithList(TListTreeModel& iTree, QItemSelectionModel& iSelection, IListTreeView& iView,
                      TListTreeNode* iNode, const IBaseListPtr& iList) {
    // Read before any row changes, because a deleted row can no longer tell its item. The pointer
    // keeps the item alive throughout the pass.
    IInterfacePtr focusedItem;
    if (iSelection.currentIndex().isValid())
        focusedItem = iView.GetListItemOfNode(iTree.NodeOf(iSelection.currentIndex()));
    iView.BeginSync();
    try {
        // The lock ends with the try block, so EndSync runs after its release, whether the pass
        // succeeds or throws.
        TUpdateObject::TReadLocker lock(*iList);
        TListCopy copy = CopyList(*iList);
        if (iView.IsSorted())
            SyncSorted(iTree, iView, iNode, std::move(copy));
        else
            SyncUnsorted(iTree, iSelection, iView, iNode, copy, focusedItem.get());
    } catch (...) {
        iView.EndSync();
        throw;
    }
    iView.EndSync();
}

std::vector<TListTreeNode*> SelectedItemNodes(TListTreeModel& iTree, QItemSelectionModel& iSelection,
                                              IListTreeView& iView) {
    std::vector<TListTreeNode*> result;
    ForEachTreeNode(iTree.Root(), [&](TListTreeNode* iNode) {
        if (iView.IsItemNode(iNode) && iSelection.isSelected(iTree.IndexOf(iNode)))
            result.push_back(iNode);
    });
    return result;
}

void DeleteNodeItems(const std::vector<TListTreeNode*>& iNodes,
                     const std::function<IBaseListPtr(TListTreeNode*)>& iParentList, IBaseList& ioRemoved) {
    IBaseListPtr list;
    for (TListTreeNode* node : iNodes)
        if ((list = iParentList(node)))
            break;
    if (!list)
        return;
    // The items and metadata, taken before the rows may change.
    std::vector<std::pair<IInterfacePtr, IInterfacePtr>> entries;
    entries.reserve(iNodes.size());
    for (TListTreeNode* node : iNodes)
        entries.emplace_back(node->Item, node->Metadata);
    TUpdateObject::TUpdateLocker update(*list);
    // The index is looked up anew for each item, since a deletion shifts those behind it: of items
    // at 2 and 3, the second is at 2 once the first is gone.
    for (const auto& [item, metadata] : entries) {
        const int index = list->IndexOf(item);
        if (index >= 0 && list->Delete(index))
            ioRemoved.AddWithMetadata(item, metadata);
    }
}
