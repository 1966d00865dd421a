/*
 * Shows an hour template as a table with times, durations and filters, and lets the folder or
 * sub-playlist of a position be changed in place. The rows come from the list view base class;
 * after a sync, item change or metadata change, SyncUnderrunRows adds or removes the extra rows
 * that mark gaps before positions. Such a row shares item and metadata with the position after it,
 * so code that must tell them apart checks the node's Kind. Texts, icons, colours and row heights
 * are computed from the node on request. A cell edit runs from currentChanged through
 * BeginCellEdit to EndCellEdit or CancelCellEdit.
 */
#include "DB/GUI/Templates/DBTemplateTreeView.h"

#include "Classes/Object/InstanceObject.h"
#include "Classes/Routines/Translation.h"
#include "DB/Access/DBTools.h"
#include "DB/GUI/DatabaseIcon.h"
#include "DB/Templates/AdvertisingDBTemplateItem.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/SubPlaylistDBTemplateItem.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/GUIContext.h"

#include "DB/GUI/DBItemEdits.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

#include <cmath>
#include <set>

namespace {

// Lower limit in pixels, so that rows of short or zero-length positions stay readable.
constexpr int cMinRowHeight = 24;

// A node without template metadata counts as 0 seconds, so it gets the minimum height and no
// underrun row.
double CalculatedSeconds(const TListTreeNode& iNode, TDBTemplateItemDurationType iType) {
    const auto metadata = std::dynamic_pointer_cast<IDBTemplateItemMetadata>(iNode.Metadata);
    return metadata ? metadata->GetCalculatedDuration(iType) : 0;
}

} // namespace

// Formats the absolute value, so callers add a minus sign themselves. The small addition keeps a
// value just under a full second from losing it: 59.9996 becomes 60.0001 and gives "00:01:00",
// while 59.9 still gives "00:00:59". Hours do not wrap at a day: 90000 seconds give "25:00:00".
QString FormatTemplateTime(double iSeconds) {
    const auto total = qint64(std::floor(std::fabs(iSeconds) + 0.0005));
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

// The database must not be null. fAdConfig reads through the member because the parameter has been
// moved from by then, so fDatabase has to be declared before fAdConfig.
TDBTemplateTreeView::TDBTemplateTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase,
                                         IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)), fDatabase(std::move(iDatabase)),
      fAdConfig(fDatabase->GetStationConfigValue(QStringLiteral("AdvertisingConfig"), QString())) {
    // Both lists serve the cell texts as well as the in-place editors, so a row number chosen in
    // an editor means the same entry in the text.
    fFolders = fDatabase->GetFolders(true);
    fSubPlaylists = fDatabase->GetSubPlaylists();
    // The titles must stay in the order of TDBTemplateTreeViewColumn, since column numbers are
    // cast to that enum and back.
    GetTreeModel().SetColumns({Translate("#"), Translate("Time"), Translate("Duration"), Translate("Type"),
                               Translate("Folder/Item/Block"), Translate("Filter")});
    GetTreeModel().SetColumnAlignment(int(TDBTemplateTreeViewColumn::colNumber),
                                      Qt::AlignRight | Qt::AlignVCenter);
    GetTreeModel().SetImageProvider(
        [this](const TListTreeNode& iNode, int iColumn) { return NodeImage(iNode, iColumn); });
    GetTreeModel().SetBackgroundProvider([this](const TListTreeNode& iNode) -> QVariant {
        const QColor color = RowColor(iNode);
        // An empty QVariant leaves the row with the view's normal background.
        return color.isValid() ? QVariant(color) : QVariant();
    });
    setColumnWidth(int(TDBTemplateTreeViewColumn::colNumber), 30);
    // The timing icon beside "hh:nn:ss" needs more than the duration's 80 pixels.
    setColumnWidth(int(TDBTemplateTreeViewColumn::colTime), 96);
    setColumnWidth(int(TDBTemplateTreeViewColumn::colDuration), 80);
    setColumnWidth(int(TDBTemplateTreeViewColumn::colType), 150);
    setColumnWidth(int(TDBTemplateTreeViewColumn::colFolderCategory), 200);
    setColumnWidth(int(TDBTemplateTreeViewColumn::colFilters), 150);
    header()->setSectionResizeMode(int(TDBTemplateTreeViewColumn::colFolderCategory), QHeaderView::Stretch);
    header()->setStretchLastSection(false);
    header()->setSortIndicatorShown(false);
    // The order of the rows is the order of the template, and an underrun row has a meaning only
    // directly before its position, so sorting is off.
    SetAutoSort(false);
    setAllColumnsShowFocus(false);
}

