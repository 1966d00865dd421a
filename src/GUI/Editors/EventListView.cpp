/*
 * Fills the rows of an event list and keeps each row's check box in step with its event. The box
 * state is cached in the row's node data: it is set when the row is initialised, refreshed when
 * the list reports a change, and rewritten after a click has gone into the event. Text and sorting
 * read the event itself. Both must use the same marks for "no time", -1 for the next execution and
 * 0 for the last.
 */
#include "GUI/Editors/EventListView.h"

#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/NaturalCompare.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Actions/EventList.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

// The cached box state of one row. The check provider reads this copy, not the event, so whatever
// changes the event's enabled state has to bring it up to date.
struct TEventNodeData final : TListTreeNodeData {
    Qt::CheckState State = Qt::Unchecked;
};

// Null both for a node without data and for one with data of another type, so callers have to test
// the result.
TEventNodeData* EventData(const TListTreeNode& iNode) {
    return dynamic_cast<TEventNodeData*>(iNode.Data.get());
}

Qt::CheckState StateOf(bool iEnabled) {
    return iEnabled ? Qt::Checked : Qt::Unchecked;
}

// iNone is the value that stands for "no time" in the caller's column; it is compared exactly and
// gives an empty cell.
QString ExecutionText(TDateTime iValue, TDateTime iNone) {
    return iValue == iNone ? QString() : FormatDateTime(QStringLiteral("ddddd, tt"), iValue);
}

// Events without a time (iNone) first, then earlier ones.
int CompareTimes(TDateTime iA, TDateTime iB, TDateTime iNone) {
    // Without a time counts as 0, with one as 1. If only iA has none, the result is 0 - 1 = -1 and
    // iA comes first; if both have none, 0 - 0 makes them equal.
    if (iA == iNone || iB == iNone)
        return (iA == iNone ? 0 : 1) - (iB == iNone ? 0 : 1);
    return iA < iB ? -1 : (iA > iB ? 1 : 0);
}

// An action without a title is shown by its caption, and null entries are skipped: a title "News"
// followed by an untitled action with the caption "Stop" gives "News, Stop".
QString ActionsText(const IEventListItemPtr& iEvent) {
    const IActionListPtr actions = iEvent->GetActions();
    if (!actions)
        return {};
    QStringList titles;
    for (int i = 0; i < actions->GetCount(); ++i)
        if (const IActionPtr action = actions->GetItem(i)) {
            const QString title = action->GetTitle();
            titles << (title.isEmpty() ? action->GetCaption() : title);
        }
    return titles.join(QStringLiteral(", "));
}

} // namespace

TEventListView::TEventListView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)) {
    // The order of the columns fixes the indexes 0 to 3 that GetNodeText and CompareNodes switch
    // on.
    GetTreeModel().SetColumns({Translate("Next Execution"), Translate("Last Execution"),
                               Translate("Description"), Translate("Actions")});
    GetTreeModel().SetCheckProvider([](const TListTreeNode& iNode) -> std::optional<Qt::CheckState> {
        if (const TEventNodeData* data = EventData(iNode))
            return data->State;
        return std::nullopt;
    });
    GetTreeModel().SetCheckHandler(
        [this](TListTreeNode& iNode, Qt::CheckState iState) { CheckClicked(iNode, iState); });
    GetTreeModel().SetCompareProvider([this](const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
        return CompareNodes(iA, iB, iColumn);
    });
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setVisible(true);
    header()->setStretchLastSection(true);
    // The times whole, in the locale's format of the longest day and month; the first column
    // has its check box in front.
    const int timeWidth = fontMetrics().horizontalAdvance(ExecutionText(TDateTime(46022.999988), -1)) + 16;
    // The extra 24 pixels are for the box: if the sample text takes 130 pixels, timeWidth is 146
    // and this column gets 170.
    setColumnWidth(0, timeWidth + 24);
    setColumnWidth(1, timeWidth);
    setColumnWidth(2, 150);
    SetAutoSort(true);
    SetSort(0, Qt::AscendingOrder);
}

IEventListItemPtr TEventListView::EventOfNode(const TListTreeNode* iNode) {
    return iNode ? std::dynamic_pointer_cast<IEventListItem>(iNode->Item) : nullptr;
}

std::vector<IEventListItemPtr> TEventListView::SelectedEvents() {
    std::vector<IEventListItemPtr> events;
    for (TListTreeNode* node : SelectedItemNodes(GetTreeModel(), *selectionModel(), *this))
        if (IEventListItemPtr event = EventOfNode(node))
            events.push_back(std::move(event));
    return events;
}

// The base takes the list first, so code reached from that call still sees the previous
// fEventList. A list that is no IEventList leaves the member null.
void TEventListView::AssignList(const IBaseListPtr& iValue) {
    TPersistentListTreeView::AssignList(iValue);
    fEventList = std::dynamic_pointer_cast<IEventList>(iValue);
}

// The data is attached before the base call, so the base already finds the state in place. An item
// that is no event gets data too, with the box unchecked.
void TEventListView::InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                                          const IInterfacePtr& iMetadata) {
    auto data = std::make_unique<TEventNodeData>();
    if (const auto event = std::dynamic_pointer_cast<IEventListItem>(iItem))
        data->State = StateOf(event->GetEnabled());
    iNode->Data = std::move(data);
    TPersistentListTreeView::InitNodeWithListItem(iNode, iItem, iMetadata);
}

void TEventListView::ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) {
    if (TEventNodeData* data = EventData(*iNode))
        if (const auto event = std::dynamic_pointer_cast<IEventListItem>(iItem))
            data->State = StateOf(event->GetEnabled());
    TPersistentListTreeView::ListItemChanged(iItem, iNode);
}

// An event is either on or off, so a partial state is ignored, as is a click on a row without an
// event.
void TEventListView::CheckClicked(TListTreeNode& iNode, Qt::CheckState iState) {
    TEventNodeData* data = EventData(iNode);
    const IEventListItemPtr event = EventOfNode(&iNode);
    if (!data || !event || iState == Qt::PartiallyChecked)
        return;
    event->SetEnabled(iState == Qt::Checked);
    // Read back instead of copied from iState, so the box shows what the event reports after the
    // call.
    data->State = StateOf(event->GetEnabled());
}

QString TEventListView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const IEventListItemPtr event = EventOfNode(&iNode);
    if (!event)
        return {};
    switch (iColumn) {
    case 0:
        return ExecutionText(event->GetNextExecution(), -1);
    case 1:
        return ExecutionText(event->GetLastExecution(), 0);
    case 2:
        return event->GetDescription();
    case 3:
        return ActionsText(event);
    default:
        return {};
    }
}

// Rows without an event come before those with one. The times are compared as values, since their
// formatted text would not sort by date; the other columns compare the text they show.
int TEventListView::CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
    const IEventListItemPtr a = EventOfNode(&iA);
    const IEventListItemPtr b = EventOfNode(&iB);
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    if (iColumn == 0)
        return CompareTimes(a->GetNextExecution(), b->GetNextExecution(), -1);
    if (iColumn == 1)
        return CompareTimes(a->GetLastExecution(), b->GetLastExecution(), 0);
    return NaturalCompareText(GetNodeText(iA, iColumn), GetNodeText(iB, iColumn), false);
}
