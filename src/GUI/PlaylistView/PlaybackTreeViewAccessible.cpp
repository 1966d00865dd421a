/*
 * Presents the playlist tree to assistive programs as a flat list whose children are the top-level
 * rows that carry an accessible object. Counting, fetching and searching children all go through
 * ItemRows, which filters the tree anew on each call, so their positions agree with each other but
 * not with the model's row numbers. The list hands out objects held in the row data instead of
 * creating them. A row object keeps its tree node and derives its index and title from it when
 * asked.
 */
#include "GUI/PlaylistView/PlaybackTreeViewAccessible.h"

#include "Classes/Instance/InstanceData.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"

namespace {

// The top-level rows that have an object of their own, in their order.
std::vector<TListTreeNode*> ItemRows(TPlaybackTreeView& iView) {
    // Rows without an object are skipped and the positions close up: for the rows A, underrun, B
    // the result is A, B, so child 1 is model row 2.
    std::vector<TListTreeNode*> result;
    for (const auto& child : iView.GetTreeModel().Root()->Children)
        if (const TPlaylistNodeData* data = TPlaybackTreeView::NodeData(child.get());
            data && data->Accessible)
            result.push_back(child.get());
    return result;
}

} // namespace

TPlaybackTreeViewAccessible::TPlaybackTreeViewAccessible(TPlaybackTreeView* iTree)
    : TBaseTreeAccessible(iTree) {}

TPlaybackTreeView* TPlaybackTreeViewAccessible::View() const {
    return static_cast<TPlaybackTreeView*>(fTree.data());
}

// Null for other objects lets Qt go on to the next installed factory.
QAccessibleInterface* TPlaybackTreeViewAccessible::Factory(const QString&, QObject* iObject) {
    if (auto* view = dynamic_cast<TPlaybackTreeView*>(iObject))
        return new TPlaybackTreeViewAccessible(view);
    return nullptr;
}

QString TPlaybackTreeViewAccessible::text(QAccessible::Text iText) const {
    TPlaybackTreeView* view = View();
    if (iText != QAccessible::Name || !view)
        return {};
    // Not translated, unlike the widget's accessible name: assistive programs read it as a
    // fixed label.
    const IEngineInfoPtr engine = view->GetInstance()->GetEngineInfo();
    if (!engine || engine->GetPlaybackControlCount() <= 1)
        return QStringLiteral("Playlist");
    // The index counts from zero, so control 0 reads as "Playlist 1".
    return QStringLiteral("Playlist %1").arg(view->GetPlaybackControl()->GetIndex() + 1);
}

int TPlaybackTreeViewAccessible::childCount() const {
    TPlaybackTreeView* view = View();
    return view ? int(ItemRows(*view).size()) : 0;
}

QAccessibleInterface* TPlaybackTreeViewAccessible::child(int iIndex) const {
    TPlaybackTreeView* view = View();
    if (!view)
        return nullptr;
    const std::vector<TListTreeNode*> rows = ItemRows(*view);
    if (iIndex < 0 || iIndex >= int(rows.size()))
        return nullptr;
    // ItemRows kept only rows whose data and object are set, so neither is checked again.
    return TPlaybackTreeView::NodeData(rows[std::size_t(iIndex)])->Accessible;
}

int TPlaybackTreeViewAccessible::indexOfChild(const QAccessibleInterface* iChild) const {
    TPlaybackTreeView* view = View();
    if (!view || !iChild)
        return -1;
    const std::vector<TListTreeNode*> rows = ItemRows(*view);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (TPlaybackTreeView::NodeData(rows[i])->Accessible == iChild)
            return int(i);
    return -1;
}

QAccessibleInterface* TPlaybackTreeViewAccessible::CreateItemAccessible(const QModelIndex& iIndex) const {
    TPlaybackTreeView* view = View();
    if (!view)
        return nullptr;
    const TPlaylistNodeData* data = TPlaybackTreeView::NodeData(view->GetTreeModel().NodeOf(iIndex));
    return data ? data->Accessible : nullptr;
}

// The base class gets an empty index because Index() looks the position up from the node on each
// call, which stays right when rows are inserted above it.
TPlaybackTreeViewItemAccessible::TPlaybackTreeViewItemAccessible(TPlaybackTreeView* iTree,
                                                                 const TListTreeNode* iNode)
    : TBaseTreeItemAccessible(iTree, QModelIndex()), fNode(iNode) {}

TPlaybackTreeView* TPlaybackTreeViewItemAccessible::View() const {
    return static_cast<TPlaybackTreeView*>(fTree.data());
}

bool TPlaybackTreeViewItemAccessible::isValid() const {
    return fTree && fNode;
}

QModelIndex TPlaybackTreeViewItemAccessible::Index() const {
    TPlaybackTreeView* view = View();
    return view ? view->GetTreeModel().IndexOf(fNode) : QModelIndex();
}

QString TPlaybackTreeViewItemAccessible::text(QAccessible::Text iText) const {
    if (iText != QAccessible::Name || !isValid())
        return {};
    const TPlaylistNodeData* data = TPlaybackTreeView::NodeData(fNode);
    return data && data->Item ? data->Item->GetTitle() : QString();
}
