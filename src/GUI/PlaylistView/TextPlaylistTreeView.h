#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Controls/PersistentListDragSource.h"

#include <functional>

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
class TTextPlaylistTreeView : public TBaseListTreeView, public IPersistentListDragSource {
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

    TTextPlaylistTreeViewOptions GetOptions() const { return fOptions; }
    void SetOptions(TTextPlaylistTreeViewOptions iValue);
    const QString& GetColumnSection() const { return fColumnSection; }
    void SetColumnVisible(TColumn iColumn, bool iVisible) { setColumnHidden(iColumn, !iVisible); }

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

    bool HasDragData(const TInterfaceID& iType) override;
    IInterfacePtr GetDragData(const TInterfaceID& iType) override;

    QAction* GetErrorCheckAction() const { return fMIErrorCheck; }
    QAction* GetPropertiesAction() const { return fMIProperties; }
    // The focused item's properties dialog (read only in a read-only view), between the
    // hooks BeforeEditItem and ItemEdited.
    virtual void PopupPropertiesClick();
    void UpdatePopupMenu() override;

    TGetTimeValue OnGetTimeValue;
    TColumnDblClick OnColumnDblClick;

protected:
    // Hooks of the views that derive from this one; nothing here.
    virtual void BeforeEditItem(const IPlaylistItemPtr& iItem) {}
    virtual void ItemEdited(const IPlaylistItemPtr& iItem, int iModalResult) {}
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    void SyncWithList() override;
    IBaseListPtr GetParentList(TListTreeNode* iNode) override;
    // Only two item rows have an order; by the column's value, titles and artists in natural
    // order without regard to case.
    int CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn);
    void startDrag(Qt::DropActions iSupportedActions) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;

private:
    void ExpandContainers(TListTreeNode* iNode);
    void SyncRegions(TListTreeNode* iNode);
    void UpdateUnderruns();
    QVariant RowBackground(const TListTreeNode& iNode);

    QString fColumnSection;
    TTextPlaylistTreeViewOptions fOptions;
    QString fClockFormat;
    QAction* fMIErrorCheck = nullptr;
    QAction* fMIProperties = nullptr;
};
