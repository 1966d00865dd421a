/*
 * Shows a playlist as a tree of text rows and keeps the rows in step with the list. SyncWithList
 * lets the base class match the item rows, then fills the rows below containers and last places
 * the underrun rows; SetOptions and ListItemChanged run it again when the options or a container
 * change. Underrun and region rows share the item of the row they belong to, so text, colour,
 * order and drop position depend on a row's Kind and not on its item alone. A drag carries a copy
 * of the selection, and a drop goes through GetInsertionPoint, which turns a row and a drop mode
 * into a list and an index in it.
 */
#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/NaturalCompare.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/ColumnLayout.h"
#include "GUI/PlaylistView/PlaylistTools.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistRoutines.h"

#include <QAction>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace {

// What a region row keeps beside its region container: its region.
struct TRegionNodeData : TListTreeNodeData {
    explicit TRegionNodeData(int iRegion) : Region(iRegion) {}
    int Region;
};

// Regions 1 to 255 exist besides the main region 0.
constexpr int cMaxRegions = 256;

const QString cLayoutCategory = QStringLiteral("preferences");

// A column hidden while the view is being built keeps its room in the header, which shows as
// an empty column, until it is hidden once more.
void CollapseHiddenColumns(QHeaderView& ioHeader) {
    for (int column = 0; column < ioHeader.count(); ++column)
        if (ioHeader.isSectionHidden(column)) {
            // Hiding a section that is already hidden does nothing in Qt, so the section has to be
            // shown for a moment before the second call can take its room away.
            ioHeader.showSection(column);
            ioHeader.hideSection(column);
        }
}

// Null when the row has no metadata or metadata of another interface; the callers test for it
// before they read times or flags.
IPlaylistItemMetadataPtr MetadataOf(const TListTreeNode& iNode) {
    return std::dynamic_pointer_cast<IPlaylistItemMetadata>(iNode.Metadata);
}

} // namespace

TTextPlaylistTreeView::TTextPlaylistTreeView(QWidget* iOwner, const QString& iColumnSection,
                                             IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)), fColumnSection(iColumnSection) {
    // Playlists announce their changes under names of their own.
    fListChangeMessage = QStringLiteral("PLAYLIST_CHANGE");
    fListItemChangeMessage = QStringLiteral("PLAYLIST_ITEMCHANGE");
    fMetadataChangeMessage = QStringLiteral("PLAYLIST_METADATACHANGE");
    // The captions stand in the order of TColumn, because the enum values serve as column indices
    // here, in GetNodeText and in CompareNodes. A new column needs its place in the enum, in this
    // list and in the widths below.
    GetTreeModel().SetColumns({Translate("#"), Translate("Time"), Translate("ID"), Translate("Ext. ID"),
                               Translate("Title"), Translate("Artist"), Translate("Duration"),
                               Translate("Filename")});
    // One width per column in the order of TColumn; the loop below reads an entry for each value
    // from colNumber to colFilename.
    const int widths[] = {24, 64, 100, 100, 200, 200, 54, 200};
    // At least as wide as the caption: this system's fonts are wider than the widths allow for,
    // and a right-aligned caption would lose its first letters.
    for (int column = colNumber; column <= colFilename; ++column)
        setColumnWidth(column, std::max(widths[column], header()->sectionSizeHint(column)));
    GetTreeModel().SetColumnAlignment(colNumber, Qt::AlignRight);
    GetTreeModel().SetColumnAlignment(colDuration, Qt::AlignRight);
    // The defaults come before the stored layout is loaded, so that a layout found for the column
    // section has the last word. During construction this virtual call reaches this class's
    // GetDefaultColumns, even if a derived class overrides it.
    UseColumns(GetDefaultColumns());
    header()->setStretchLastSection(false);
    // No sort until one is chosen or stored; the stored one is read with the glyphs shown.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setSortIndicatorShown(true);
    if (!fColumnSection.isEmpty())
        LoadColumnLayout(fInstance->GetConfig(), cLayoutCategory, fColumnSection, QString(), *header());
    // Read once at creation and kept for the Time column of item rows; a later change of the
    // setting does not reach an open view.
    fClockFormat = fInstance->GetConfig()->ReadString(QStringLiteral("gui"), QStringLiteral("General"),
                                                      QStringLiteral("ClockFormat"), QStringLiteral("tt"));
    // Sorting asks CompareNodes, which compares the items behind the rows and not the cell texts,
    // so that 10 comes after 9 in the number column.
    GetTreeModel().SetCompareProvider([this](const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
        return CompareNodes(iA, iB, iColumn);
    });
    GetTreeModel().SetBackgroundProvider([this](const TListTreeNode& iNode) { return RowBackground(iNode); });
    QMenu* menu = GetDefaultPopupMenu();
    menu->addSeparator();
    fMIErrorCheck = menu->addAction(Translate("Check playlist for errors"));
    connect(fMIErrorCheck, &QAction::triggered, this, [this] {
        if (const auto playlist = std::dynamic_pointer_cast<IPlaylist>(GetList()))
            ErrorCheckPlaylist(fInstance, playlist);
    });
    menu->addSeparator();
    // The bold font and the default action mark the entry as what a double click does. Both ways
    // end in PopupPropertiesClick, and both need poEditItem.
    fMIProperties = menu->addAction(Translate("Properties"));
    QFont bold = fMIProperties->font();
    bold.setBold(true);
    fMIProperties->setFont(bold);
    menu->setDefaultAction(fMIProperties);
    connect(fMIProperties, &QAction::triggered, this, [this] { PopupPropertiesClick(); });
    // poEditItem is not among the starting options, so the Properties entry stays disabled and a
    // double click opens no dialog until an owner sets it. No list is assigned yet, so this call
    // changes settings without a sync.
    SetOptions({TTextPlaylistTreeViewOption::poDragSource, TTextPlaylistTreeViewOption::poDragDestination,
                TTextPlaylistTreeViewOption::poSorting});
    // A layout stored with a sort column sorts the rows as they come.
    if (GetAutoSort() && header()->isSortIndicatorShown() && header()->sortIndicatorSection() >= 0 &&
        header()->sortIndicatorSection() < GetTreeModel().columnCount())
        SetSort(header()->sortIndicatorSection(), header()->sortIndicatorOrder());
    CollapseHiddenColumns(*header());
}

