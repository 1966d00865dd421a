/*
 * Carries rows out of and into the view as XML on the clipboard, and by drag as a live list that
 * the drop requests from its source. AssignList sets the persistent form of the list and its
 * clipboard format, which the commands and drags then consult. dropEvent finds the row under the
 * mouse and calls DropOn, which moves the view's own rows, copies those of another list view or
 * passes the drag to OnDragDrop. Commands and drops run inside Guarded, so their failures end in a
 * message box.
 */
#include "GUI/Controls/PersistentListTreeView.h"

#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

TPersistentListTreeView::TPersistentListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TObservableListTreeView(iOwner, std::move(iInstance)) {
    AddClipboardCommands();
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
}

// Both fields follow each new list: one that is not persistent leaves a null pointer and an empty
// format, which turns off dragging out and the view's own clipboard format.
void TPersistentListTreeView::AssignList(const IBaseListPtr& iValue) {
    TObservableListTreeView::AssignList(iValue);
    fPersistentList = std::dynamic_pointer_cast<IPersistentList>(iValue);
    const QString name = fPersistentList ? fPersistentList->GetClipboardFormatName() : QString();
    fClipboardFormat = name.isEmpty() ? TClipboardFormat() : ClipboardRegisterFormat(name);
}

void TPersistentListTreeView::AddClipboardCommands() {
    // Above the view's own commands.
    QMenu* menu = GetDefaultPopupMenu();
    // Each command goes in before this same action, so they keep the order Copy, Cut, Paste. With
    // an empty menu it is null and Qt appends instead.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    const auto add = [&](const char* iCaption, const QKeySequence& iKeys, auto iCommand) {
        auto* action = new QAction(Translate(iCaption), this);
        action->setShortcut(iKeys);
        // The keys act while the view has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, iCommand);
        menu->insertAction(first, action);
        // A widget shortcut fires for the widgets that hold the action, so the view needs it as
        // well as the menu.
        addAction(action);
        return action;
    };
    fMICopy = add("Copy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copy(); });
    fMICut = add("Cut", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Cut(); });
    fMIPaste = add("Paste", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
    menu->insertSeparator(first);
}

void TPersistentListTreeView::UpdatePopupMenu() {
    TObservableListTreeView::UpdatePopupMenu();
    const bool selected = !selectionModel()->selectedRows().isEmpty();
    const bool format = !fClipboardFormat.isEmpty();
    fMICopy->setEnabled(selected && format);
    fMICut->setVisible(!fReadOnly);
    fMICut->setEnabled(selected && format);
    fMIPaste->setVisible(!fReadOnly);
    fMIPaste->setEnabled(!fReadOnly && format && ClipboardHasFormat(fClipboardFormat));
}

// The commands run from Qt signals and events, through which no exception may pass. What is
// neither an Exception nor a std::exception is not caught here.
template <class F>
void TPersistentListTreeView::Guarded(F&& iCommand) {
    try {
        iCommand();
    } catch (const Exception& e) {
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    } catch (const std::exception& e) {
        MessageDlgEx(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                     {Translate("OK")});
    }
}

// Expects a clipboard that the caller has emptied and closes afterwards. A list without a format
// name still goes out as plain text.
void TPersistentListTreeView::WriteClipboardList(TClipboardWriter& ioClipboard,
                                                 const IPersistentListPtr& iList) {
    const QString xml = iList->GetXML(true);
    if (!fClipboardFormat.isEmpty())
        ioClipboard.SetUnicodeText(fClipboardFormat, xml);
    ioClipboard.SetUnicodeText(cfUnicodeText, xml);
}

// Needs a bound list, since the new one is created from it. When the format is absent the result
// is an empty list, not null.
IPersistentListPtr TPersistentListTreeView::ReadClipboardList() {
    auto list = std::dynamic_pointer_cast<IPersistentList>(fList->CreateEmpty());
    if (!list)
        throw EIntfCastError();
    if (!fClipboardFormat.isEmpty() && ClipboardHasFormat(fClipboardFormat))
        list->LoadFromXML(ClipboardGetXMLDocument(fClipboardFormat)->GetDocumentElement());
    return list;
}

void TPersistentListTreeView::Copy() {
    Guarded([this] {
        const auto selection = std::dynamic_pointer_cast<IPersistentList>(GetSelection());
        // Tested before the clipboard is touched, so copying nothing leaves its former contents in
        // place.
        if (!selection || selection->GetCount() == 0)
            return;
        TClipboardWriter clipboard;
        clipboard.Empty();
        WriteClipboardList(clipboard, selection);
        clipboard.Close();
    });
}

void TPersistentListTreeView::Cut() {
    Guarded([this] {
        // Tested here as well as in UpdatePopupMenu, because Cut is public and can be called
        // without the menu.
        if (fReadOnly)
            return;
        const auto selection = std::dynamic_pointer_cast<IPersistentList>(GetSelection());
        if (!selection || selection->GetCount() == 0)
            return;
        TClipboardWriter clipboard;
        clipboard.Empty();
        WriteClipboardList(clipboard, selection);
        clipboard.Close();
        // Only what reached the clipboard leaves the list.
        DeleteSelected();
    });
}

