/*
 * Shows the logger's entries as sortable rows with a filter by category. A change message from the
 * list only starts a timer, and the base class handles the latest message when it runs out.
 * SyncWithList brings the rows in line with the log: it removes those whose entry has left and
 * gives new entries to InsertInOrder, which puts them at their sorted places. A row keeps its
 * entry's serial and category, which serve sorting by time, the icon and the filter. The filter
 * hides rows and never removes them.
 */
#include "GUI/SystemLog/SystemLogTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/NaturalCompare.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/PngImageList.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace {

// What a row keeps of its entry, so that sorting ten thousand rows casts nothing.
struct TLogNodeData final : TListTreeNodeData {
    // Not owning: the node's Item holds the shared pointer that keeps the entry alive, so Item and
    // Data must be set for the same entry.
    ILogEntry* Entry = nullptr;
    quint32 Serial = 0;
    TLogCategory Category = TLogCategory::lcUnknown;
};

// The cast is unchecked, so whatever is put into Data on a row of this view has to be a
// TLogNodeData. A row without data gives null.
const TLogNodeData* DataOf(const TListTreeNode& iNode) {
    return static_cast<const TLogNodeData*>(iNode.Data.get());
}

// An item that is no log entry still gets data, with a null entry, serial 0 and lcUnknown. Its
// texts are empty, and it is shown or hidden with the unknown category.
std::unique_ptr<TLogNodeData> MakeNodeData(const IInterfacePtr& iItem) {
    auto data = std::make_unique<TLogNodeData>();
    if (const auto entry = std::dynamic_pointer_cast<ILogEntry>(iItem)) {
        data->Entry = entry.get();
        data->Serial = entry->GetSerial();
        data->Category = entry->GetCategory();
    }
    return data;
}

const TGUIContext::TToolbarImages& CategoryImages() {
    // The keys are listed in member order, so that a category's number can serve as the index of
    // its image.
    return TGUIContext::Get().KeyedImages(QStringLiteral("LogIcons16"), 16, QStringLiteral("logicon_"), [] {
        QStringList keys;
        for (int i = 0; i < EnumCount<TLogCategory>(); ++i)
            keys.append(TEnum<TLogCategory>::ToKey(TLogCategory(i)).toLower());
        return keys;
    }());
}

} // namespace

TSystemLogTreeView::TSystemLogTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TBaseListTreeView(iOwner, std::move(iInstance)) {
    using C = TLogCategory;
    // A category not listed here starts out hidden.
    fFilter = TLogCategories{C::lcInfo, C::lcError, C::lcWarning, C::lcStatus, C::lcUnknown};
    SetReadOnly(true);
    TListTreeModel& model = GetTreeModel();
    model.SetColumns({Translate("Time"), Translate("Message")});
    model.SetImageProvider([](const TListTreeNode& iNode, int iColumn) {
        const TLogNodeData* data = DataOf(iNode);
        const auto& images = CategoryImages();
        // A missing image list, or one with fewer images than there are categories, gives a row
        // without an icon.
        if (iColumn != colTime || !data || !images.Enabled ||
            int(data->Category) >= images.Enabled->GetCount())
            return QIcon();
        return images.Enabled->GetIcon(int(data->Category));
    });
    model.SetCompareProvider([this](const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
        return CompareNodes(iA, iB, iColumn);
    });
    // At least as wide as the date and time of the system's formats, with the category's image:
    // a longer format would otherwise cut the time off.
    const QString widest =
        FormatDateTime(QStringLiteral("ddddd tt"), EncodeDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)));
    // If the sample text is 110 pixels wide, 110 + 16 + 24 = 150 is used; up to 96 pixels the
    // minimum of 136 holds.
    header()->resizeSection(colTime, std::max(136, fontMetrics().horizontalAdvance(widest) + 16 + 24));
    header()->resizeSection(colMessage, 400);
    setIconSize(QSize(16, 16));
    SetAutoSort(true);
    SetSort(colTime, Qt::DescendingOrder);

    fBatchTimer.setSingleShot(true);
    fBatchTimer.setInterval(cBatchInterval);
    connect(&fBatchTimer, &QTimer::timeout, this, [this] {
        // The message is taken out before it is handled, so that a change arriving during the pass
        // is kept as the next pending one and starts the timer again.
        IBaseMessagePtr message = std::move(fPendingMessage);
        fPendingMessage.reset();
        if (message)
            TBaseListTreeView::ProcessListMessage(message);
    });
    CreateCopyMenuItem();
    // Comes last, so that the rows it brings find columns, sort order and filter in place.
    SetList(fInstance->GetLogger()->GetEntries());
}

QIcon TSystemLogTreeView::CategoryIcon(TLogCategory iCategory) {
    const auto& images = CategoryImages();
    if (!images.Enabled || int(iCategory) >= images.Enabled->GetCount())
        return {};
    return images.Enabled->GetIcon(int(iCategory));
}

