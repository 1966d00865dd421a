/*
 * Presents an owned tree of nodes to Qt views. Each index carries its node's address, and the
 * hidden root stands for the invalid index, so nodes are held by unique_ptr and keep their address
 * when rows shift or are sorted. Changes to the tree run between the matching begin and end calls
 * or layout signals, which lets views and persistent indexes follow. What a row shows is fetched
 * through the provider callbacks when a view asks, and user edits go out through the handlers.
 */
#include "GUI/Controls/ListTreeModel.h"

#include "Classes/Routines/NaturalCompare.h"

#include <QSize>

#include <algorithm>
#include <iterator>

int TListTreeNode::Row() const {
    if (!Parent)
        return 0;
    const auto& siblings = Parent->Children;
    // Outward from where the node stood last: rows inserted or removed nearby move it a little.
    const std::size_t count = siblings.size();
    // After deletions the hint may lie past the end. With hint 10, 8 children and the node at row
    // 7, the search starts at 8 and finds it at distance 1.
    const std::size_t hint = std::min(fRowHint, count);
    // Distances up to count reach every row from any hint, so -1 means that the parent does not
    // hold this node.
    for (std::size_t distance = 0; distance <= count; ++distance) {
        if (hint + distance < count && siblings[hint + distance].get() == this) {
            fRowHint = hint + distance;
            return int(fRowHint);
        }
        if (distance > 0 && distance <= hint && siblings[hint - distance].get() == this) {
            fRowHint = hint - distance;
            return int(fRowHint);
        }
    }
    return -1;
}

TListTreeModel::TListTreeModel(QObject* iParent)
    : QAbstractItemModel(iParent), fRoot(std::make_unique<TListTreeNode>()), fColumns({QString()}) {}

TListTreeModel::~TListTreeModel() = default;

void TListTreeModel::SetColumns(const QStringList& iCaptions) {
    beginResetModel();
    // There is always at least one column; with none, no index could be valid and no row could be
    // shown.
    fColumns = iCaptions.isEmpty() ? QStringList({QString()}) : iCaptions;
    endResetModel();
}

TListTreeNode* TListTreeModel::NodeOf(const QModelIndex& iIndex) const {
    if (!iIndex.isValid())
        return fRoot.get();
    return static_cast<TListTreeNode*>(iIndex.internalPointer());
}

QModelIndex TListTreeModel::IndexOf(const TListTreeNode* iNode, int iColumn) const {
    if (!iNode || iNode == fRoot.get())
        return {};
    return createIndex(iNode->Row(), iColumn, const_cast<TListTreeNode*>(iNode));
}

TListTreeNode* TListTreeModel::InsertNode(TListTreeNode* iParent, int iRow) {
    std::vector<std::unique_ptr<TListTreeNode>> nodes;
    nodes.push_back(std::make_unique<TListTreeNode>());
    // The pointer survives the moves below, since moving a unique_ptr leaves the node where it is.
    // Views may ask for the row before the caller has filled it, so providers have to cope with a
    // blank node; NodeChanged shows it again afterwards.
    TListTreeNode* result = nodes.back().get();
    InsertNodes(iParent, iRow, std::move(nodes));
    return result;
}

void TListTreeModel::InsertNodes(TListTreeNode* iParent, int iRow,
                                 std::vector<std::unique_ptr<TListTreeNode>> iNodes) {
    if (iNodes.empty())
        return;
    auto& children = iParent->Children;
    const int row = std::clamp(iRow, 0, int(children.size()));
    // The last row is inclusive: three nodes at row 5 are announced as 5 to 7. The call has to
    // come before the children change.
    beginInsertRows(IndexOf(iParent), row, row + int(iNodes.size()) - 1);
    for (std::size_t i = 0; i < iNodes.size(); ++i) {
        iNodes[i]->Parent = iParent;
        // With the final row as its hint, a new node is found at distance 0. Later siblings keep
        // an outdated hint, which Row corrects when asked.
        iNodes[i]->fRowHint = std::size_t(row) + i;
    }
    children.insert(children.begin() + row, std::make_move_iterator(iNodes.begin()),
                    std::make_move_iterator(iNodes.end()));
    endInsertRows();
}

void TListTreeModel::DeleteNode(TListTreeNode* iNode) {
    if (!iNode || iNode == fRoot.get())
        return;
    TListTreeNode* parentNode = iNode->Parent;
    // The row is needed while the node is still in place; afterwards Row could not find it.
    const int row = iNode->Row();
    beginRemoveRows(IndexOf(parentNode), row, row);
    // Freed once the rows are gone: the views still read the node while they let go of it.
    std::unique_ptr<TListTreeNode> removed = std::move(parentNode->Children[std::size_t(row)]);
    parentNode->Children.erase(parentNode->Children.begin() + row);
    endRemoveRows();
}

