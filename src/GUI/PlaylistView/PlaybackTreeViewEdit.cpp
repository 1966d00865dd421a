/*
 * Turns clipboard, delete and drag-and-drop actions on the tree into changes of the playlists
 * behind its rows. Pasting, moving and dropping first have GetInsertionPoint translate a row and a
 * drop mode into a list and an index, and stop without a change when it returns false. Items
 * dragged within the view are taken out and put back in, while items from elsewhere arrive as a
 * clone. The drag events share DropTargetAt and CanDropOn, so the feedback during a drag and the
 * final drop follow the same rules.
 */
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/Forms/Clipboard.h"
#include "Playlist/Model/PlaylistRoutines.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>

namespace {

// Inserts the list's items with their metadata at iIndex, at the end for an index past it.
void InsertWithMetadata(const IBaseListPtr& iTarget, int iIndex, const IBaseListPtr& iItems) {
    // A negative index also means the end. With three items, -1 and 3 both append, while 0 to 2
    // insert in front of the item at that index.
    if (iIndex < 0 || iIndex >= iTarget->GetCount())
        iTarget->Append(iItems, true);
    else
        iTarget->InsertList(iIndex, iItems, true);
}

// Changes the metadata of the list passed in, so callers hand over a list of their own, either the
// removed items or a clone, before it is inserted.
void MakeUnplayed(const IPlaylistPtr& iItems) {
    for (int i = 0; i < iItems->GetCount(); ++i)
        iItems->GetMetadata(i)->SetState(TPlaylistItemState::pisNormal);
}

} // namespace

// Finds the list and index at which new items go for a row and a drop mode. When it returns false,
// oList is null and oIndex must not be used.
bool TPlaybackTreeView::GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode, IBaseListPtr& oList,
                                          int& oIndex) {
    oList = nullptr;
    oIndex = -1;
    if (!fPlaybackControl)
        return false;
    // No row, or the root, means the free area of the view: the items go to the end of the main
    // playlist.
    if (!iNode || iNode == fModel->Root()) {
        oList = fPlaylist;
        oIndex = fPlaylist->GetCount();
        return true;
    }
    const TPlaylistNodeData* data = NodeData(iNode);
    if (iNode->Kind == cRegionNodeKind) {
        // The place above a region row is refused. On the row and below it both lead to the end of
        // that region's content.
        if (iMode == TDropMode::dmAbove)
            return false;
        const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(data->Item);
        if (!regions)
            return false;
        // ExtData holds which region of the container this row stands for.
        oList = regions->GetContent(std::uint8_t(data->ExtData));
        oIndex = oList->GetCount();
        return true;
    }
    if (iNode->Kind == cUnderrunNodeKind) {
        // The row borrows the item it belongs to, so new items go in front of that item, whatever
        // the mode. If the main playlist does not hold the item, they go to the end.
        oList = fPlaylist;
        oIndex = fPlaylist->IndexOf(data->Item);
        if (oIndex < 0)
            oIndex = fPlaylist->GetCount();
        return true;
    }
    if (!IsItemNode(iNode))
        return false;
    if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(data->Item)) {
        // Without plgoExpandContainers, a drop on a container is treated like one on any other
        // item and lands in front of it.
        if (iMode == TDropMode::dmOnNode && fOptions.Contains(TPlaylistGUIOption::plgoExpandContainers)) {
            oList = container->GetPlaylist();
            oIndex = oList ? oList->GetCount() : -1;
            return oList != nullptr;
        }
        // Below an expanded container the gap on screen lies above its first child, so the items
        // become the first ones inside it and do not follow the container.
        if (iMode == TDropMode::dmBelow && isExpanded(fModel->IndexOf(iNode)) && !iNode->Children.empty()) {
            oList = container->GetPlaylist();
            oIndex = 0;
            return oList != nullptr;
        }
    }
    try {
        oList = GetParentList(iNode);
    } catch (const Exception&) {
        // A row under a row that holds no list: nowhere to go.
        oList = nullptr;
    }
    if (!oList)
        return false;
    // For an item at index 2, dmAbove and dmOnNode give 2 and dmBelow gives 3.
    oIndex = oList->IndexOf(iNode->Item);
    if (oIndex < 0)
        oIndex = oList->GetCount();
    else if (iMode == TDropMode::dmBelow)
        ++oIndex;
    return true;
}