TSystemLogTreeView::~TSystemLogTreeView() {
    fBatchTimer.stop();
}

void TSystemLogTreeView::ProcessListMessage(const IBaseMessagePtr& iMessage) {
    // Other message types end here and are not passed to the base.
    if (iMessage->GetMessageType() != fListChangeMessage)
        return;
    // A burst of lines becomes one pass: the first change starts the clock, the later ones
    // wait for it.
    fPendingMessage = iMessage;
    // A running timer is not restarted, so a steady stream of changes cannot put the pass off for
    // ever.
    if (!fBatchTimer.isActive())
        fBatchTimer.start();
}

// Rows and entries are matched by object identity through a hash map, so the work grows with their
// number and not with their product. With rows e1, e2, e3 and a log of e2, e3, e4, the row of e1
// goes and e4 is added.
void TSystemLogTreeView::SyncWithList() {
    ++fSyncCount;
    TListTreeModel& model = GetTreeModel();
    TListTreeNode* root = model.Root();
    const auto& rows = root->Children;
    std::unordered_map<const IInterface*, std::size_t> rowOfItem;
    rowOfItem.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        rowOfItem.emplace(rows[row]->Item.get(), row);
    std::vector<bool> stays(rows.size(), false);
    std::vector<IInterfacePtr> added;
    const int count = fList->GetCount();
    for (int index = 0; index < count; ++index) {
        IInterfacePtr item = fList->GetListItem(index);
        const auto found = rowOfItem.find(item.get());
        if (found == rowOfItem.end())
            added.push_back(std::move(item));
        else
            stays[found->second] = true;
    }
    // The entries that left the log stand together at one end of the rows as long as the
    // rows are sorted by time: they go in runs, one removal each.
    for (std::size_t row = stays.size(); row-- > 0;) {
        if (stays[row])
            continue;
        std::size_t first = row;
        while (first > 0 && !stays[first - 1])
            --first;
        // Working from the last row up keeps the marks in step with the rows, as a removal moves
        // only rows already dealt with. With rows 1, 2 and 4 of five to go, row 4 goes alone and
        // then rows 1 and 2 in one call (first 1, count 2).
        model.DeleteChildren(root, int(first), int(row - first + 1));
        row = first;
    }
    // Runs after the removals, because the places it looks up are those among the remaining rows.
    InsertInOrder(added);
}

int TSystemLogTreeView::CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
    if (iColumn == colTime) {
        const quint32 a = DataOf(iA) ? DataOf(iA)->Serial : 0;
        const quint32 b = DataOf(iB) ? DataOf(iB)->Serial : 0;
        // Compared rather than subtracted, since unsigned values wrap: 1 - 4000000000 would give
        // 294967297 and put the smaller serial last.
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return NaturalCompareText(GetNodeText(iA, iColumn), GetNodeText(iB, iColumn), false);
}

void TSystemLogTreeView::InsertInOrder(const std::vector<IInterfacePtr>& iItems) {
    if (iItems.empty())
        return;
    TListTreeModel& model = GetTreeModel();
    TListTreeNode* root = model.Root();
    std::vector<std::unique_ptr<TListTreeNode>> nodes;
    nodes.reserve(iItems.size());
    for (const IInterfacePtr& item : iItems) {
        auto node = std::make_unique<TListTreeNode>();
        node->Kind = cListItemNodeKind;
        node->Item = item;
        // Must be set before the sorting below, which reads serial and entry from it.
        node->Data = MakeNodeData(item);
        nodes.push_back(std::move(node));
    }
    const int column = GetSortColumn();
    const bool sorted = IsSorted() && column < model.columnCount();
    const auto before = [this, column, ascending = GetSortOrder() == Qt::AscendingOrder](
                            const std::unique_ptr<TListTreeNode>& iA,
                            const std::unique_ptr<TListTreeNode>& iB) {
        // Both directions are strict, so equal rows never come before each other, as the standard
        // sort and search require.
        const int order = CompareNodes(*iA, *iB, column);
        return ascending ? order < 0 : order > 0;
    };
    // Where each new row goes among the rows there are now; by time the lines of a batch
    // all go to one end, as one run.
    std::vector<std::size_t> places(nodes.size(), root->Children.size());
    // Unsorted, the places stay at the end of the rows, and the whole batch is appended as one run
    // in list order.
    if (sorted) {
        // The nodes have to be in order themselves, since a run goes in as it stands. Equal ones
        // keep their order of arrival, and upper_bound puts them behind equal rows already there.
        std::stable_sort(nodes.begin(), nodes.end(), before);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            places[i] =
                std::size_t(std::upper_bound(root->Children.begin(), root->Children.end(), nodes[i], before) -
                            root->Children.begin());
    }
    // From the last run to the first, so that the places of the runs still to go stay valid.
    for (std::size_t end = nodes.size(); end > 0;) {
        // Places 0, 0, 2 make two runs: the third node goes in at 2 first, then the first two
        // together at 0.
        std::size_t first = end - 1;
        while (first > 0 && places[first - 1] == places[end - 1])
            --first;
        const std::size_t place = places[first];
        model.InsertNodes(root, int(place),
                          {std::make_move_iterator(nodes.begin() + std::ptrdiff_t(first)),
                           std::make_move_iterator(nodes.begin() + std::ptrdiff_t(end))});
        // Hiding works on a row's index in the model, so it can only follow the insertion.
        for (std::size_t row = place; row < place + (end - first); ++row)
            ApplyVisibility(root->Children[row].get());
        end = first;
    }
}

