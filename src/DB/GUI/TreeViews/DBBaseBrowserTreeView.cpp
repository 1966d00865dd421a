/*
 * Implements a tree whose branches are loaded on demand. A node marked ExpectChildren shows an
 * expand button while it has no children; expanding it calls InitChildren, which derived views
 * override to add nodes through AddNode. Collapsing deletes the children again and restores the
 * mark, so the next expansion fetches them afresh. Expansion by the user and by code both arrive
 * through the view's signals. The focused node's type and ID are kept as copies for callers.
 */
#include "DB/GUI/TreeViews/DBBaseBrowserTreeView.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/PngImageList.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

// The tree's model: a node that expects children shows its expand button before they are
// fetched; only nodes that the view lets be renamed are editable.
class TDBBrowserTreeModel final : public TListTreeModel {
public:
    // Asks the view whether a node may be renamed. While it is unset, no node is editable.
    std::function<bool(const TListTreeNode&)> CanEdit;

    bool hasChildren(const QModelIndex& iParent) const override {
        const TListTreeNode* node = NodeOf(iParent);
        if (!node->Children.empty())
            return true;
        const TDBBrowserNodeData* data = TDBBaseBrowserTreeView::DataOf(node);
        return data && data->ExpectChildren;
    }
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override {
        Qt::ItemFlags result = TListTreeModel::flags(iIndex);
        if (iIndex.isValid() && !(CanEdit && CanEdit(*NodeOf(iIndex))))
            result &= ~Qt::ItemIsEditable;
        return result;
    }
};

} // namespace

TDBBaseBrowserTreeView::TDBBaseBrowserTreeView(QWidget* iOwner, IDBConnectionPtr iConnection,
                                               IInstanceDataPtr iInstance)
    : TDBTreeView(iOwner, std::move(iConnection), std::move(iInstance), new TDBBrowserTreeModel) {
    // The cast holds because this constructor has just handed a TDBBrowserTreeModel to the base.
    // The callback runs CanEditNode at the time of the question, so overrides in derived views are
    // reached.
    static_cast<TDBBrowserTreeModel&>(GetTreeModel()).CanEdit = [this](const TListTreeNode& iNode) {
        return CanEditNode(iNode);
    };
    GetTreeModel().SetEditHandler(
        [this](TListTreeNode& iNode, int, const QString& iText) { NodeEdited(iNode, iText); });
    GetTreeModel().SetColumns({Translate("Item")});
    setColumnWidth(0, 1000);
    header()->setStretchLastSection(true);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& iIndex) { Expanded(iIndex); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& iIndex) { Collapsed(iIndex); });
    // Connected to the current selection model; a view that is given another model gets a new
    // selection model, and this connection would not follow.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& iCurrent) {
                FocusChanged(iCurrent.isValid() ? GetTreeModel().NodeOf(iCurrent) : nullptr);
            });
}

TDBBrowserNodeData* TDBBaseBrowserTreeView::DataOf(const TListTreeNode* iNode) {
    return iNode ? dynamic_cast<TDBBrowserNodeData*>(iNode->Data.get()) : nullptr;
}

// The model takes ownership of the node, and the returned pointer is valid until the node is
// deleted. With iRow negative, iParent must not be null, as its child count gives the row: with
// three children, -1 inserts at row 3.
TListTreeNode* TDBBaseBrowserTreeView::AddNode(TListTreeNode* iParent, int iRow, int iNodeType,
                                               const QString& iCaption, const QString& iID,
                                               bool iExpectChildren) {
    auto node = std::make_unique<TListTreeNode>();
    node->Kind = 2;
    auto data = std::make_unique<TDBBrowserNodeData>();
    data->NodeType = iNodeType;
    data->Caption = iCaption;
    data->id = iID;
    data->ExpectChildren = iExpectChildren;
    node->Data = std::move(data);
    // Taken before the node is moved into the vector, after which node is empty.
    TListTreeNode* result = node.get();
    std::vector<std::unique_ptr<TListTreeNode>> nodes;
    nodes.push_back(std::move(node));
    GetTreeModel().InsertNodes(iParent, iRow < 0 ? int(iParent->Children.size()) : iRow, std::move(nodes));
    return result;
}

