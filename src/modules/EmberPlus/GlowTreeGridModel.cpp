/*
 * Presents the parameter tree to Qt views from a flat snapshot of its structure. Refill records
 * the paths of the elements, and index stores a row's place in that list as the internal id, from
 * which parent and the lookups work back. Texts are not copied: data and ParameterAt look the
 * element up again in the tree through the reader. Values are therefore current when asked for,
 * while added elements appear only after another Refill.
 */
#include "modules/EmberPlus/GlowTreeGridModel.h"

#include "Classes/Routines/Translation.h"

TGlowTreeGridModel::TGlowTreeGridModel(QObject* iParent) : QAbstractItemModel(iParent) {}

void TGlowTreeGridModel::SetReader(TReader iReader) {
    fReader = std::move(iReader);
}

void TGlowTreeGridModel::SetIcons(const QIcon& iNode, const QIcon& iParameter) {
    fNodeIcon = iNode;
    fParameterIcon = iParameter;
}

// Existing indexes carry places in fRows, so the rebuild runs inside a model reset, which makes
// views discard them. Without a reader the model ends up empty.
void TGlowTreeGridModel::Refill() {
    beginResetModel();
    fRows.clear();
    fTopRows.clear();
    if (fReader)
        fReader([this](TGlowTree& iTree) { AddRows(iTree.GetRootNode(), -1); });
    endResetModel();
}

void TGlowTreeGridModel::AddRows(const TGlowTreeNode& iNode, int iParent) {
    // Returns the new row's place in fRows, which the rows below it use as their Parent.
    const auto add = [&](const TBaseGlowTreeElement& iElement, bool iNode) {
        TRow row;
        row.Path = iElement.GetPath();
        row.IDPath = iElement.GetIDPath();
        row.Node = iNode;
        row.Parent = iParent;
        fRows.push_back(std::move(row));
        // Taken after the push, which may move the rows.
        std::vector<int>& siblings = iParent < 0 ? fTopRows : fRows[std::size_t(iParent)].Children;
        // The count before the push is the row's place among its siblings, which parent needs
        // later.
        fRows.back().Position = int(siblings.size());
        siblings.push_back(int(fRows.size() - 1));
        return int(fRows.size() - 1);
    };
    // Rows are laid depth first, parameters ahead of nodes. A root with a parameter p and a node n
    // that holds q gives rows 0, 1 and 2: fTopRows is {0, 1} and the Children of n are {2}.
    for (const auto& parameter : iNode.GetParameters())
        add(*parameter, false);
    // The argument add is evaluated before the nested call begins, so the parent's row exists when
    // its children attach to it.
    for (const auto& node : iNode.GetNodes())
        AddRows(*node, add(*node, true));
}

// A row keeps a path, not a pointer, because its element may be gone since the last Refill. The
// result belongs to the tree, and the callers use it only inside the reader's call.
const TBaseGlowTreeElement* TGlowTreeGridModel::Find(TGlowTree& iTree, const TRow& iRow) {
    if (iRow.Path.empty())
        return nullptr;
    TGlowTreeNode* parent = nullptr;
    // For 1.2.5 the node 1.2 is found first, then 5 among its nodes or its parameters, as the two
    // kinds are indexed separately.
    const TGlowPath parentPath(iRow.Path.begin(), iRow.Path.end() - 1);
    if (!iTree.GetRootNode().TryFindNodeByPath(parentPath, parent))
        return nullptr;
    const TBaseGlowTreeElement* element = nullptr;
    if (iRow.Node) {
        TGlowTreeNode* node = nullptr;
        if (parent->TryFindNodeByNumber(iRow.Path.back(), node))
            element = node;
    } else {
        TGlowTreeParameter* parameter = nullptr;
        if (parent->TryFindParameterByNumber(iRow.Path.back(), parameter))
            element = parameter;
    }
    // A new tree may hold another element at the same numbers.
    return element && element->GetIDPath() == iRow.IDPath ? element : nullptr;
}

const TGlowTreeGridModel::TRow* TGlowTreeGridModel::RowOf(const QModelIndex& iIndex) const {
    if (!iIndex.isValid() || iIndex.internalId() >= fRows.size())
        return nullptr;
    return &fRows[iIndex.internalId()];
}

const std::vector<int>& TGlowTreeGridModel::ChildrenOf(const QModelIndex& iParent) const {
    const TRow* row = RowOf(iParent);
    return row ? row->Children : fTopRows;
}

bool TGlowTreeGridModel::IsNode(const QModelIndex& iIndex) const {
    const TRow* row = RowOf(iIndex);
    return row && row->Node;
}

std::optional<TGlowTreeGridModel::TParameterState>
TGlowTreeGridModel::ParameterAt(const QModelIndex& iIndex) const {
    const TRow* row = RowOf(iIndex);
    if (!row || row->Node || !fReader)
        return std::nullopt;
    // Stays empty when the parameter is gone, since a dynamic_cast of null gives null. The reader
    // has to run the callback before it returns, because the result is read right after.
    std::optional<TParameterState> result;
    fReader([&](TGlowTree& iTree) {
        if (const auto* parameter = dynamic_cast<const TGlowTreeParameter*>(Find(iTree, *row)))
            result = TParameterState{parameter->GetIDPath(), parameter->GetValue()};
    });
    return result;
}

QModelIndex TGlowTreeGridModel::index(int iRow, int iColumn, const QModelIndex& iParent) const {
    const std::vector<int>& children = ChildrenOf(iParent);
    if (iRow < 0 || std::size_t(iRow) >= children.size() || iColumn < 0 || iColumn >= 2)
        return QModelIndex();
    return createIndex(iRow, iColumn, quintptr(children[std::size_t(iRow)]));
}

QModelIndex TGlowTreeGridModel::parent(const QModelIndex& iChild) const {
    const TRow* row = RowOf(iChild);
    if (!row || row->Parent < 0)
        return QModelIndex();
    // A parent index is given in column 0, and rowCount reports children for that column only.
    return createIndex(fRows[std::size_t(row->Parent)].Position, 0, quintptr(row->Parent));
}

int TGlowTreeGridModel::rowCount(const QModelIndex& iParent) const {
    if (iParent.isValid() && iParent.column() != 0)
        return 0;
    return int(ChildrenOf(iParent).size());
}

int TGlowTreeGridModel::columnCount(const QModelIndex& /*iParent*/) const {
    return 2;
}

QVariant TGlowTreeGridModel::data(const QModelIndex& iIndex, int iRole) const {
    const TRow* row = RowOf(iIndex);
    if (!row)
        return QVariant();
    // The icon comes from the snapshot alone and needs no access to the tree.
    if (iRole == Qt::DecorationRole && iIndex.column() == 0)
        return row->Node ? fNodeIcon : fParameterIcon;
    if (iRole != Qt::DisplayRole || !fReader)
        return QVariant();
    // Stays empty for an element that has gone and for the value column of a node.
    QString text;
    fReader([&](TGlowTree& iTree) {
        const TBaseGlowTreeElement* element = Find(iTree, *row);
        if (!element)
            return;
        if (iIndex.column() == 0)
            text = element->GetID();
        else if (const auto* parameter = dynamic_cast<const TGlowTreeParameter*>(element))
            text = parameter->GetValue();
    });
    return text;
}

QVariant TGlowTreeGridModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const {
    if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
        return QVariant();
    return iSection == 0 ? Translate("Parameter") : Translate("Value");
}
