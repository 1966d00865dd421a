/*
 * Connects a QTreeView to a TListTreeModel and lets derived views supply texts, images and order
 * through virtual functions. The constructor gives the model three callbacks that lead back into
 * those functions. Selection, focus and scrolling are offered in terms of nodes, translated to and
 * from model indexes here. The sort column and direction are kept in the view, so that Resort can
 * apply them again after a derived class has replaced the rows.
 */
#include "DB/GUI/TreeViews/DBTreeView.h"

#include "Classes/Routines/NaturalCompare.h"

#include <QHeaderView>
#include <QItemSelectionModel>

TDBTreeView::TDBTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance,
                         TListTreeModel* iModel)
    : QTreeView(iOwner), fInstance(std::move(iInstance)), fDatabase(std::move(iConnection)),
      fModel(iModel ? iModel : new TListTreeModel(this)) {
    // A model passed in becomes a child of the view like one made here, so it is deleted along
    // with the view and the caller must not delete it.
    fModel->setParent(this);
    // The callbacks reach the virtual functions when the model asks, not now. Overrides are
    // therefore used, although the derived part of the object does not exist yet while this
    // constructor runs.
    fModel->SetTextProvider(
        [this](const TListTreeNode& iNode, int iColumn) { return GetNodeText(iNode, iColumn); });
    fModel->SetImageProvider(
        [this](const TListTreeNode& iNode, int iColumn) { return GetNodeImage(iNode, iColumn); });
    fModel->SetCompareProvider([this](const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
        return CompareNodes(iA, iB, iColumn);
    });
    setModel(fModel);
    // Lets Qt measure one row and use its height for all, which is fast for long lists but
    // requires rows of equal height.
    setUniformRowHeights(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int iColumn) {
        // Tested at the time of the call and not when connecting, because derived constructors set
        // the flag after this one has finished.
        if (fHeaderSorting)
            HeaderClicked(iColumn);
    });
}

TDBTreeView::~TDBTreeView() {
    // The rows hold their answer objects: let them go while the view can still answer.
    fModel->Clear();
}

std::vector<TListTreeNode*> TDBTreeView::SelectedNodes() const {
    std::vector<TListTreeNode*> result;
    if (!selectionModel())
        return result;
    // Asks for column 0 so that each row appears once, not once per column.
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
        result.push_back(fModel->NodeOf(index));
    return result;
}

// Collects the nodes into one selection and applies it in a single step, so listeners hear of one
// change. An empty vector with iAdd false clears the selection.
void TDBTreeView::SelectNodes(const std::vector<TListTreeNode*>& iNodes, bool iAdd) {
    QItemSelection selection;
    for (TListTreeNode* node : iNodes) {
        const QModelIndex index = fModel->IndexOf(node);
        // One cell per node is enough; the Rows flag below widens it to the full row.
        selection.select(index, index);
    }
    selectionModel()->select(selection,
                             (iAdd ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                                 QItemSelectionModel::Rows);
}

TListTreeNode* TDBTreeView::FocusedNode() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? fModel->NodeOf(index) : nullptr;
}

void TDBTreeView::SetFocusedNode(TListTreeNode* iNode) {
    // NoUpdate keeps the selection as it is. Null gives an invalid index, which leaves the view
    // without a current row.
    selectionModel()->setCurrentIndex(iNode ? fModel->IndexOf(iNode) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}

TListTreeNode* TDBTreeView::TopNode() const {
    // The row under the pixel near the upper left corner of the viewport; an empty list has none
    // there and gives null.
    const QModelIndex index = indexAt(QPoint(1, 1));
    return index.isValid() ? fModel->NodeOf(index) : nullptr;
}

void TDBTreeView::SetTopNode(TListTreeNode* iNode) {
    if (iNode)
        scrollTo(fModel->IndexOf(iNode), QAbstractItemView::PositionAtTop);
}

void TDBTreeView::ScrollIntoView(TListTreeNode* iNode) {
    if (iNode)
        scrollTo(fModel->IndexOf(iNode), QAbstractItemView::EnsureVisible);
}

void TDBTreeView::SetSort(int iColumn, Qt::SortOrder iOrder) {
    // Stored before sorting, so that a later Resort repeats this choice.
    fSortColumn = iColumn;
    fSortOrder = iOrder;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(iColumn, iOrder);
    fModel->SortByColumn(iColumn, iOrder);
}

void TDBTreeView::Resort() {
    // The column is -1 until SetSort is first called; until then rows stay in the order of
    // insertion.
    if (fSortColumn >= 0)
        fModel->SortByColumn(fSortColumn, fSortOrder);
}

int TDBTreeView::CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
    // Compares what the cells show, so "Track 2" comes before "Track 10". A column whose text does
    // not sort by its meaning needs an override.
    return NaturalCompareText(GetNodeText(iA, iColumn), GetNodeText(iB, iColumn), false);
}

// Called with column 1, then 1 again, then 0, it sorts ascending by 1, descending by 1 and
// ascending by 0.
void TDBTreeView::HeaderClicked(int iColumn) {
    if (iColumn != fSortColumn)
        SetSort(iColumn, Qt::AscendingOrder);
    else
        SetSort(iColumn, fSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}