void TDBBaseBrowserTreeView::ExpandNode(TListTreeNode* iNode) {
    setExpanded(GetTreeModel().IndexOf(iNode), true);
    // A node whose children are still to come is fetched even when the view had it marked
    // expanded already.
    TDBBrowserNodeData* data = DataOf(iNode);
    // The view sends no signal for a node that is already expanded, hence the direct call. After a
    // fetch by the signal, ExpectChildren is false and nothing is fetched twice.
    if (data && data->ExpectChildren && iNode->Children.empty())
        Expanded(GetTreeModel().IndexOf(iNode));
}

void TDBBaseBrowserTreeView::CollapseNode(TListTreeNode* iNode) {
    setExpanded(GetTreeModel().IndexOf(iNode), false);
}

bool TDBBaseBrowserTreeView::IsExpanded(const TListTreeNode* iNode) const {
    return isExpanded(GetTreeModel().IndexOf(iNode));
}

// Children already present stay for now. Expanded fetches only for a node without children, so
// they first have to go, for example through Collapsed.
void TDBBaseBrowserTreeView::SetExpectChildren(TListTreeNode* iNode) {
    if (TDBBrowserNodeData* data = DataOf(iNode)) {
        data->ExpectChildren = true;
        // Lets the view ask hasChildren again, so that the expand button appears.
        GetTreeModel().NodeChanged(iNode);
    }
}

void TDBBaseBrowserTreeView::Expanded(const QModelIndex& iIndex) {
    TListTreeNode* node = GetTreeModel().NodeOf(iIndex);
    TDBBrowserNodeData* data = DataOf(node);
    // fExpanding covers the whole view: while one node's children are being fetched, an expansion
    // of any node starts no second fetch.
    if (!data || !data->ExpectChildren || !node->Children.empty() || fExpanding)
        return;
    fExpanding = true;
    try {
        InitChildren(node);
    } catch (...) {
        // On failure the mark ExpectChildren stays set, so expanding the node again retries.
        // Collapsing also runs Collapsed, which removes children added before the error if the
        // node frees them.
        fExpanding = false;
        setExpanded(iIndex, false);
        throw;
    }
    fExpanding = false;
    // Cleared only after success. If nothing was found, the node now has neither children nor mark
    // and loses its expand button.
    data->ExpectChildren = false;
    if (node->Children.empty())
        setExpanded(iIndex, false);
}

void TDBBaseBrowserTreeView::Collapsed(const QModelIndex& iIndex) {
    TListTreeNode* node = GetTreeModel().NodeOf(iIndex);
    TDBBrowserNodeData* data = DataOf(node);
    if (!data || !FreesChildrenOnCollapse(node) || node->Children.empty())
        return;
    // The focus inside the subtree would be lost with its rows: it goes to the node.
    TListTreeNode* focused = FocusedNode();
    // Walks from the focused node up to the root to see whether it lies below the collapsing node.
    // A focus on the node itself needs no move.
    for (TListTreeNode* up = focused; up; up = up->Parent)
        if (up == node && focused != node) {
            // Has to happen before the rows are deleted, while the focused node still exists.
            selectionModel()->setCurrentIndex(iIndex, QItemSelectionModel::ClearAndSelect);
            break;
        }
    GetTreeModel().DeleteChildren(node, 0, int(node->Children.size()));
    // Keeps the expand button on the now empty node and makes the next expansion fetch again.
    data->ExpectChildren = true;
}

QString TDBBaseBrowserTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const TDBBrowserNodeData* data = DataOf(&iNode);
    return data ? data->Caption : QString();
}

QIcon TDBBaseBrowserTreeView::GetNodeImage(const TListTreeNode& iNode, int iColumn) {
    const TDBBrowserNodeData* data = DataOf(&iNode);
    // Only the first column has an icon; derived views choose it by overriding NodeIcon, which
    // gives a folder by default.
    return data && iColumn == 0 ? DatabaseIconImage(NodeIcon(*data)) : QIcon();
}

TDatabaseIcon TDBBaseBrowserTreeView::NodeIcon(const TDBBrowserNodeData& iData) const {
    return TDatabaseIcon::diFolder;
}

void TDBBaseBrowserTreeView::FocusChanged(TListTreeNode* iNode) {
    const TDBBrowserNodeData* data = DataOf(iNode);
    // Type 0 with an empty ID stands for no focused node; the node kinds start at 1.
    fFocusedNodeType = data ? data->NodeType : 0;
    fFocusedID = data ? data->id : QString();
}