TTextPlaylistTreeView::TTextPlaylistTreeView(QWidget* iOwner, const IPlaylistPtr& iPlaylist,
                                             const QString& iColumnSection, IInstanceDataPtr iInstance)
    : TTextPlaylistTreeView(iOwner, iColumnSection, std::move(iInstance)) {
    // The list comes after the delegated constructor has set up columns, providers and options,
    // since filling the rows makes use of them.
    SetList(iPlaylist);
}

TTextPlaylistTreeView::~TTextPlaylistTreeView() {
    if (fColumnSection.isEmpty())
        return;
    // A destructor is noexcept by default, so an exception that left it would end the program. The
    // header still exists here, because the base classes are destroyed only after this body.
    try {
        SaveColumnLayout(fInstance->GetConfig(), cLayoutCategory, fColumnSection, QString(), *header());
    } catch (const std::exception&) {
        // A layout that cannot be written is the default one next time; closing goes on.
    }
}

// Each column is either shown or hidden by whether it occurs in the list, so earlier visibility is
// overwritten, and neither the order nor repeated entries matter. An empty list hides them all.
void TTextPlaylistTreeView::UseColumns(const std::vector<TColumn>& iColumns) {
    for (int column = colNumber; column <= colFilename; ++column)
        setColumnHidden(column,
                        std::find(iColumns.begin(), iColumns.end(), TColumn(column)) == iColumns.end());
}

std::vector<TTextPlaylistTreeView::TColumn> TTextPlaylistTreeView::GetDefaultColumns() const {
    return {colNumber, colTime, colTitle, colArtist, colDuration};
}

void TTextPlaylistTreeView::AssignList(const IBaseListPtr& iValue) {
    TPersistentListTreeView::AssignList(iValue);
    fPlaylist = std::dynamic_pointer_cast<IPlaylist>(iValue);
}

void TTextPlaylistTreeView::SetOptions(TTextPlaylistTreeViewOptions iValue) {
    // The differences are taken before fOptions is overwritten; afterwards there would be nothing
    // left to compare with.
    const bool expandChanged = fOptions.Contains(TTextPlaylistTreeViewOption::poExpandContainers) !=
                               iValue.Contains(TTextPlaylistTreeViewOption::poExpandContainers);
    const bool underrunsChanged = fOptions.Contains(TTextPlaylistTreeViewOption::poUnderruns) !=
                                  iValue.Contains(TTextPlaylistTreeViewOption::poUnderruns);
    // Stored before the sync below, because SyncWithList and UpdateUnderruns read fOptions and not
    // iValue.
    fOptions = iValue;
    const bool expand = iValue.Contains(TTextPlaylistTreeViewOption::poExpandContainers);
    setRootIsDecorated(expand);
    setItemsExpandable(expand);
    header()->setSortIndicatorShown(iValue.Contains(TTextPlaylistTreeViewOption::poSorting));
    // A sync without poExpandContainers leaves child rows alone, so the rows below containers and
    // region containers have to be removed here. Underrun rows need no such step: UpdateUnderruns
    // deletes them itself once the option is off.
    if (expandChanged && !expand)
        for (const std::unique_ptr<TListTreeNode>& row : GetTreeModel().Root()->Children)
            if (!row->Children.empty())
                GetTreeModel().DeleteChildren(row.get(), 0, int(row->Children.size()));
    if ((expandChanged || underrunsChanged) && GetList()) {
        BeginSync();
        SyncWithList();
        EndSync();
    }
    const bool source = iValue.Contains(TTextPlaylistTreeViewOption::poDragSource);
    const bool destination = iValue.Contains(TTextPlaylistTreeViewOption::poDragDestination);
    setDragDropMode(source && destination ? QAbstractItemView::DragDrop
                    : source              ? QAbstractItemView::DragOnly
                    : destination         ? QAbstractItemView::DropOnly
                                          : QAbstractItemView::NoDragDrop);
    setDragEnabled(source);
    setAcceptDrops(destination);
    // In a Qt scroll area the drop events arrive at the viewport, so it has to follow the setting
    // of the view.
    viewport()->setAcceptDrops(destination);
    SetAutoSort(iValue.Contains(TTextPlaylistTreeViewOption::poSorting));
}