IDBTemplateItemPtr TDBTemplateTreeView::GetItemOfNode(const TListTreeNode* iNode) const {
    return iNode ? std::dynamic_pointer_cast<IDBTemplateItem>(iNode->Item) : nullptr;
}

// Users below manager level can look at the template but cannot open a cell editor.
bool TDBTemplateTreeView::CanEdit() const {
    return fDatabase->GetUserLevel() >= TDBUserLevel::ulManager;
}

// Counts underrun rows too, so a row number here is not the position's index in the template. Rows
// out of range give null.
TListTreeNode* TDBTemplateTreeView::NodeAt(int iRow) const {
    TListTreeNode* root = GetTreeModel().Root();
    return iRow >= 0 && iRow < int(root->Children.size()) ? root->Children[std::size_t(iRow)].get() : nullptr;
}

int TDBTemplateTreeView::RowCount() const {
    return int(GetTreeModel().Root()->Children.size());
}

// fTemplate is null when the list is no hour template; the number column is then empty.
void TDBTemplateTreeView::AssignList(const IBaseListPtr& iValue) {
    TPersistentListTreeView::AssignList(iValue);
    fTemplate = std::dynamic_pointer_cast<IDBTemplate>(iValue);
}

void TDBTemplateTreeView::SyncWithList() {
    TPersistentListTreeView::SyncWithList();
    SyncUnderrunRows();
}

void TDBTemplateTreeView::ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) {
    TPersistentListTreeView::ListItemChanged(iItem, iNode);
    SyncUnderrunRows();
}

// New metadata can change texts, height and gaps at once, so the node is refreshed and the
// underrun rows are matched again.
void TDBTemplateTreeView::MetadataChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) {
    TPersistentListTreeView::MetadataChanged(iItem, iNode);
    if (iNode)
        GetTreeModel().NodeChanged(iNode);
    SyncUnderrunRows();
}

// Gives each position with an underrun above 0 exactly one underrun row right before it. An
// existing row in that place is reused, so repeated calls change nothing but the content. For
// positions A and B with a gap before B, a row is inserted at 1, B moves to 2 and the loop goes on
// at 3.
void TDBTemplateTreeView::SyncUnderrunRows() {
    TListTreeModel& model = GetTreeModel();
    TListTreeNode* root = model.Root();
    // Every present underrun row starts out as stale; those still found in front of a position
    // with a gap are taken off the set, and the rest are deleted.
    std::set<TListTreeNode*> stale;
    for (const auto& child : root->Children)
        if (child->Kind == cUnderrunNodeKind)
            stale.insert(child.get());
    for (int row = 0; row < int(root->Children.size()); ++row) {
        TListTreeNode* node = root->Children[std::size_t(row)].get();
        if (node->Kind != cListItemNodeKind ||
            CalculatedSeconds(*node, TDBTemplateItemDurationType::tidtUnderrun) <= 0)
            continue;
        TListTreeNode* previous = row > 0 ? root->Children[std::size_t(row - 1)].get() : nullptr;
        if (!previous || previous->Kind != cUnderrunNodeKind) {
            previous = model.InsertNode(root, row);
            previous->Kind = cUnderrunNodeKind;
            // The insertion moved the current position down by one. Without this step the next
            // pass would visit the same position again.
            ++row;
        }
        // Assigned on reuse as well, because the row may have belonged to another position before.
        previous->Item = node->Item;
        previous->Metadata = node->Metadata;
        stale.erase(previous);
        model.NodeChanged(previous);
    }
    // Deleting waits until the loop is done, so that the row numbers and neighbours used there do
    // not shift.
    for (TListTreeNode* node : stale)
        model.DeleteNode(node);
    // Row heights depend on the durations, so the view has to lay out its rows again.
    scheduleDelayedItemsLayout();
}

