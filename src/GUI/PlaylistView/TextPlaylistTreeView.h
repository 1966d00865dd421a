#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"
#include "GUI/Controls/PersistentListTreeView.h"

#include <functional>
#include <vector>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

ONDALIS_ENUM(TTextPlaylistTreeViewOption, "po",
             (poDragSource, poDragDestination, poSorting, poEditItem, poUnderruns, poExpandContainers), ())
using TTextPlaylistTreeViewOptions = TEnumSet<TTextPlaylistTreeViewOption>;

// A playlist shown as plain text rows, one column per item property: the view of the
// browsers whose content is a playlist. Its rows can be dragged onto the playlist views.
// With poExpandContainers, containers show their items and region containers one row per
// region (named after it) with that region's items below; with poUnderruns, a red row
// before an item tells the gap that waits for it.
//
// Rows are copied, cut and pasted as playlist XML, text and, for the file items, a file
// list; what other programs drop or leave on the clipboard as files is imported with every
// import task. With Shift held at a drop, the dropped items arrive wrapped in one container.
// With a column section the column layout is read at creation and written back at the end.
class TTextPlaylistTreeView : public TPersistentListTreeView {
public:
    enum TColumn { colNumber, colTime, colID, colExternalID, colTitle, colArtist, colDuration, colFilename };
    // The kinds of rows besides the item rows (cListItemNodeKind).
    static constexpr int cUnderrunNodeKind = 2;
    static constexpr int cRegionNodeKind = 3;
    // The value of the "Time" column of a row: -2 shows "-", -1 "?", other negatives nothing.
    using TGetTimeValue =
        std::function<TDateTime(const IPlaylistItemPtr& iItem, const IInterfacePtr& iMetadata)>;
    using TColumnDblClick = std::function<void(int iColumn)>;

    TTextPlaylistTreeView(QWidget* iOwner, const QString& iColumnSection, IInstanceDataPtr iInstance);
    TTextPlaylistTreeView(QWidget* iOwner, const IPlaylistPtr& iPlaylist, const QString& iColumnSection,
                          IInstanceDataPtr iInstance);
    ~TTextPlaylistTreeView() override;

    TTextPlaylistTreeViewOptions GetOptions() const { return fOptions; }
    void SetOptions(TTextPlaylistTreeViewOptions iValue);
    const QString& GetColumnSection() const { return fColumnSection; }
    void SetColumnVisible(TColumn iColumn, bool iVisible) { setColumnHidden(iColumn, !iVisible); }
    // Shows exactly these columns.
    void UseColumns(const std::vector<TColumn>& iColumns);
    virtual std::vector<TColumn> GetDefaultColumns() const;

    // The selected items, with their metadata, as copies in a new playlist.
    IPlaylistPtr GetPlaylistSelection();
    // The item's title, followed by " - " and its artist while the Artist column is hidden.
    QString TitleOf(const IPlaylistItemPtr& iItem) const;
    // The start time of a row: -2 not played, -1 not known. A child row counts from its
    // parent's start, adding its item's own calculated start inside the container.
    TDateTime GetStartTime(const TListTreeNode* iNode);
    IPlaylistItemPtr PlaylistItemOfNode(const TListTreeNode* iNode) const;
    // The region number of a region row, 0 for other rows.
    int RegionOfNode(const TListTreeNode* iNode) const;
    // The playlist that holds the first selected row.
    IPlaylistPtr GetSelectionParent();
    // A new playlist with the item row before the focused one and the focused one (or the
    // focused one and the next), with their metadata; rows of other kinds are passed over.
    // Empty when the focused row is no item row or has no such neighbour.
    IPlaylistPtr GetFocusedAndPrevious();
    IPlaylistPtr GetFocusedAndNext();
    // Onto a container's row (while containers are expanded) its content's end; onto or
    // below a region row that region's end; an underrun row stands for its item.
    bool GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode, IBaseListPtr& oList, int& oIndex,
                           TListTreeNode*& oNodeOfList) override;

    bool HasDragData(const TInterfaceID& iType) override;
    IInterfacePtr GetDragData(const TInterfaceID& iType) override;

    QAction* GetErrorCheckAction() const { return fMIErrorCheck; }
    QAction* GetPropertiesAction() const { return fMIProperties; }
    bool CanDropOn(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode) override;
    void DropOn(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget, TDropMode iMode,
                Qt::KeyboardModifiers iShift) override;
    // The focused item's properties dialog (read only in a read-only view), between the
    // hooks BeforeEditItem and ItemEdited.
    virtual void PopupPropertiesClick();
    void UpdatePopupMenu() override;

    TGetTimeValue OnGetTimeValue;
    // A double click on a row's column, before the properties dialog opens for it.
    TColumnDblClick OnColumnDblClick;

protected:
    // Hooks of the views that derive from this one; nothing here.
    virtual void BeforeEditItem(const IPlaylistItemPtr& iItem) {}
    virtual void ItemEdited(const IPlaylistItemPtr& iItem, int iModalResult) {}
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    void AssignList(const IBaseListPtr& iValue) override;
    void SyncWithList() override;
    IBaseListPtr GetParentList(TListTreeNode* iNode) override;
    void ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) override;
    void WriteClipboardList(TClipboardWriter& ioClipboard, const IPersistentListPtr& iList) override;
    // Files on the clipboard count when it holds no playlist items.
    IPersistentListPtr ReadClipboardList() override;
    void InsertListItems(const IPersistentListPtr& iTarget, int iIndex, Qt::KeyboardModifiers iShift,
                         const IPersistentListPtr& iItems) override;
    // Only two item rows have an order; by the column's value, titles and artists in natural
    // order without regard to case.
    int CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn);
    void startDrag(Qt::DropActions iSupportedActions) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;

private:
    IPlaylistPtr FocusedPair(int iDirection);
    void ExpandContainers(TListTreeNode* iNode);
    void SyncRegions(TListTreeNode* iNode);
    void UpdateUnderruns();
    QVariant RowBackground(const TListTreeNode& iNode);

    QString fColumnSection;
    IPlaylistPtr fPlaylist;
    TTextPlaylistTreeViewOptions fOptions;
    QString fClockFormat;
    QAction* fMIErrorCheck = nullptr;
    QAction* fMIProperties = nullptr;
};