// Uses dmAbove, so pasted items go in front of the focused row. With no valid current index they
// go to the end of the main playlist, and on a region row the call returns false.
bool TPlaybackTreeView::GetCurrentInsertionPoint(IBaseListPtr& oList, int& oIndex) {
    TListTreeNode* focused = currentIndex().isValid() ? fModel->NodeOf(currentIndex()) : nullptr;
    return GetInsertionPoint(focused, TDropMode::dmAbove, oList, oIndex);
}

// Looks up the parent list for each row, so one selection may span the main playlist and the
// contents of containers. The removed items come back in a temporary playlist, which cutting and
// moving go on to use.
IPlaylistPtr TPlaybackTreeView::DeleteSelectedItems() {
    auto result = CreateObject<TTemporaryPlaylist>(fInstance);
    // The rows go when the list announces the change.
    DeleteNodeItems(
        SelectedItemNodes(*fModel, *selectionModel(), *this),
        [this](TListTreeNode* iNode) { return GetParentList(iNode); }, *result);
    return result;
}

std::vector<IPlaylistItemPtr> TPlaybackTreeView::SelectedItems() {
    std::vector<IPlaylistItemPtr> result;
    for (TListTreeNode* node : SelectedItemNodes(*fModel, *selectionModel(), *this))
        result.push_back(NodeData(node)->Item);
    return result;
}

bool TPlaybackTreeView::HasDragData(const TInterfaceID& iType) {
    return iType == InterfaceID<IPlaylist>();
}

// Throws for a type that HasDragData refuses, so CanDropOn asks there before dropEvent fetches the
// data.
IInterfacePtr TPlaybackTreeView::GetDragData(const TInterfaceID& iType) {
    if (!HasDragData(iType))
        throw Exception(QStringLiteral("Invalid data type"));
    return GetSelection();
}

// Tells how many levels above the first selected row iParentList is found, or -1 if it is not
// among the parents or nothing is selected. For an item in a region of a top-level container, the
// region's content gives 0 and the main playlist gives 1.
int TPlaybackTreeView::GetDragDataLevel(const IBaseListPtr& iParentList) {
    const std::vector<TListTreeNode*> selected = SelectedItemNodes(*fModel, *selectionModel(), *this);
    if (selected.empty() || !iParentList)
        return -1;
    TListTreeNode* first = selected.front();
    int level = 0;
    for (TListTreeNode* node = first; node && node != fModel->Root(); node = node->Parent) {
        // A region row is a grouping inside its container, not a level of its own.
        if (node->Kind == cRegionNodeKind)
            continue;
        if (GetParentList(node) == iParentList)
            return level;
        ++level;
    }
    return -1;
}

void TPlaybackTreeView::CopySelection() {
    CopyPlaylistToClipboard(GetSelection());
}

void TPlaybackTreeView::CutSelection() {
    // Items the playlist keeps (on air) are not cut: only those that went are copied.
    CopyPlaylistToClipboard(DeleteSelectedItems());
}

void TPlaybackTreeView::Paste() {
    IBaseListPtr target;
    int index = -1;
    if (!GetCurrentInsertionPoint(target, index))
        return;
    const TClipboardFormat format = ClipboardRegisterFormat(cPlaylistClipboardFormatName);
    // The clipboard is read into a separate empty playlist, so the target is touched only by the
    // one insertion at the end, after loading has succeeded.
    const auto pasted = std::dynamic_pointer_cast<IPlaylist>(fPlaylist->CreateEmpty());
    // The playlist format takes precedence over a file list when the clipboard offers both.
    if (ClipboardHasFormat(format))
        pasted->LoadFromXML(ClipboardGetXMLDocument(format)->GetDocumentElement());
    else if (ClipboardHasFileList())
        pasted->InsertFiles(0, ClipboardGetFileList(), TFileImportTasks::All());
    else
        return;
    InsertWithMetadata(target, index, pasted);
}

