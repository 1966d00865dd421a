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
class TTextPlaylistTreeView : public TBaseListTreeView, public IPersistentListDragSource {
public:
    enum TColumn { colNumber, colTime, colID, colExternalID, colTitle, colArtist, colDuration, colFilename };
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

    bool HasDragData(const TInterfaceID& iType) override;
    IInterfacePtr GetDragData(const TInterfaceID& iType) override;

    TGetTimeValue OnGetTimeValue;
    TColumnDblClick OnColumnDblClick;

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    void startDrag(Qt::DropActions iSupportedActions) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;

private:
    QString fColumnSection;
    TTextPlaylistTreeViewOptions fOptions;
};