void TPersistentListTreeView::Paste() {
    Guarded([this] {
        if (fReadOnly || !fList)
            return;
        // Read before an insertion point is sought, so XML that fails to load leaves the list
        // unchanged.
        const IPersistentListPtr items = ReadClipboardList();
        IBaseListPtr target;
        int index = 0;
        TListTreeNode* nodeOfList = nullptr;
        if (!GetCurrentInsertionPoint(target, index, nodeOfList) || !target)
            return;
        // The index is capped at the count: 7 in a list of 5 items appends at 5.
        target->InsertList(std::min(index, target->GetCount()), items, true);
        ItemsInserted();
    });
}

// Answers for the kind of the bound list alone; whether any row is selected plays no part.
bool TPersistentListTreeView::HasDragData(const TInterfaceID& iType) {
    return fList && iType.IsImplementedBy(fList.get());
}

IInterfacePtr TPersistentListTreeView::GetDragData(const TInterfaceID& iType) {
    if (!HasDragData(iType))
        throw Exception(QStringLiteral("Invalid drag data requested"));
    return std::dynamic_pointer_cast<IPersistentList>(GetSelection());
}

// Climbs from the first selected node towards the root, adding one for each step until a node's
// parent list is iParent. A row directly in iParent gives 0, and a row whose parent node lies in
// iParent gives 1. A null iParent matches nothing, because a node without a parent list is passed
// over.
int TPersistentListTreeView::GetDragDataLevel(const IPersistentListPtr& iParent) {
    const std::vector<TListTreeNode*> selected = SelectedItemNodes(GetTreeModel(), *selectionModel(), *this);
    if (selected.empty())
        return -1;
    int level = 0;
    for (TListTreeNode* node = selected.front(); node && node != GetTreeModel().Root(); node = node->Parent) {
        const IBaseListPtr parent = GetParentList(node);
        if (parent && parent.get() == static_cast<IBaseList*>(iParent.get()))
            return level;
        ++level;
    }
    return -1;
}

// Inserts a clone, so the source view keeps its own items. The index is clamped to the list: -1
// becomes 0, and one past the end appends.
void TPersistentListTreeView::InsertListItems(const IPersistentListPtr& iTarget, int iIndex,
                                              Qt::KeyboardModifiers /*iShift*/,
                                              const IPersistentListPtr& iItems) {
    const auto copy = std::dynamic_pointer_cast<IBaseList>(iItems->Clone());
    if (!copy)
        throw EIntfCastError();
    iTarget->InsertList(std::clamp(iIndex, 0, iTarget->GetCount()), copy, true);
}

bool TPersistentListTreeView::CanStartDrag() {
    return selectionModel()->hasSelection();
}

// Decides by the drag's origin: own rows by position, rows of another list view by the kind of
// list they offer, and the rest by OnDragOver, where an unset handler refuses. For own rows a null
// target, below the last row, is allowed because the climb finds no selected ancestor.
bool TPersistentListTreeView::CanDropOn(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode) {
    if (fReadOnly)
        return false;
    if (IsOwnDrag(iSource)) {
        // Nothing lands on or inside the dragged rows.
        for (TListTreeNode* node = iTarget; node && node != GetTreeModel().Root(); node = node->Parent)
            if (selectionModel()->isSelected(GetTreeModel().IndexOf(node)))
                return false;
        return true;
    }
    if (auto* source = dynamic_cast<IPersistentListDragSource*>(iSource))
        return fPersistentList && source->HasDragData(fPersistentList->GetGUID());
    return OnDragOver && OnDragOver(iSource, iTarget, iMode);
}

void TPersistentListTreeView::DropOn(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget,
                                     TDropMode iMode, Qt::KeyboardModifiers iShift) {
    if (fReadOnly || !fList)
        return;
    auto* source = dynamic_cast<IPersistentListDragSource*>(iSource);
    // Drags from outside the list views end here, in the handler or, if none is set, without
    // effect. Past this point the drag is the view's own or source is not null.
    if (!IsOwnDrag(iSource) && !source) {
        if (OnDragDrop)
            OnDragDrop(iSource, iData, iTarget, iMode);
        return;
    }
    // An override of CanDropOn must keep refusing other views' rows while fPersistentList is null,
    // as it is dereferenced below.
    if (!CanDropOn(iSource, iTarget, iMode))
        return;
    if (IsOwnDrag(iSource)) {
        MoveSelection(iTarget, iMode);
        return;
    }
    IBaseListPtr target;
    int index = 0;
    TListTreeNode* nodeOfList = nullptr;
    if (!GetInsertionPoint(iTarget, iMode, target, index, nodeOfList) || !target)
        return;
    const auto targetList = std::dynamic_pointer_cast<IPersistentList>(target);
    const auto items =
        std::dynamic_pointer_cast<IPersistentList>(source->GetDragData(fPersistentList->GetGUID()));
    // GetDragData gives null when the selection is no persistent list; that is raised here, before
    // the target changes.
    if (!targetList || !items)
        throw EIntfCastError();
    InsertListItems(targetList, index, iShift, items);
    ItemsInserted();
}