void TTextPlaylistTreeView::UpdatePopupMenu() {
    TPersistentListTreeView::UpdatePopupMenu();
    // Runs after the base class has set the state of the paste action and only ever adds to it:
    // files on the clipboard can be pasted too, as ReadClipboardList turns them into items.
    if (GetList() && !GetReadOnly() && ClipboardHasFileList())
        GetPasteAction()->setEnabled(true);
    fMIErrorCheck->setEnabled(GetList() && GetList()->GetCount() > 0);
    fMIProperties->setEnabled(GetList() && FocusedNode() &&
                              fOptions.Contains(TTextPlaylistTreeViewOption::poEditItem));
}

void TTextPlaylistTreeView::PopupPropertiesClick() {
    TListTreeNode* node = FocusedNode();
    const IPlaylistItemPtr item = PlaylistItemOfNode(node);
    // Underrun and region rows carry an item as well, so the test of the Kind is what keeps them
    // from opening the dialog.
    if (!node || node->Kind != cListItemNodeKind || !item)
        return;
    BeforeEditItem(item);
    const auto metadata = std::dynamic_pointer_cast<ISerializable>(node->Metadata);
    // The row is not touched again once the dialog runs: exec has its own event loop, in which a
    // change of the list may replace rows. The item is held by a shared pointer and so is still
    // there for ItemEdited, which gets the dialog's result whether it was accepted or cancelled.
    const std::unique_ptr<TEditPlaylistItemForm> dialog(CreateInstanceForm<TEditPlaylistItemForm>(
        this, fInstance, item, metadata, TEditPlaylistItemOpenMode::omDefault, false, GetReadOnly()));
    ItemEdited(item, dialog->exec());
}

IPlaylistPtr TTextPlaylistTreeView::GetPlaylistSelection() {
    const auto list = std::dynamic_pointer_cast<IPlaylist>(GetList());
    if (!list)
        return nullptr;
    // The clone gives the receiver a playlist of its own. Null comes back under the same condition
    // under which HasDragData says no: the list is missing or is no playlist.
    return std::dynamic_pointer_cast<IPlaylist>(GetSelection()->Clone());
}

bool TTextPlaylistTreeView::HasDragData(const TInterfaceID& iType) {
    // Looks at the kind of list and not at the selection, so a yes does not promise any items;
    // DropOn therefore ignores a list with a count of 0.
    return iType == InterfaceID<IPlaylist>() && std::dynamic_pointer_cast<IPlaylist>(GetList()) != nullptr;
}

IInterfacePtr TTextPlaylistTreeView::GetDragData(const TInterfaceID& iType) {
    if (!HasDragData(iType))
        throw Exception(QStringLiteral("Invalid data type"));
    return GetPlaylistSelection();
}

QString TTextPlaylistTreeView::TitleOf(const IPlaylistItemPtr& iItem) const {
    const QString artist = iItem->GetArtist();
    if (artist.isEmpty() || !isColumnHidden(colArtist))
        return iItem->GetTitle();
    return iItem->GetTitle() + QStringLiteral(" - ") + artist;
}

IPlaylistItemPtr TTextPlaylistTreeView::PlaylistItemOfNode(const TListTreeNode* iNode) const {
    // Accepts null, so the result of FocusedNode can be passed in unchecked.
    return iNode ? std::dynamic_pointer_cast<IPlaylistItem>(iNode->Item) : nullptr;
}