void TSystemLogTreeView::InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                                              const IInterfacePtr& iMetadata) {
    // Set before the base call, because without it GetNodeText gives empty text and CompareNodes
    // takes the serial as 0.
    iNode->Data = MakeNodeData(iItem);
    TBaseListTreeView::InitNodeWithListItem(iNode, iItem, iMetadata);
    ApplyVisibility(iNode);
}

void TSystemLogTreeView::ApplyVisibility(TListTreeNode* iNode) {
    const QModelIndex index = GetTreeModel().IndexOf(iNode);
    const bool hidden = !IsRowShown(*iNode);
    // Asking first spares the view a new layout for rows that are already right.
    if (isRowHidden(index.row(), index.parent()) != hidden)
        setRowHidden(index.row(), index.parent(), hidden);
}

bool TSystemLogTreeView::IsRowShown(const TListTreeNode& iNode) const {
    const TLogNodeData* data = DataOf(iNode);
    // A row without data counts as hidden.
    return data && fFilter.Contains(data->Category);
}

void TSystemLogTreeView::SetFilter(TLogCategories iValue) {
    if (iValue == fFilter)
        return;
    fFilter = iValue;
    BeginSync();
    for (const auto& child : GetTreeModel().Root()->Children)
        ApplyVisibility(child.get());
    EndSync();
}

// The row must have data with an entry; GetNodeText checks both before it calls this.
ILogEntry& TSystemLogTreeView::EntryOf(const TListTreeNode& iNode) {
    return *DataOf(iNode)->Entry;
}

QString TSystemLogTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    if (!DataOf(iNode) || !DataOf(iNode)->Entry)
        return {};
    ILogEntry& entry = EntryOf(iNode);
    switch (iColumn) {
    case colTime:
        return FormatDateTime(QStringLiteral("ddddd tt"), entry.GetTime());
    case colMessage:
        return entry.GetMessage();
    default:
        return {};
    }
}

void TSystemLogTreeView::CreateCopyMenuItem() {
    QMenu* menu = GetDefaultPopupMenu();
    fMICopy = new QAction(Translate("Copy"), menu);
    fMICopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Ctrl+C is taken only while the view itself has the focus.
    fMICopy->setShortcutContext(Qt::WidgetShortcut);
    connect(fMICopy, &QAction::triggered, this, [this] {
        // The shortcut reaches here without the menu being opened.
        if (selectionModel()->hasSelection())
            CopyToClipboard();
    });
    // In an empty menu this is null, and Qt then appends the action and the separator instead of
    // inserting them.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();
    menu->insertAction(first, fMICopy);
    menu->insertSeparator(first);
    // A widget shortcut works only for a widget that holds the action, so being in the menu is not
    // enough.
    addAction(fMICopy);
}

void TSystemLogTreeView::UpdatePopupMenu() {
    TBaseListTreeView::UpdatePopupMenu();
    fMICopy->setEnabled(selectionModel()->hasSelection());
}

QString TSystemLogTreeView::SelectionText() {
    const IBaseListPtr selection = GetSelection();
    QString result;
    // Runs from the last selected item to the first, so the text has the reverse of the
    // selection's order.
    for (int index = selection->GetCount(); index-- > 0;) {
        const auto entry = std::dynamic_pointer_cast<ILogEntry>(selection->GetListItem(index));
        if (!entry)
            continue;
        // The caption is padded to 12 characters to line up the messages: one of 5 gets 7 blanks,
        // and a longer one is not cut.
        result += FormatDateTime(QStringLiteral("ddddd tt"), entry->GetTime()) + QLatin1Char(' ') +
                  TEnum<TLogCategory>::ToCaption(entry->GetCategory()).leftJustified(12) + QLatin1Char(' ') +
                  entry->GetMessage() + QStringLiteral("\r\n");
    }
    return result;
}

void TSystemLogTreeView::CopyToClipboard() {
    const QString text = SelectionText();
    TClipboardWriter writer;
    writer.SetUnicodeText(cfUnicodeText, text);
    // Characters outside Latin-1 cannot survive in this format; the Unicode one carries the full
    // text.
    writer.SetAnsiText(QStringLiteral("text/plain;charset=ISO-8859-1"), text.toLatin1());
    writer.Close();
}