void TListTreeModel::DeleteChildren(TListTreeNode* iParent, int iFirst, int iCount) {
    auto& children = iParent->Children;
    // All or nothing: with 5 children, a request for 3 from row 3 reaches 6 and removes none.
    // Adding as size_t keeps large values from overflowing int.
    if (iFirst < 0 || iCount <= 0 || std::size_t(iFirst) + std::size_t(iCount) > children.size())
        return;
    beginRemoveRows(IndexOf(iParent), iFirst, iFirst + iCount - 1);
    // Keeps the nodes alive until the method returns, past endRemoveRows, for the same reason as
    // in DeleteNode.
    std::vector<std::unique_ptr<TListTreeNode>> removed;
    removed.reserve(std::size_t(iCount));
    for (int row = iFirst; row < iFirst + iCount; ++row)
        removed.push_back(std::move(children[std::size_t(row)]));
    children.erase(children.begin() + iFirst, children.begin() + iFirst + iCount);
    endRemoveRows();
}

void TListTreeModel::Clear() {
    // A reset drops all persistent indexes, and with them the views' selection and current row,
    // unlike the row-wise deletions.
    beginResetModel();
    fRoot->Children.clear();
    endResetModel();
}

void TListTreeModel::NodeChanged(TListTreeNode* iNode) {
    if (!iNode || iNode == fRoot.get())
        return;
    Q_EMIT dataChanged(IndexOf(iNode, 0), IndexOf(iNode, columnCount() - 1));
}

QString TListTreeModel::TextOf(const TListTreeNode& iNode, int iColumn) const {
    return fTextProvider ? fTextProvider(iNode, iColumn) : QString();
}

