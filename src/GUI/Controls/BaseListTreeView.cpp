/*
 * Shows an observed list in a tree view and keeps its rows, sorting and menu up to date. SetList
 * swaps the list and fills the rows; from then on the list's change messages come through
 * fMessageQueue to ProcessListMessage, which syncs again when the list's update state has moved
 * on. Both work between BeginSync and EndSync, which hold back painting and sort once at the end.
 * Selection, deletion and insertion points are worked out from the nodes, whose Item refers back
 * to the list's entries.
 */
#include "GUI/Controls/BaseListTreeView.h"

#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

// The model asks the view for texts and row heights through the two callbacks, so both calls come
// back to this object for as long as the model has rows.
TBaseListTreeView::TBaseListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : QTreeView(iOwner), fInstance(std::move(iInstance)), fModel(new TListTreeModel(this)) {
    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TBaseListTreeView"));
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { ProcessListMessage(iMessage); });
    fModel->SetTextProvider(
        [this](const TListTreeNode& iNode, int iColumn) { return GetNodeText(iNode, iColumn); });
    fModel->SetHeightProvider([this](const TListTreeNode& iNode) { return GetNodeHeight(iNode); });
    setModel(fModel);
    // A flat list: no tree lines, no expanders; rows of their own heights.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAutoScroll(true);
    setDropIndicatorShown(true);
    header()->setVisible(true);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int iColumn) { HeaderClicked(iColumn); });
    CreateDefaultPopupMenu();
}

TBaseListTreeView::~TBaseListTreeView() {
    // Must come first, as it needs both the list and the queue that are released next.
    StopObserving();
    fList.reset();
    fMessageQueue.reset();
    // The rows hold references to the items: let them go while the view can still answer.
    fModel->Clear();
}

void TBaseListTreeView::StopObserving() {
    if (fList && fMessageQueue)
        if (auto observable = std::dynamic_pointer_cast<IObservable>(fList))
            fMessageQueue->EndObserve(observable);
}

// Stops observing the old list and clears its rows before AssignList takes the new one. A null
// list leaves the view empty and unobserved.
void TBaseListTreeView::SetList(const IBaseListPtr& iValue) {
    BeginSync();
    try {
        StopObserving();
        fModel->Clear();
        AssignList(iValue);
        fUpdateState = -1;
        if (fList) {
            // Observing starts before the first sync, so a change made in between still sends a
            // message. The state is stored under the same read lock as the sync and so belongs to
            // the rows just built.
            fMessageQueue->BeginObserve(fList);
            TUpdateObject::TReadLocker lock(*fList);
            SyncWithList();
            fUpdateState = fList->GetUpdateState();
        }
    } catch (...) {
        // Without this call on the error path the depth would stay above zero and painting would
        // stay off.
        EndSync();
        throw;
    }
    EndSync();
}

void TBaseListTreeView::ProcessListMessage(const IBaseMessagePtr& iMessage) {
    if (!fList || iMessage->GetMessageType() != fListChangeMessage)
        return;
    BeginSync();
    try {
        TUpdateObject::TReadLocker lock(*fList);
        const int state = fList->GetUpdateState();
        // Several messages may wait for changes that one sync already covers. With state 7 stored
        // and the list at 10, the first message syncs and stores 10, and the next ones find 10 and
        // do nothing.
        if (state != fUpdateState) {
            fUpdateState = state;
            SyncWithList();
        }
    } catch (...) {
        EndSync();
        throw;
    }
    EndSync();
}

void TBaseListTreeView::SyncWithList() {
    SyncTreeWithList(*fModel, *selectionModel(), *this, fModel->Root(), fList);
}

// Calls may nest; only the outermost one turns painting off, and its EndSync turns it on again.
void TBaseListTreeView::BeginSync() {
    if (fSyncDepth++ == 0)
        setUpdatesEnabled(false);
}

void TBaseListTreeView::EndSync() {
    // Sorts only at the outermost level and before painting resumes, so the rows are not seen
    // unsorted. It is left out when KeepsRowsInOrder says the rows are already kept in order.
    if (fSyncDepth == 1 && IsSorted() && !KeepsRowsInOrder())
        fModel->SortByColumn(fSortColumn, fSortOrder);
    if (--fSyncDepth == 0)
        setUpdatesEnabled(true);
}

IInterfacePtr TBaseListTreeView::GetListItemOfNode(const TListTreeNode* iNode) {
    return iNode ? iNode->Item : nullptr;
}

void TBaseListTreeView::InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                                             const IInterfacePtr& iMetadata) {
    iNode->Kind = cListItemNodeKind;
    iNode->Item = iItem;
    iNode->Metadata = iMetadata;
    fModel->NodeChanged(iNode);
}

void TBaseListTreeView::SetMetadata(TListTreeNode* iNode, const IInterfacePtr& iMetadata) {
    // Unchanged metadata causes no update of the node.
    if (iNode->Metadata == iMetadata)
        return;
    iNode->Metadata = iMetadata;
    fModel->NodeChanged(iNode);
}

bool TBaseListTreeView::IsSorted() {
    return fAutoSort && fSortColumn >= 0;
}

QString TBaseListTreeView::GetNodeText(const TListTreeNode&, int) {
    return {};
}

int TBaseListTreeView::GetNodeHeight(const TListTreeNode&) {
    return 0;
}

