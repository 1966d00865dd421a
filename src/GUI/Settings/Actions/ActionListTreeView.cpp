/*
 * Shows a list's actions as editable rows in a single column. The base tree asks GetNodeText for
 * what to display, and the model's edit handler passes typed text to NodeEdited, which writes it
 * to the action as its title. Both reach the action by casting the node's item and do nothing for
 * an item that is not an action.
 */
#include "GUI/Settings/Actions/ActionListTreeView.h"

#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Routines/Translation.h"

#include <QHeaderView>

namespace {

IActionPtr ActionOf(const TListTreeNode& iNode) {
    return std::dynamic_pointer_cast<IAction>(iNode.Item);
}

} // namespace

TActionListTreeView::TActionListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)) {
    GetTreeModel().SetColumns({Translate("Action")});
    GetTreeModel().SetEditHandler(
        [this](TListTreeNode& iNode, int /*iColumn*/, const QString& iText) { NodeEdited(iNode, iText); });
    setColumnWidth(0, 120);
    header()->setStretchLastSection(true);
    header()->setSectionsClickable(false);
    header()->setVisible(false);
    SetAutoSort(false);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void TActionListTreeView::AssignList(const IBaseListPtr& iValue) {
    TPersistentListTreeView::AssignList(iValue);
    // Typed view of the list the base has just taken over; null when the value is null or is not
    // an action list.
    fActionList = std::dynamic_pointer_cast<IActionList>(iValue);
}

QString TActionListTreeView::GetNodeText(const TListTreeNode& iNode, int /*iColumn*/) {
    const IActionPtr action = ActionOf(iNode);
    if (!action)
        return {};
    const QString title = action->GetTitle();
    return title.isEmpty() ? action->GetCaption() : title;
}

void TActionListTreeView::NodeEdited(TListTreeNode& iNode, const QString& iText) {
    const IActionPtr action = ActionOf(iNode);
    if (!action)
        return;
    // The caption shown for an untitled action is no title of its own: left as it was, the
    // action stays untitled.
    const QString title = action->GetTitle();
    // The caption counts as "unchanged" just for an untitled action. One titled "Intro" with the
    // caption "Play" does get the title "Play" when that is typed.
    if (title.isEmpty() && iText == action->GetCaption())
        return;
    action->SetTitle(iText);
}