void TListTreeModel::SortByColumn(int iColumn, Qt::SortOrder iOrder) {
    if (iColumn < 0 || iColumn >= columnCount())
        return;
    // Views turn what they want to keep into persistent indexes on this signal, so it has to
    // precede the sort. The pairs gathered from all levels are then remapped in one call, before
    // layoutChanged lets the views read again.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QModelIndexList from, to;
    SortChildren(fRoot.get(), iColumn, iOrder, from, to);
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TListTreeModel::SortChildren(TListTreeNode* iNode, int iColumn, Qt::SortOrder iOrder,
                                  QModelIndexList& ioFrom, QModelIndexList& ioTo) {
    auto& children = iNode->Children;
    // Texts are fetched once per child instead of at each comparison, which would call the
    // provider far more often.
    std::vector<QString> texts;
    texts.reserve(children.size());
    for (const auto& child : children)
        texts.push_back(TextOf(*child, iColumn));
    std::vector<int> oldRows(children.size());
    for (std::size_t row = 0; row < children.size(); ++row)
        oldRows[row] = int(row);
    // Row numbers are sorted rather than nodes, so texts and children can still be looked up by
    // old row. Texts "b10", "b2", "a" ascending give 2, 1, 0: old row 2 moves to 0, and row 1
    // stays.
    std::stable_sort(oldRows.begin(), oldRows.end(), [&](int iA, int iB) {
        const int order =
            fCompareProvider
                ? fCompareProvider(*children[std::size_t(iA)], *children[std::size_t(iB)], iColumn)
                : NaturalCompareText(texts[std::size_t(iA)], texts[std::size_t(iB)], false);
        // Descending flips the test instead of reversing the result, so equal rows keep their
        // order in both directions.
        return iOrder == Qt::AscendingOrder ? order < 0 : order > 0;
    });
    std::vector<std::unique_ptr<TListTreeNode>> sorted;
    sorted.reserve(children.size());
    for (std::size_t newRow = 0; newRow < oldRows.size(); ++newRow) {
        const int oldRow = oldRows[newRow];
        TListTreeNode* node = children[std::size_t(oldRow)].get();
        // The two lists match entry by entry. Every column is listed because a persistent index
        // may point to any of them; rows that stay need no entry.
        if (oldRow != int(newRow))
            for (int column = 0; column < columnCount(); ++column) {
                ioFrom.append(createIndex(oldRow, column, node));
                ioTo.append(createIndex(int(newRow), column, node));
            }
        // This empties the old slot, so the node pointer had to be read before.
        sorted.push_back(std::move(children[std::size_t(oldRow)]));
    }
    children = std::move(sorted);
    // Deeper indexes hold their own node and row, so moving a parent does not disturb them; each
    // level only maps its own rows.
    for (const auto& child : children)
        SortChildren(child.get(), iColumn, iOrder, ioFrom, ioTo);
}

QModelIndex TListTreeModel::index(int iRow, int iColumn, const QModelIndex& iParent) const {
    const TListTreeNode* parentNode = NodeOf(iParent);
    if (iRow < 0 || iRow >= int(parentNode->Children.size()) || iColumn < 0 || iColumn >= columnCount())
        return {};
    return createIndex(iRow, iColumn, parentNode->Children[std::size_t(iRow)].get());
}

QModelIndex TListTreeModel::parent(const QModelIndex& iChild) const {
    if (!iChild.isValid())
        return {};
    // A top-level node has the root as its parent, for which IndexOf gives the invalid index Qt
    // expects.
    return IndexOf(NodeOf(iChild)->Parent);
}

int TListTreeModel::rowCount(const QModelIndex& iParent) const {
    // By Qt's convention only the first column has children; otherwise each cell of a row would
    // seem to have its own subtree.
    if (iParent.isValid() && iParent.column() != 0)
        return 0;
    return int(NodeOf(iParent)->Children.size());
}

int TListTreeModel::columnCount(const QModelIndex&) const {
    return int(fColumns.size());
}

QVariant TListTreeModel::data(const QModelIndex& iIndex, int iRole) const {
    if (!iIndex.isValid())
        return {};
    const TListTreeNode& node = *NodeOf(iIndex);
    if (iRole == Qt::DisplayRole || iRole == Qt::EditRole)
        return TextOf(node, iIndex.column());
    // A height of 0 or less falls through to the empty variant at the end, which leaves the size
    // to the view. A null icon does the same below.
    if (iRole == Qt::SizeHintRole && fHeightProvider) {
        const int height = fHeightProvider(node);
        if (height > 0)
            return QSize(-1, height);
    }
    if (iRole == Qt::DecorationRole && fImageProvider) {
        const QIcon image = fImageProvider(node, iIndex.column());
        if (!image.isNull())
            return image;
    }
    if (iRole == Qt::BackgroundRole && fBackgroundProvider)
        return fBackgroundProvider(node);
    // Only the horizontal part is set per column, so vertical centring is added here. A column
    // without an entry keeps the view's default.
    if (iRole == Qt::TextAlignmentRole && fAlignments.contains(iIndex.column()))
        return int(fAlignments.value(iIndex.column()) | Qt::AlignVCenter);
    if (iRole == Qt::CheckStateRole && fCheckProvider && iIndex.column() == 0)
        if (const std::optional<Qt::CheckState> state = fCheckProvider(node))
            return int(*state);
    return {};
}

bool TListTreeModel::setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole) {
    if (iIndex.isValid() && iRole == Qt::EditRole && fEditHandler) {
        TListTreeNode& node = *NodeOf(iIndex);
        // The row is shown again from the providers, so an edit the handler turned down reverts on
        // screen. The handler must leave the node in the tree, as it is used right after; the same
        // holds for the check handler below.
        fEditHandler(node, iIndex.column(), iValue.toString());
        NodeChanged(&node);
        return true;
    }
    if (!iIndex.isValid() || iRole != Qt::CheckStateRole || iIndex.column() != 0 || !fCheckHandler)
        return false;
    TListTreeNode& node = *NodeOf(iIndex);
    fCheckHandler(node, Qt::CheckState(iValue.toInt()));
    NodeChanged(&node);
    return true;
}

QVariant TListTreeModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const {
    if (iOrientation == Qt::Horizontal && iRole == Qt::DisplayRole && iSection >= 0 &&
        iSection < columnCount())
        return fColumns.at(iSection);
    // Captions share the cells' alignment, so a column lines up with its heading.
    if (iOrientation == Qt::Horizontal && iRole == Qt::TextAlignmentRole && fAlignments.contains(iSection))
        return int(fAlignments.value(iSection) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TListTreeModel::flags(const QModelIndex& iIndex) const {
    // The empty area below the rows has the invalid index and still accepts drops.
    if (!iIndex.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // This tests whether there is a state, not which one: an unchecked box makes the row checkable
    // too.
    if (fCheckProvider && iIndex.column() == 0 && fCheckProvider(*NodeOf(iIndex)))
        flags |= Qt::ItemIsUserCheckable;
    if (fEditHandler)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void ForEachTreeNode(TListTreeNode* iRoot, const std::function<void(TListTreeNode*)>& iProcedure) {
    // The loop runs over the live children, so iProcedure must not add or remove siblings of the
    // node it gets. It may change that node's own children, which are visited only afterwards.
    for (const auto& child : iRoot->Children) {
        iProcedure(child.get());
        ForEachTreeNode(child.get(), iProcedure);
    }
}
