/*
 * Shows configured objects as tree rows with check boxes and lets the user reorder them by
 * dragging. The box state lives in data attached to the row: the model's check provider reads it,
 * and a click goes through the check handler to the object first and only then back into that
 * data. A change reported by the list refreshes the data the same way, so the box follows the
 * object and not the click. A drop runs the base class's handling and then moves the object within
 * fList.
 */
#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"

#include "Classes/Storage/ConfigObject.h"

#include <QHeaderView>

#include <algorithm>

namespace {

// The box state cached on the row; the check provider answers from it without asking the object.
struct TCheckedNodeData final : TListTreeNodeData {
    Qt::CheckState State = Qt::Unchecked;
};

// Null when the row has no data or data of another type. Callers test for this, and the check
// provider then reports no box at all.
TCheckedNodeData* CheckedData(const TListTreeNode& iNode) {
    return dynamic_cast<TCheckedNodeData*>(iNode.Data.get());
}

IConfigObjectPtr ConfigObjectOf(const TListTreeNode& iNode) {
    return std::dynamic_pointer_cast<IConfigObject>(iNode.Item);
}

Qt::CheckState StateOf(bool iEnabled) {
    return iEnabled ? Qt::Checked : Qt::Unchecked;
}

} // namespace

TConfigObjectListTreeView::TConfigObjectListTreeView(QWidget* iOwner, bool iRuntime,
                                                     IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)), fRuntime(iRuntime) {
    GetTreeModel().SetCheckProvider([](const TListTreeNode& iNode) -> std::optional<Qt::CheckState> {
        if (const TCheckedNodeData* data = CheckedData(iNode))
            return data->State;
        return std::nullopt;
    });
    GetTreeModel().SetCheckHandler(
        [this](TListTreeNode& iNode, Qt::CheckState iState) { CheckClicked(iNode, iState); });
    CreateColumns();
}

void TConfigObjectListTreeView::CreateColumns() {
    header()->setVisible(false);
}

QString TConfigObjectListTreeView::GetNodeText(const TListTreeNode& iNode, int /*iColumn*/) {
    const IConfigObjectPtr object = ConfigObjectOf(iNode);
    return object ? object->GetCaption() : QString();
}

void TConfigObjectListTreeView::InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                                                     const IInterfacePtr& iMetadata) {
    // The data is attached before the base class gets the row, so its work there already finds a
    // box state. An item that is no IConfigObject keeps the default, Unchecked.
    auto data = std::make_unique<TCheckedNodeData>();
    if (const auto object = std::dynamic_pointer_cast<IConfigObject>(iItem))
        data->State = StateOf(object->GetEnabled());
    iNode->Data = std::move(data);
    TPersistentListTreeView::InitNodeWithListItem(iNode, iItem, iMetadata);
}

void TConfigObjectListTreeView::CheckClicked(TListTreeNode& iNode, Qt::CheckState iState) {
    TCheckedNodeData* data = CheckedData(iNode);
    const IConfigObjectPtr object = ConfigObjectOf(iNode);
    if (!data || !object)
        return;
    // Qt::PartiallyChecked matches neither branch and leaves both the object and the row as they
    // are.
    if (iState == Qt::Unchecked)
        object->SetEnabled(false);
    else if (iState == Qt::Checked)
        object->SetEnabled(true);
    else
        return;
    // An object that cannot start stays off without reporting a change.
    data->State = StateOf(object->GetEnabled());
}

void TConfigObjectListTreeView::ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) {
    if (TCheckedNodeData* data = CheckedData(*iNode))
        if (const auto object = std::dynamic_pointer_cast<IConfigObject>(iItem))
            data->State = StateOf(object->GetEnabled());
    TPersistentListTreeView::ListItemChanged(iItem, iNode);
}

std::optional<Qt::CheckState> TConfigObjectListTreeView::CheckStateOf(const IInterfacePtr& iObject) const {
    const TListTreeNode* node = GetNodeOfListItem(iObject);
    const TCheckedNodeData* data = node ? CheckedData(*node) : nullptr;
    return data ? std::optional<Qt::CheckState>(data->State) : std::nullopt;
}

// DropOn moves only the first selected row, so a drag needs exactly one.
bool TConfigObjectListTreeView::CanStartDrag() {
    return SelectedItemNodes(GetTreeModel(), *selectionModel(), *this).size() == 1;
}

bool TConfigObjectListTreeView::CanDropOn(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode) {
    return IsOwnDrag(iSource) && TPersistentListTreeView::CanDropOn(iSource, iTarget, iMode);
}

void TConfigObjectListTreeView::DropOn(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget,
                                       TDropMode iMode, Qt::KeyboardModifiers iShift) {
    if (!fList || !CanDropOn(iSource, iTarget, iMode))
        return;
    const std::vector<TListTreeNode*> dragged = SelectedItemNodes(GetTreeModel(), *selectionModel(), *this);
    if (dragged.empty())
        return;
    const IInterfacePtr item = dragged.front()->Item;
    // The rows still show the list as the drop found it.
    const IInterfacePtr targetItem = iTarget ? GetListItemOfNode(iTarget) : nullptr;
    // Stays in scope to the end of the function, so the base class's drop and the Move below fall
    // under one lock.
    TUpdateObject::TUpdateLocker lock(*fList);
    TPersistentListTreeView::DropOn(iSource, iData, iTarget, iMode, iShift);
    // Looked up after the base class's drop, which may have changed the positions. An item that is
    // not in the list is left alone.
    const int from = fList->IndexOf(item);
    if (from < 0)
        return;
    // No target, or one that is not in the list, gives -1 and with it the last position. In a list
    // of four, a target at index 3 with dmBelow gives 4, which std::min cuts to 3, the last valid
    // index.
    const int targetIndex = targetItem ? fList->IndexOf(targetItem) : -1;
    const int to =
        targetIndex < 0 ? fList->GetCount() - 1 : targetIndex + (iMode == TDropMode::dmBelow ? 1 : 0);
    fList->Move(from, std::min(to, fList->GetCount() - 1));
}