// One pixel stands for ten seconds, with a lower limit: 600 seconds give 60 pixels, 180 seconds
// would give 18 and are raised to 24. An underrun row is sized by the gap, not by the position
// that shares its metadata.
int TDBTemplateTreeView::GetNodeHeight(const TListTreeNode& iNode) {
    const double seconds =
        CalculatedSeconds(iNode, iNode.Kind == cUnderrunNodeKind ? TDBTemplateItemDurationType::tidtUnderrun
                                                                 : TDBTemplateItemDurationType::tidtDuration);
    return std::max(cMinRowHeight, int(seconds / 10));
}

// An invalid QColor means that the row has no colour of its own; the background provider in the
// constructor tests for that.
QColor TDBTemplateTreeView::RowColor(const TListTreeNode& iNode) const {
    if (iNode.Kind == cUnderrunNodeKind)
        return QColor(Qt::red);
    const auto* object = dynamic_cast<const TInstanceObject*>(iNode.Item.get());
    const TColor color = object ? object->GetObjectClassColor() : ColorNone;
    return color == ColorNone ? QColor() : ColorOfTColor(color);
}

QIcon TDBTemplateTreeView::NodeImage(const TListTreeNode& iNode, int iColumn) const {
    if (iColumn != int(TDBTemplateTreeViewColumn::colTime))
        return {};
    if (iNode.Kind == cUnderrunNodeKind)
        return DatabaseIconImage(TDatabaseIcon::diUnderrun);
    const IDBTemplateItemPtr item = GetItemOfNode(&iNode);
    // The icon name is built from the enum key in lower case, so renaming a timing value also
    // requires renaming its icon.
    return item ? StoreIcon(QStringLiteral("timing_") + TEnum<TTiming>::ToKey(item->GetTiming()).toLower())
                : QIcon();
}

QString TDBTemplateTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    return CellText(iNode, TDBTemplateTreeViewColumn(iColumn));
}

QString TDBTemplateTreeView::CellText(const TListTreeNode& iNode, TDBTemplateTreeViewColumn iColumn) {
    const IDBTemplateItemPtr item = GetItemOfNode(&iNode);
    if (!item)
        return {};
    const double offset = CalculatedSeconds(iNode, TDBTemplateItemDurationType::tidtOffset);
    const double underrun = CalculatedSeconds(iNode, TDBTemplateItemDurationType::tidtUnderrun);
    if (iNode.Kind == cUnderrunNodeKind) {
        switch (iColumn) {
        case TDBTemplateTreeViewColumn::colTime:
            // The gap ends where the position begins, so its start is the offset less the
            // underrun: offset 600 and underrun 30 give 570, shown as "00:09:30".
            return FormatTemplateTime(offset - underrun);
        case TDBTemplateTreeViewColumn::colDuration:
            return FormatTemplateTime(underrun);
        case TDBTemplateTreeViewColumn::colType:
            return Translate("Underrun");
        default:
            return {};
        }
    }
    switch (iColumn) {
    case TDBTemplateTreeViewColumn::colNumber:
        // Numbered by place in the template and not by row, so underrun rows leave no holes in the
        // count.
        return fTemplate ? QString::number(fTemplate->IndexOf(item) + 1) : QString();
    case TDBTemplateTreeViewColumn::colTime: {
        const auto metadata = std::dynamic_pointer_cast<IDBTemplateItemMetadata>(iNode.Metadata);
        // A position marked as overflowing shows a dash instead of a start time.
        if (metadata && metadata->GetStatusFlags().Contains(TDBTemplateItemStatusFlag::tisfOverflow))
            return QStringLiteral("-");
        // The sign is added here because FormatTemplateTime drops it: -90 becomes "-00:01:30".
        return (offset < 0 ? QStringLiteral("-") : QString()) + FormatTemplateTime(offset);
    }
    case TDBTemplateTreeViewColumn::colDuration:
        return FormatTemplateTime(CalculatedSeconds(iNode, TDBTemplateItemDurationType::tidtDuration));
    case TDBTemplateTreeViewColumn::colType:
        return item->GetObjectClassDescription();
    case TDBTemplateTreeViewColumn::colFolderCategory:
        return FolderCategoryText(item);
    case TDBTemplateTreeViewColumn::colFilters:
        return FilterText(item);
    }
    return {};
}