int TTextPlaylistTreeView::RegionOfNode(const TListTreeNode* iNode) const {
    if (!iNode || iNode->Kind != cRegionNodeKind)
        return 0;
    // The number lives in the row's own data because the region rows of one container all share
    // that container as their item.
    const auto* data = dynamic_cast<const TRegionNodeData*>(iNode->Data.get());
    return data ? data->Region : 0;
}

TDateTime TTextPlaylistTreeView::GetStartTime(const TListTreeNode* iNode) {
    if (!iNode || iNode == GetTreeModel().Root())
        return -1;
    const IPlaylistItemPtr item = PlaylistItemOfNode(iNode);
    const IPlaylistItemMetadataPtr metadata = MetadataOf(*iNode);
    if (iNode->Parent == GetTreeModel().Root()) {
        if (iNode->Kind != cListItemNodeKind || !item)
            return -1;
        // The owner's function replaces the whole calculation for top-level rows, the overflow
        // test included; child rows still add their offsets to what it returns.
        if (OnGetTimeValue)
            return OnGetTimeValue(item, iNode->Metadata);
        if (!metadata)
            return -1;
        // Tested before the start time is read, so that an overflowed item gives -2 even if it has
        // a calculated start.
        if (metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfOverflow))
            return -2;
        const TDateTime start = metadata->GetStartTime(TStartTimeType::sttCalculated);
        // Any negative start becomes exactly -1, so that a stray -2 cannot pass for an overflow.
        return start < 0 ? -1 : start;
    }
    TDateTime parent = GetStartTime(iNode->Parent);
    // A negative parent time goes down to the children unchanged: below a container that is not
    // played, each row shows "-" as well. Region rows add nothing of their own.
    if (parent >= 0 && iNode->Kind == cListItemNodeKind) {
        const TDateTime own = metadata ? metadata->GetStartTime(TStartTimeType::sttCalculated) : -1;
        parent = own < 0 ? -1 : parent + own;
    }
    return parent;
}

QString TTextPlaylistTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const IPlaylistItemPtr item = PlaylistItemOfNode(&iNode);
    if (!item)
        return {};
    const auto duration = [](TTimeValue iValue) {
        return FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, iValue);
    };
    if (iNode.Kind == cUnderrunNodeKind) {
        const IPlaylistItemMetadataPtr metadata = MetadataOf(iNode);
        // The length in seconds of the gap before the item, whose metadata the underrun row
        // shares.
        const TTimeValue gap =
            metadata ? metadata->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun) : 0;
        switch (iColumn) {
        case colTime: {
            if (!metadata)
                return {};
            TDateTime start = metadata->GetStartTime(TStartTimeType::sttCalculated);
            // With this flag the gap is taken off the item's start to get the moment at which the
            // gap begins: an item at 10:00:00 with a gap of 30 seconds gives 09:59:30. Without the
            // flag the item's start is shown as it is.
            if (metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfFixedStartWait))
                start -= SecondsToDays(gap);
            return start < 0 ? QString() : FormatDateTime(QStringLiteral("tt"), start);
        }
        case colTitle:
            return Translate("Underrun");
        case colDuration:
            return duration(gap);
        default:
            return {};
        }
    }
    if (iNode.Kind == cRegionNodeKind) {
        const int region = RegionOfNode(&iNode);
        const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item);
        if (iColumn == colTitle) {
            const IStringsPtr regions = fInstance->GetRegions();
            // A region without an entry in the list of names, or a missing list, falls back to the
            // bare number.
            return regions && region < regions->GetCount() ? regions->GetItem(region)
                                                           : QString::number(region);
        }
        // Content is asked for only after HasContent has confirmed it, so a region without content
        // leaves the cell empty. The cast keeps the value, since SyncRegions makes no region row
        // above 255.
        if (iColumn == colDuration && container && container->HasContent(std::uint8_t(region)))
            return duration(container->GetContent(std::uint8_t(region))->GetDuration());
        return {};
    }
    const bool topLevel = iNode.Parent == GetTreeModel().Root();
    switch (iColumn) {
    case colNumber:
        // The position in the list plus one, so index 0 shows as 1. Counting rows instead would go
        // wrong as soon as the view is sorted or an underrun row stands in between.
        return topLevel && GetList() ? QString::number(GetList()->IndexOf(item) + 1) : QString();
    case colTime: {
        const TDateTime time = GetStartTime(&iNode);
        // Comparing exactly is fine here, because GetStartTime returns the literals -2 and -1.
        // Other negatives can only come from OnGetTimeValue and leave the cell empty.
        if (time == -2)
            return QStringLiteral("-");
        if (time == -1)
            return QStringLiteral("?");
        return time < 0 ? QString() : FormatDateTime(fClockFormat, time);
    }
    case colID:
        return item->GetDatabaseID();
    case colExternalID:
        return item->GetExternalID();
    case colTitle:
        return TitleOf(item);
    case colArtist:
        return item->GetArtist();
    case colDuration:
        return duration(item->GetEffectiveDisplayDuration());
    case colFilename:
        if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item))
            return file->GetFilename();
        return {};
    default:
        return {};
    }
}