void TPlaybackTreeView::MoveSelection(TListTreeNode* iTarget, TDropMode iMode) {
    IBaseListPtr target;
    int index = -1;
    if (!GetInsertionPoint(iTarget, iMode, target, index))
        return;
    // Stays in scope through the removal, the second lookup and the insertion, because newIndex is
    // right only as long as the list does not change in between.
    TUpdateObject::TUpdateLocker lock(*target);
    const int count = target->GetCount();
    // Removing the selection shifts the indexes, so the place is remembered by its two neighbours.
    // Moving A below C in A B C D gives index 3 with D as neighbour; after the removal D is at 2,
    // and the result is B C A D.
    const IInterfacePtr at = index >= 0 && index < count ? target->GetListItem(index) : nullptr;
    const IInterfacePtr before = index > 0 && index <= count ? target->GetListItem(index - 1) : nullptr;
    const IPlaylistPtr moved = DeleteSelectedItems();
    int newIndex = at ? target->IndexOf(at) : -1;
    // The item at the drop point may itself have been moved. Dropping C below B in A B C D
    // remembers C and B; C is gone, so B at 1 gives index 2 and the order stays the same. If both
    // neighbours are gone, the end is used.
    if (newIndex < 0 && before) {
        newIndex = target->IndexOf(before);
        if (newIndex >= 0)
            ++newIndex;
    }
    if (newIndex < 0)
        newIndex = target->GetCount();
    // Only items landing in the main playlist at or after the next index, or at its end, are
    // reset. Those put further up keep their state.
    if (fOptions.Contains(TPlaylistGUIOption::plgoAutoRecycle) && target == fPlaylist &&
        (newIndex >= fPlaylist->GetNextIndex() || newIndex >= target->GetCount()))
        MakeUnplayed(moved);
    InsertWithMetadata(target, newIndex, moved);
}

void TPlaybackTreeView::DropList(TListTreeNode* iTarget, TDropMode iMode, const IPlaylistPtr& iItems,
                                 bool iWrap) {
    IBaseListPtr target;
    int index = -1;
    if (!iItems || !GetInsertionPoint(iTarget, iMode, target, index))
        return;
    // The source keeps its own list, and MakeUnplayed may change metadata, so the work is done on
    // a clone.
    const auto copy = std::dynamic_pointer_cast<IPlaylist>(iItems->Clone());
    TUpdateObject::TUpdateLocker lock(*target);
    // A wrapped list goes in as a single container and returns before the state reset below, so
    // the items inside keep their states.
    if (iWrap) {
        const IPlaylistItemPtr container = WrapPlaylistInContainer(fInstance, copy, true);
        if (index < 0 || index >= target->GetCount())
            target->Add(container);
        else
            target->Insert(index, container);
        return;
    }
    if (fOptions.Contains(TPlaylistGUIOption::plgoAutoRecycle) && target == fPlaylist &&
        index >= fPlaylist->GetNextIndex())
        MakeUnplayed(copy);
    InsertWithMetadata(target, index, copy);
}

// Walks from the target up to the root, so a container that is being dragged cannot be dropped
// into its own content. A null target passes, as does a source without IPersistentListDragSource,
// including the null source of a drag from another program.
bool TPlaybackTreeView::CanDropOn(QObject* iSource, TListTreeNode* iTarget) {
    if (iSource == this || iSource == viewport()) {
        // Never into the dragged items themselves.
        for (TListTreeNode* node = iTarget; node && node != fModel->Root(); node = node->Parent)
            if (selectionModel()->isSelected(fModel->IndexOf(node)))
                return false;
        return true;
    }
    if (auto* source = dynamic_cast<IPersistentListDragSource*>(iSource))
        return source->HasDragData(InterfaceID<IPlaylist>());
    return true;
}