// Picks the text by the interfaces the position supports; the first match wins, so the order of
// the tests counts for a position that supports several. A folder or sub-playlist that is not in
// the loaded lists is shown as "?", and an unmatched kind gives an empty text.
QString TDBTemplateTreeView::FolderCategoryText(const IDBTemplateItemPtr& iItem) {
    if (const auto random = std::dynamic_pointer_cast<IBaseRandomDBTemplateItem>(iItem)) {
        const int index = fFolders->IndexOfName(random->GetFolder());
        return index >= 0 ? fFolders->GetValueFromIndex(index) : QStringLiteral("?");
    }
    if (const auto subPlaylist = std::dynamic_pointer_cast<ISubPlaylistDBTemplateItem>(iItem)) {
        const int number = subPlaylist->GetSubPlaylist();
        return number >= 0 && number < fSubPlaylists->GetCount() ? fSubPlaylists->GetItem(number)
                                                                 : QStringLiteral("?");
    }
    if (std::dynamic_pointer_cast<IDummyDBTemplateItem>(iItem))
        return iItem->GetField(QStringLiteral("ItemTitle")).toString();
    if (const auto specific = std::dynamic_pointer_cast<ISpecificDBTemplateItem>(iItem)) {
        const QString id = specific->GetItem();
        // Cell texts are requested again and again while the view paints, so each item's caption
        // is looked up once per ID and then taken from the cache.
        auto cached = fIDAndTitleCache.find(id);
        if (cached == fIDAndTitleCache.end())
            cached = fIDAndTitleCache.insert(id, DBItemCaption(fDatabase, id));
        return *cached;
    }
    if (std::dynamic_pointer_cast<IMusicDBTemplateItem>(iItem))
        return Translate("Block %d")
            .replace(QStringLiteral("%d"), QString::number(iItem->GetField(QStringLiteral("Block")).toInt()));
    if (std::dynamic_pointer_cast<IAdvertisingDBTemplateItem>(iItem))
        return fAdConfig.GetBlockName(iItem->GetField(QStringLiteral("Block")).toInt(), true);
    return {};
}

// Joins the item type and the attribute conditions with commas. pitUnknown stands for no
// restriction on the type and is left out, so a position without any filter gives an empty text.
QString TDBTemplateTreeView::FilterText(const IDBTemplateItemPtr& iItem) const {
    const auto random = std::dynamic_pointer_cast<IBaseRandomDBTemplateItem>(iItem);
    if (!random)
        return {};
    QStringList parts;
    if (random->GetItemType() != TPlaylistItemType::pitUnknown)
        parts << QStringLiteral("Type=%1").arg(TEnum<TPlaylistItemType>::ToCaption(random->GetItemType()));
    const IStringsPtr attributes = random->GetAttributes();
    for (int i = 0; attributes && i < attributes->GetCount(); ++i)
        parts << attributes->GetItem(i);
    return parts.join(QStringLiteral(", "));
}