int TTextPlaylistTreeView::CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
    const IPlaylistItemPtr a = PlaylistItemOfNode(&iA);
    const IPlaylistItemPtr b = PlaylistItemOfNode(&iB);
    // Rows of the other kinds count as equal to everything, and so do two items in a column
    // without a case below, such as ID or Filename.
    if (iA.Kind != cListItemNodeKind || iB.Kind != cListItemNodeKind || !a || !b)
        return 0;
    // Compares instead of subtracting, so it serves integers and fractional times alike: a
    // difference of 0.25 days cut down to int would be 0 and make two times equal.
    const auto order = [](auto iX, auto iY) { return iX < iY ? -1 : (iY < iX ? 1 : 0); };
    switch (iColumn) {
    case colNumber:
        return GetList() ? order(GetList()->IndexOf(a), GetList()->IndexOf(b)) : 0;
    case colTime:
        // The special values take part as numbers: in ascending order items not played (-2) come
        // first, then unknown times (-1), then the real ones.
        return order(GetStartTime(&iA), GetStartTime(&iB));
    case colTitle:
        // Uses the text as shown, so while the Artist column is hidden the artist decides between
        // equal titles.
        return NaturalCompareText(TitleOf(a), TitleOf(b), false);
    case colArtist:
        return NaturalCompareText(a->GetArtist(), b->GetArtist(), false);
    case colDuration:
        return order(a->GetDuration(), b->GetDuration());
    default:
        return 0;
    }
}

QVariant TTextPlaylistTreeView::RowBackground(const TListTreeNode& iNode) {
    // Decided by the Kind before the item is looked at; the row shares its item with the row below
    // and would otherwise take on that item's colour.
    if (iNode.Kind == cUnderrunNodeKind)
        return QColor(Qt::red);
    const IPlaylistItemPtr item = PlaylistItemOfNode(&iNode);
    if (iNode.Kind != cListItemNodeKind || !item)
        return {};
    const TColor color = item->GetColor();
    return color == ColorNone ? QVariant() : QVariant(ColorOfTColor(color));
}

void TTextPlaylistTreeView::SyncWithList() {
    TBaseListTreeView::SyncWithList();
    // Expanding changes only the children of each row and leaves the vector this loop runs over
    // untouched. Underrun rows are inserted into that very vector, which is why they have to wait
    // until the loop is done.
    if (fOptions.Contains(TTextPlaylistTreeViewOption::poExpandContainers))
        for (const std::unique_ptr<TListTreeNode>& row : GetTreeModel().Root()->Children)
            ExpandContainers(row.get());
    UpdateUnderruns();
}

void TTextPlaylistTreeView::ExpandContainers(TListTreeNode* iNode) {
    if (iNode->Kind != cListItemNodeKind)
        return;
    const IPlaylistItemPtr item = PlaylistItemOfNode(iNode);
    if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item)) {
        // The container's row is given as the parent, so its list is matched against the rows
        // below it. The loop after it goes on into containers inside this one, to any depth.
        SyncTreeWithList(GetTreeModel(), *selectionModel(), *this, iNode, container->GetPlaylist());
        for (const std::unique_ptr<TListTreeNode>& child : iNode->Children)
            ExpandContainers(child.get());
    } else if (std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item)) {
        // The region rows get their items there, but those items are not expanded any further.
        SyncRegions(iNode);
    }
}

void TTextPlaylistTreeView::SyncRegions(TListTreeNode* iNode) {
    const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iNode->Item);
    // The region rows are made once, when the container has no children yet, and reused by later
    // syncs. The caller has already made sure that the item is a region container.
    if (iNode->Children.empty()) {
        const IStringsPtr regions = fInstance->GetRegions();
        // The limit keeps each region number within a byte, as the casts to std::uint8_t need.
        // With 4 names the loop makes rows for regions 1, 2 and 3; with 300 names it stops at 255.
        // Region 0 gets no row.
        const int count = std::min(regions ? regions->GetCount() : 0, cMaxRegions);
        std::vector<std::unique_ptr<TListTreeNode>> rows;
        for (int region = 1; region < count; ++region) {
            auto row = std::make_unique<TListTreeNode>();
            // Kind, item and region number are set before the rows enter the model, so they are
            // complete when the view first asks for their text.
            row->Kind = cRegionNodeKind;
            row->Item = iNode->Item;
            row->Data = std::make_unique<TRegionNodeData>(region);
            rows.push_back(std::move(row));
        }
        GetTreeModel().InsertNodes(iNode, 0, std::move(rows));
    }
    for (const std::unique_ptr<TListTreeNode>& row : iNode->Children) {
        const int region = RegionOfNode(row.get());
        if (region <= 0)
            continue;
        // A region that has lost its content loses its item rows, but its own row stays, ready for
        // new content.
        if (container->HasContent(std::uint8_t(region)))
            SyncTreeWithList(GetTreeModel(), *selectionModel(), *this, row.get(),
                             container->GetContent(std::uint8_t(region)));
        else if (!row->Children.empty())
            GetTreeModel().DeleteChildren(row.get(), 0, int(row->Children.size()));
    }
}