TDropMode TPlaybackTreeView::DropModeOf(const QModelIndex& iIndex, const QPoint& iPoint) const {
    if (!iIndex.isValid())
        return TDropMode::dmNowhere;
    const QRect rect = visualRect(iIndex);
    // A quarter of the row at each edge, but at least 2 pixels, counts as above or below. For a
    // row 20 high with its top at 100 the margin is 5 and bottom() is 119, so y up to 104 is
    // above, 105 to 113 is on the row, and 114 onwards is below.
    const int margin = std::max(2, rect.height() / 4);
    if (iPoint.y() < rect.top() + margin)
        return TDropMode::dmAbove;
    if (iPoint.y() >= rect.bottom() - margin)
        return TDropMode::dmBelow;
    return TDropMode::dmOnNode;
}

TListTreeNode* TPlaybackTreeView::DropTargetAt(const QPoint& iPoint, TDropMode& oMode) {
    const QModelIndex index = indexAt(iPoint);
    oMode = DropModeOf(index, iPoint);
    return index.isValid() ? fModel->NodeOf(index) : nullptr;
}

void TPlaybackTreeView::startDrag(Qt::DropActions) {
    // Underrun and region rows stay where they are.
    if (!IsItemNode(fModel->NodeOf(currentIndex())))
        return;
    const IPlaylistPtr selection = GetSelection();
    if (selection->GetCount() == 0)
        return;
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the MIME data, hence the release().
    drag->setMimeData(CreatePlaylistMimeData(selection).release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void TPlaybackTreeView::dragEnterEvent(QDragEnterEvent* iEvent) {
    // The base starts the drag state that shows the drop indicator; what is taken is decided here.
    QTreeView::dragEnterEvent(iEvent);
    const QMimeData* data = iEvent->mimeData();
    // Drags from within the program are let in here whatever they carry; CanDropOn judges them on
    // each move.
    const bool offered =
        iEvent->source() ||
        (data && (data->hasFormat(ClipboardRegisterFormat(cPlaylistClipboardFormatName)) || data->hasUrls()));
    if (offered)
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

void TPlaybackTreeView::dragMoveEvent(QDragMoveEvent* iEvent) {
    // The base class also accepts or ignores the event, so it has to run first and the decision
    // below overrides it.
    QTreeView::dragMoveEvent(iEvent);
    TDropMode mode = TDropMode::dmNowhere;
    TListTreeNode* target = DropTargetAt(iEvent->position().toPoint(), mode);
    if (CanDropOn(iEvent->source(), target))
        iEvent->accept();
    else
        iEvent->ignore();
}

void TPlaybackTreeView::dropEvent(QDropEvent* iEvent) {
    TDropMode mode = TDropMode::dmNowhere;
    TListTreeNode* target = DropTargetAt(iEvent->position().toPoint(), mode);
    QObject* source = iEvent->source();
    // The source never deletes what it dragged: a move here is the view's own.
    iEvent->setDropAction(Qt::IgnoreAction);
    iEvent->accept();
    if (!CanDropOn(source, target))
        return;
    // Shift takes effect only for items from elsewhere; a move within the view is never wrapped.
    const bool wrap = iEvent->modifiers().testFlag(Qt::ShiftModifier);
    // Qt does not support exceptions leaving an event handler, so a failed drop ends here as a log
    // entry.
    try {
        if (source == this || source == viewport()) {
            MoveSelection(target, mode);
        } else if (auto* dragSource = dynamic_cast<IPersistentListDragSource*>(source)) {
            DropList(target, mode,
                     std::dynamic_pointer_cast<IPlaylist>(dragSource->GetDragData(InterfaceID<IPlaylist>())),
                     wrap);
        } else if (const QMimeData* data = iEvent->mimeData()) {
            const auto dropped = std::dynamic_pointer_cast<IPlaylist>(fPlaylist->CreateEmpty());
            AddMimeDataToPlaylist(*data, dropped);
            DropList(target, mode, dropped, wrap);
        }
    } catch (const std::exception& e) {
        if (const ILoggerPtr logger = fInstance->GetLogger())
            logger->SystemLog(TLogCategory::lcError,
                              QStringLiteral("Drop refused: %1").arg(ExceptionMessage(e)));
    }
}