// Takes the selected items out and puts the same items back at the insertion point, whose index
// shifts when dragged rows stood before it. In A B C D E with B and D dragged to index 4, next is
// E; once they are gone E stands at 2, and inserting there gives A C B D E.
void TPersistentListTreeView::MoveSelection(TListTreeNode* iTarget, TDropMode iMode) {
    IBaseListPtr target;
    int index = 0;
    TListTreeNode* nodeOfList = nullptr;
    if (!GetInsertionPoint(iTarget, iMode, target, index, nodeOfList) || !target)
        return;
    {
        // Held over both the removal and the insertion, and released before ItemsInserted.
        TUpdateObject::TUpdateLocker lock(*target);
        // The neighbours of the insertion point tell where it is once the dragged items are gone.
        const int count = target->GetCount();
        const IInterfacePtr next = index < count ? target->GetListItem(index) : nullptr;
        // Needed when next is itself dragged. With B and D dragged to index 3, next is D and
        // previous is C; C ends up at 1, so the items go in at 2. If next is the last item and is
        // dragged, the place is the end of the list, which Append covers.
        const IInterfacePtr previous =
            index > 0 && index < count - 1 ? target->GetListItem(index - 1) : nullptr;
        const IBaseListPtr moved = DeleteSelected();
        int newIndex = next ? target->IndexOf(next) : -1;
        if (newIndex < 0 && previous) {
            const int previousIndex = target->IndexOf(previous);
            if (previousIndex >= 0)
                newIndex = previousIndex + 1;
        }
        if (newIndex < 0)
            target->Append(moved, true);
        else
            target->InsertList(newIndex, moved, true);
    }
    ItemsInserted();
}

// Splits a row into an upper edge, a middle and a lower edge. A row 20 pixels high at y 100 has a
// margin of 5: 100 to 104 is above, 105 to 113 on the node, and 114 to 119 below, since QRect's
// bottom is 119. The minimum of 2 keeps the edges reachable in very low rows.
TListTreeNode* TPersistentListTreeView::DropTargetAt(const QPoint& iPoint, TDropMode& oMode) const {
    const QModelIndex index = indexAt(iPoint);
    if (!index.isValid()) {
        oMode = TDropMode::dmNowhere;
        return nullptr;
    }
    const QRect rect = visualRect(index);
    const int margin = std::max(2, rect.height() / 4);
    oMode = iPoint.y() < rect.top() + margin       ? TDropMode::dmAbove
            : iPoint.y() >= rect.bottom() - margin ? TDropMode::dmBelow
                                                   : TDropMode::dmOnNode;
    return GetTreeModel().NodeOf(index);
}

// Replaces Qt's own startDrag, which would remove the selected rows after a move. The result of
// exec is ignored here, because MoveSelection does the removing during the drop.
void TPersistentListTreeView::startDrag(Qt::DropActions /*iSupportedActions*/) {
    if (!fPersistentList || !CanStartDrag())
        return;
    const auto selection = std::dynamic_pointer_cast<IPersistentList>(GetSelection());
    if (!selection || selection->GetCount() == 0)
        return;
    auto data = std::make_unique<QMimeData>();
    const QString xml = selection->GetXML(true);
    if (!fClipboardFormat.isEmpty())
        data->setData(fClipboardFormat, xml.toUtf8());
    data->setText(xml);
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data; until then the unique_ptr frees it if building the XML
    // raises.
    drag->setMimeData(data.release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void TPersistentListTreeView::dragEnterEvent(QDragEnterEvent* iEvent) {
    // The base starts the drag state that shows the drop mark; what is taken is decided here.
    QTreeView::dragEnterEvent(iEvent);
    // Qt sends no move events after a refused enter, so even a drag that dragMoveEvent will turn
    // down has to be accepted here.
    iEvent->acceptProposedAction();
}

void TPersistentListTreeView::dragMoveEvent(QDragMoveEvent* iEvent) {
    QTreeView::dragMoveEvent(iEvent);
    TDropMode mode = TDropMode::dmNowhere;
    TListTreeNode* target = DropTargetAt(iEvent->position().toPoint(), mode);
    // Set after the base call, so this answer replaces whatever the base decided about the event.
    if (!CanDropOn(iEvent->source(), target, mode)) {
        iEvent->ignore();
        return;
    }
    // Within the view a drag is a move; from elsewhere the keys held decide.
    if (IsOwnDrag(iEvent->source()))
        iEvent->setDropAction(Qt::MoveAction);
    iEvent->accept();
}

void TPersistentListTreeView::dropEvent(QDropEvent* iEvent) {
    TDropMode mode = TDropMode::dmNowhere;
    TListTreeNode* target = DropTargetAt(iEvent->position().toPoint(), mode);
    // The source never removes what it dragged: a move here is the view's own.
    iEvent->setDropAction(Qt::IgnoreAction);
    iEvent->accept();
    // Qt's dropEvent is not called, so the drag state it would end is cleared by hand. This comes
    // before DropOn, which may open a message box.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    Guarded([&] { DropOn(iEvent->source(), iEvent->mimeData(), target, mode, iEvent->modifiers()); });
}