void TTextPlaylistTreeView::UpdateUnderruns() {
    TListTreeModel& model = GetTreeModel();
    TListTreeNode* root = model.Root();
    const bool show = fOptions.Contains(TTextPlaylistTreeViewOption::poUnderruns);
    // Starts with all underrun rows there are; the loop strikes out those it can use again, and
    // the rest is deleted at the end. With the option off nothing is struck out, so they all go.
    std::vector<TListTreeNode*> stale;
    for (const std::unique_ptr<TListTreeNode>& row : root->Children)
        if (row->Kind == cUnderrunNodeKind)
            stale.push_back(row.get());
    if (show)
        for (int i = 0; i < int(root->Children.size()); ++i) {
            // A plain pointer to the row and not a reference to its place in the vector:
            // InsertNode may move the vector's contents, while the row itself stays where it is.
            TListTreeNode* row = root->Children[std::size_t(i)].get();
            const IPlaylistItemMetadataPtr metadata = MetadataOf(*row);
            if (row->Kind != cListItemNodeKind || !metadata ||
                metadata->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun) <= 0)
                continue;
            TListTreeNode* before = i > 0 ? root->Children[std::size_t(i - 1)].get() : nullptr;
            // A row that already stands there is reused. Take rows A and B with a gap before B: at
            // i = 1 the row above is A, so an underrun row goes in at 1 and B moves to 2. The next
            // sync finds that row above B and only refreshes it.
            if (!before || before->Kind != cUnderrunNodeKind) {
                before = model.InsertNode(root, i);
                before->Kind = cUnderrunNodeKind;
                // Follows the item to its new index, so that the loop goes on with the row after
                // it.
                ++i;
            }
            before->Item = row->Item;
            before->Metadata = row->Metadata;
            std::erase(stale, before);
            // The row entered the model without content or was reused for changed values, so the
            // view has to be told to read it again.
            model.NodeChanged(before);
        }
    // Deleting waits until the scan is over, because it shifts the rows that the loop addresses by
    // index.
    for (TListTreeNode* row : stale)
        model.DeleteNode(row);
}

IBaseListPtr TTextPlaylistTreeView::GetParentList(TListTreeNode* iNode) {
    if (!iNode || iNode->Kind != cListItemNodeKind)
        return nullptr;
    TListTreeNode* parent = iNode->Parent;
    // Top-level rows belong to the view's own list; deeper ones to the container or region whose
    // row is their parent.
    if (!parent || parent == GetTreeModel().Root())
        return GetList();
    if (parent->Kind == cListItemNodeKind) {
        if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(parent->Item))
            return container->GetPlaylist();
    } else if (parent->Kind == cRegionNodeKind) {
        if (const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(parent->Item))
            return container->GetContent(std::uint8_t(RegionOfNode(parent)));
    }
    // Reached when the parent row's item holds no list or the parent is of another kind.
    // GetInsertionPoint catches this and refuses the drop.
    throw Exception(QStringLiteral("Invalid parent."));
}

IPlaylistPtr TTextPlaylistTreeView::GetSelectionParent() {
    const std::vector<TListTreeNode*> selected = SelectedItemNodes(GetTreeModel(), *selectionModel(), *this);
    // The first selected row speaks for the whole selection, even if other selected rows lie in
    // other containers. Null without a selection.
    return selected.empty() ? nullptr : std::dynamic_pointer_cast<IPlaylist>(GetParentList(selected.front()));
}

IPlaylistPtr TTextPlaylistTreeView::GetFocusedAndPrevious() {
    return FocusedPair(-1);
}

IPlaylistPtr TTextPlaylistTreeView::GetFocusedAndNext() {
    return FocusedPair(1);
}