// Puts a drop-down list over the folder cell and returns true if an edit has started. Underrun
// rows, users without edit rights and positions that are neither random nor sub-playlist are
// refused. An edit already open is dropped first without saving, so there is at most one.
bool TDBTemplateTreeView::BeginCellEdit(TListTreeNode* iNode) {
    CancelCellEdit();
    const IDBTemplateItemPtr item = GetItemOfNode(iNode);
    if (!item || iNode->Kind != cListItemNodeKind || !CanEdit())
        return false;
    const auto random = std::dynamic_pointer_cast<IBaseRandomDBTemplateItem>(item);
    const auto subPlaylist = std::dynamic_pointer_cast<ISubPlaylistDBTemplateItem>(item);
    if (!random && !subPlaylist)
        return false;
    const QModelIndex index =
        GetTreeModel().IndexOf(iNode, int(TDBTemplateTreeViewColumn::colFolderCategory));
    auto* editor = new QComboBox(viewport());
    editor->setMaxVisibleItems(24);
    if (random)
        FillFolderComboBox(fFolders, *editor, random->GetFolder());
    else
        FillSubPlaylistComboBox(fSubPlaylists, *editor, subPlaylist->GetSubPlaylist());
    editor->view()->setMinimumWidth(300);
    editor->installEventFilter(this);
    // Only a choice by the user emits activated, so filling the list above cannot end the edit.
    // Choosing an entry saves it at once.
    connect(editor, &QComboBox::activated, this, [this] { EndCellEdit(); });
    fCellEditor = editor;
    // The edit holds on to the item itself and not to the node, so the value reaches the right
    // position even if rows move meanwhile.
    fEditedItem = item;
    setIndexWidget(index, editor);
    editor->setFocus();
    return true;
}

// Writes the chosen entry to the position and closes the editor. With nothing selected (-1) the
// position stays unchanged. The folder is stored by the entry's data, the sub-playlist by its row
// number.
void TDBTemplateTreeView::EndCellEdit() {
    if (!fCellEditor)
        return;
    const int chosen = fCellEditor->currentIndex();
    if (chosen >= 0) {
        if (const auto random = std::dynamic_pointer_cast<IBaseRandomDBTemplateItem>(fEditedItem))
            random->SetFolder(fCellEditor->itemData(chosen).toString());
        else if (const auto subPlaylist = std::dynamic_pointer_cast<ISubPlaylistDBTemplateItem>(fEditedItem))
            subPlaylist->SetSubPlaylist(chosen);
    }
    CancelCellEdit();
}

// Closes the editor without saving and may be called when none is open. The member is cleared
// before the widget is hidden, so events caused by hiding find no active edit. deleteLater is
// needed because the call can come from the editor's own signal or key event.
void TDBTemplateTreeView::CancelCellEdit() {
    if (fCellEditor) {
        QComboBox* editor = fCellEditor;
        fCellEditor = nullptr;
        editor->removeEventFilter(this);
        editor->hide();
        editor->deleteLater();
    }
    fEditedItem.reset();
}

// Escape drops the edit, Return and Enter save it. Returning true keeps the key from also reaching
// the drop-down list.
bool TDBTemplateTreeView::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched == fCellEditor && iEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(iEvent)->key();
        if (key == Qt::Key_Escape) {
            CancelCellEdit();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndCellEdit();
            return true;
        }
    }
    return TPersistentListTreeView::eventFilter(iWatched, iEvent);
}

void TDBTemplateTreeView::currentChanged(const QModelIndex& iCurrent, const QModelIndex& iPrevious) {
    TPersistentListTreeView::currentChanged(iCurrent, iPrevious);
    if (iCurrent.column() != int(TDBTemplateTreeViewColumn::colFolderCategory))
        return;
    // A persistent index follows its row if rows are inserted or removed before the timer fires,
    // and becomes invalid if the row goes away.
    const QPersistentModelIndex target(iCurrent);
    // Edits start once the click that moved the focus is over.
    QTimer::singleShot(0, this, [this, target] {
        // The focus may have moved on in the meantime; the editor opens only if the cell is still
        // the current one.
        if (target.isValid() && target == currentIndex())
            BeginCellEdit(GetTreeModel().NodeOf(target));
    });
}