// A click on a new column sorts ascending; a further click on the same column turns the order
// round.
void TBaseListTreeView::HeaderClicked(int iColumn) {
    if (iColumn != fSortColumn)
        SetSort(iColumn, Qt::AscendingOrder);
    else
        SetSort(iColumn, fSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Sorts at once whatever fAutoSort says; that flag only decides whether EndSync sorts again after
// a sync.
void TBaseListTreeView::SetSort(int iColumn, Qt::SortOrder iOrder) {
    fSortColumn = iColumn;
    fSortOrder = iOrder;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(fSortColumn, fSortOrder);
    fModel->SortByColumn(fSortColumn, fSortOrder);
}

void TBaseListTreeView::CreateDefaultPopupMenu() {
    fPopupMenu = new QMenu(this);
    connect(fPopupMenu, &QMenu::aboutToShow, this, [this] { UpdatePopupMenu(); });
    fMIDelete = fPopupMenu->addAction(Translate("Delete"));
    fMIDelete->setShortcut(QKeySequence::Delete);
    fMIDelete->setShortcutContext(Qt::WidgetShortcut);
    connect(fMIDelete, &QAction::triggered, this, [this] { DeleteClicked(); });
    // The action is added to the view as well, because a widget shortcut works only on a widget
    // that owns the action; in the menu alone, Delete would do nothing while the menu is closed.
    addAction(fMIDelete);
}

void TBaseListTreeView::UpdatePopupMenu() {
    fMIDelete->setVisible(!fReadOnly);
    fMIDelete->setEnabled(selectionModel()->hasSelection());
}

void TBaseListTreeView::contextMenuEvent(QContextMenuEvent* iEvent) {
    fPopupMenu->popup(iEvent->globalPos());
}

void TBaseListTreeView::DeleteClicked() {
    // The shortcut reaches here without the menu being opened.
    UpdatePopupMenu();
    if (!fMIDelete->isVisible() || !fMIDelete->isEnabled())
        return;
    if (fDeleteConfirmation && !ConfirmDlg(Translate("Remove selected items?"), false))
        return;
    DeleteSelected();
}

// Copies the selected item nodes with their metadata into a new list of the same kind; without a
// selection the result is empty. Having no list at all is an error and throws.
IBaseListPtr TBaseListTreeView::GetSelection() {
    if (!fList)
        throw Exception(QStringLiteral("GetSelection: List is nil"));
    IBaseListPtr result = fList->CreateEmpty();
    ForEachTreeNode(fModel->Root(), [&](TListTreeNode* iNode) {
        if (IsItemNode(iNode) && selectionModel()->isSelected(fModel->IndexOf(iNode)))
            result->AddWithMetadata(iNode->Item, iNode->Metadata);
    });
    return result;
}

IBaseListPtr TBaseListTreeView::DeleteSelected() {
    if (!fList)
        throw Exception(QStringLiteral("GetSelection: List is nil"));
    IBaseListPtr result = fList->CreateEmpty();
    DeleteNodeItems(
        SelectedItemNodes(*fModel, *selectionModel(), *this),
        [this](TListTreeNode* iNode) { return GetParentList(iNode); }, *result);
    return result;
}

IBaseListPtr TBaseListTreeView::GetParentList(TListTreeNode*) {
    return fList;
}

TListTreeNode* TBaseListTreeView::FocusedNode() const {
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? fModel->NodeOf(current) : nullptr;
}

IInterfacePtr TBaseListTreeView::FocusedListItem() {
    return GetListItemOfNode(FocusedNode());
}

// Looks only at the nodes directly under the root and compares by identity, so an equal but
// separate object is not found. Returns null when there is no match.
TListTreeNode* TBaseListTreeView::GetNodeOfListItem(const IInterfacePtr& iItem) const {
    for (const auto& child : fModel->Root()->Children)
        if (child->Kind == cListItemNodeKind && child->Item.get() == iItem.get())
            return child.get();
    return nullptr;
}

// A missing node, or one whose item is not in the list, stands for the end. For a node at index 2,
// dmBelow gives 3 and the other modes give 2; with no node and 5 entries, dmAbove gives 5. Returns
// false only without a list, and oIndex is then left unset.
bool TBaseListTreeView::GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode, IBaseListPtr& oList,
                                          int& oIndex, TListTreeNode*& oNodeOfList) {
    oList = fList;
    oNodeOfList = nullptr;
    if (!fList)
        return false;
    oIndex = iNode ? fList->IndexOf(GetListItemOfNode(iNode)) : -1;
    if (oIndex < 0)
        oIndex = fList->GetCount();
    if (iMode == TDropMode::dmBelow)
        ++oIndex;
    return true;
}

// Inserts in front of the focused row, or at the end when no row has the focus.
bool TBaseListTreeView::GetCurrentInsertionPoint(IBaseListPtr& oList, int& oIndex,
                                                 TListTreeNode*& oNodeOfList) {
    return GetInsertionPoint(FocusedNode(), TDropMode::dmAbove, oList, oIndex, oNodeOfList);
}

TDropMode TBaseListTreeView::CurrentDropMode() const {
    switch (dropIndicatorPosition()) {
    case QAbstractItemView::AboveItem:
        return TDropMode::dmAbove;
    case QAbstractItemView::BelowItem:
        return TDropMode::dmBelow;
    case QAbstractItemView::OnItem:
        return TDropMode::dmOnNode;
    // Covers a drop on the empty part of the view, where there is no row to refer to.
    default:
        return TDropMode::dmNowhere;
    }
}