IPlaylistPtr TTextPlaylistTreeView::FocusedPair(int iDirection) {
    IPlaylistPtr result = CreateObject<TPlaylist>(fInstance);
    TListTreeNode* focused = FocusedNode();
    if (!focused || focused->Kind != cListItemNodeKind || !focused->Parent)
        return result;
    const auto& siblings = focused->Parent->Children;
    // Walks away from the focused row in the order shown until it meets an item row. With rows A,
    // underrun and B and the focus on B, direction -1 passes over the underrun and finds A.
    for (int i = focused->Row() + iDirection; i >= 0 && i < int(siblings.size()); i += iDirection) {
        const TListTreeNode* neighbour = siblings[std::size_t(i)].get();
        if (neighbour->Kind != cListItemNodeKind)
            continue;
        // Whichever way the search went, the upper row is added first, so A and B come out as A, B
        // from either side.
        const TListTreeNode* first = iDirection < 0 ? neighbour : focused;
        const TListTreeNode* second = iDirection < 0 ? focused : neighbour;
        result->AddWithMetadata(first->Item, first->Metadata);
        result->AddWithMetadata(second->Item, second->Metadata);
        break;
    }
    return result;
}

bool TTextPlaylistTreeView::GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode, IBaseListPtr& oList,
                                              int& oIndex, TListTreeNode*& oNodeOfList) {
    oList = nullptr;
    oNodeOfList = nullptr;
    oIndex = 0;
    if (!GetList())
        return false;
    TListTreeNode* root = GetTreeModel().Root();
    // A drop on the empty area below the rows appends to the view's own list.
    if (!iNode || iNode == root) {
        oList = GetList();
        oIndex = oList->GetCount();
        return true;
    }
    const IPlaylistItemPtr item = PlaylistItemOfNode(iNode);
    switch (iNode->Kind) {
    case cListItemNodeKind: {
        // Only a drop right on the row goes into the container, and only while its items can be
        // seen; otherwise the container is treated like any other item.
        if (iMode == TDropMode::dmOnNode &&
            fOptions.Contains(TTextPlaylistTreeViewOption::poExpandContainers))
            if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item)) {
                oList = container->GetPlaylist();
                oIndex = oList->GetCount();
                oNodeOfList = iNode;
                return true;
            }
        try {
            oList = GetParentList(iNode);
        } catch (const Exception&) {
            // A row under a row that holds no list: nowhere to go.
            return false;
        }
        if (!oList)
            return false;
        // Stays null for the view's own list; for a nested list it is the row under which the new
        // items will appear.
        if (iNode->Parent != root)
            oNodeOfList = iNode->Parent;
        // Taken from the list and not from the row, as sorting and underrun rows make the two
        // differ. For an item at index 2, a drop above or on it gives 2 and a drop below it gives
        // 3; an item no longer in the list gives the end.
        oIndex = oList->IndexOf(iNode->Item);
        if (oIndex < 0)
            oIndex = oList->GetCount();
        else if (iMode == TDropMode::dmBelow)
            ++oIndex;
        return true;
    }
    case cRegionNodeKind: {
        const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item);
        if (iMode == TDropMode::dmAbove || !container)
            return false;
        oList = container->GetContent(std::uint8_t(RegionOfNode(iNode)));
        oIndex = oList ? oList->GetCount() : 0;
        oNodeOfList = iNode->Parent;
        return oList != nullptr;
    }
    case cUnderrunNodeKind:
        oList = GetList();
        // The drop mode plays no part: above, on or below the underrun row, the new items go right
        // before the item that the gap waits for.
        oIndex = oList->IndexOf(iNode->Item);
        if (oIndex < 0)
            oIndex = oList->GetCount();
        return true;
    default:
        return false;
    }
}

bool TTextPlaylistTreeView::CanDropOn(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode) {
    if (GetReadOnly())
        return false;
    // Moves within the view follow the rules of the base class. For the rest, a null source is how
    // Qt reports a drag that began in another program.
    if (IsOwnDrag(iSource))
        return TPersistentListTreeView::CanDropOn(iSource, iTarget, iMode);
    // Another control of the program, or another program while a list is there to take it.
    return iSource || GetList();
}

void TTextPlaylistTreeView::DropOn(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget,
                                   TDropMode iMode, Qt::KeyboardModifiers iShift) {
    if (GetReadOnly() || !GetList())
        return;
    if (IsOwnDrag(iSource)) {
        TPersistentListTreeView::DropOn(iSource, iData, iTarget, iMode, iShift);
        return;
    }
    // Stays null when the drag offers nothing usable, such as text from another program, and the
    // test after the branches ends the drop quietly.
    IPersistentListPtr items;
    if (iSource) {
        // Rows of the program's other views; anything else is the owner's.
        IPersistentListDragSource* source = ListDragSourceOf(iSource, InterfaceID<IPlaylist>());
        if (!source) {
            if (OnDragDrop)
                OnDragDrop(iSource, iData, iTarget, iMode);
            return;
        }
        items = std::dynamic_pointer_cast<IPersistentList>(source->GetDragData(InterfaceID<IPlaylist>()));
    } else if (iData && iData->hasUrls()) {
        // Another program offers files, which the import makes items of.
        items = CreatePlaylistFromFiles(fInstance, MimeDataFileList(*iData), TFileImportTasks::All());
    }
    if (!items || items->GetCount() == 0)
        return;
    IBaseListPtr target;
    int index = 0;
    TListTreeNode* nodeOfList = nullptr;
    if (!GetInsertionPoint(iTarget, iMode, target, index, nodeOfList) || !target)
        return;
    const auto targetList = std::dynamic_pointer_cast<IPersistentList>(target);
    // The rows may show a list that cannot take insertions through this interface; failing loudly
    // is better than losing the dropped items without a word.
    if (!targetList)
        throw EIntfCastError();
    InsertListItems(targetList, index, iShift, items);
    ItemsInserted();
}

void TTextPlaylistTreeView::InsertListItems(const IPersistentListPtr& iTarget, int iIndex,
                                            Qt::KeyboardModifiers iShift, const IPersistentListPtr& iItems) {
    const auto playlist = std::dynamic_pointer_cast<IPlaylist>(iItems);
    if (!iShift.testFlag(Qt::ShiftModifier) || !playlist) {
        TPersistentListTreeView::InsertListItems(iTarget, iIndex, iShift, iItems);
        return;
    }
    // The index is brought into the range from 0 to the count, both included, so the end is a
    // valid place. However many items were dropped, the target grows by one.
    iTarget->Insert(std::clamp(iIndex, 0, iTarget->GetCount()),
                    WrapPlaylistInContainer(fInstance, playlist, true));
}

void TTextPlaylistTreeView::WriteClipboardList(TClipboardWriter& ioClipboard,
                                               const IPersistentListPtr& iList) {
    // Only a playlist can be written in the playlist formats; any other list goes out the way the
    // base class does it.
    if (const auto playlist = std::dynamic_pointer_cast<IPlaylist>(iList))
        WritePlaylistClipboardData(ioClipboard, playlist);
    else
        TPersistentListTreeView::WriteClipboardList(ioClipboard, iList);
}

IPersistentListPtr TTextPlaylistTreeView::ReadClipboardList() {
    IPersistentListPtr list = TPersistentListTreeView::ReadClipboardList();
    if (list->GetCount() == 0 && ClipboardHasFileList())
        return CreatePlaylistFromFiles(fInstance, ClipboardGetFileList(), TFileImportTasks::All());
    return list;
}

void TTextPlaylistTreeView::ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) {
    TPersistentListTreeView::ListItemChanged(iItem, iNode);
    // The base class has dealt with the changed row itself, but a container's rows below it depend
    // on its content, so the tree is synced again. For plain items that would be wasted work.
    if (std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem) ||
        std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem)) {
        BeginSync();
        SyncWithList();
        EndSync();
    }
}

void TTextPlaylistTreeView::startDrag(Qt::DropActions) {
    if (!fOptions.Contains(TTextPlaylistTreeViewOption::poDragSource))
        return;
    const IPlaylistPtr selection = GetPlaylistSelection();
    if (!selection || selection->GetCount() == 0)
        return;
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the data, hence the release; Qt also deletes the drag object itself
    // once the drag is over.
    drag->setMimeData(CreatePlaylistMimeData(selection).release());
    // Within the view a drop moves the rows; elsewhere it copies them.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::CopyAction);
}

void TTextPlaylistTreeView::mouseDoubleClickEvent(QMouseEvent* iEvent) {
    const QModelIndex index = indexAt(iEvent->position().toPoint());
    // Clicks beside the rows and with other buttons get the default handling and reach neither
    // OnColumnDblClick nor the dialog.
    if (!index.isValid() || iEvent->button() != Qt::LeftButton) {
        TPersistentListTreeView::mouseDoubleClickEvent(iEvent);
        return;
    }
    // An owner that acts on the double click (a browser inserts the row) takes it instead
    // of the dialog.
    if (OnColumnDblClick) {
        OnColumnDblClick(index.column());
        return;
    }
    TPersistentListTreeView::mouseDoubleClickEvent(iEvent);
    TListTreeNode* focused = FocusedNode();
    // Stricter than the menu entry, which also opens the dialog, read only, in a read-only view.
    // The focused row must be selected too, since a Ctrl click can leave the focus on a row it has
    // just deselected.
    if (!GetReadOnly() && fOptions.Contains(TTextPlaylistTreeViewOption::poEditItem) && focused &&
        selectionModel()->isSelected(GetTreeModel().IndexOf(focused)))
        PopupPropertiesClick();
}
