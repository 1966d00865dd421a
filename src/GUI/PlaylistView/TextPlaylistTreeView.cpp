#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include "Classes/Interfaces/FilePlaylistItemInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/Clipboard.h"
#include "Playlist/Model/Playlist.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

TTextPlaylistTreeView::TTextPlaylistTreeView(QWidget* iOwner, const QString& iColumnSection,
                                             IInstanceDataPtr iInstance)
    : TBaseListTreeView(iOwner, std::move(iInstance)), fColumnSection(iColumnSection) {
    // Playlists announce their changes under a name of their own.
    fListChangeMessage = QStringLiteral("PLAYLIST_CHANGE");
    GetTreeModel().SetColumns({Translate("#"), Translate("Time"), Translate("ID"), Translate("Ext. ID"),
                               Translate("Title"), Translate("Artist"), Translate("Duration"),
                               Translate("Filename")});
    for (TColumn hidden : {colID, colExternalID, colFilename})
        setColumnHidden(hidden, true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(colTitle, QHeaderView::Stretch);
    SetReadOnly(true);
    SetOptions({TTextPlaylistTreeViewOption::poDragSource});
}

void TTextPlaylistTreeView::SetOptions(TTextPlaylistTreeViewOptions iValue) {
    fOptions = iValue;
    setDragEnabled(iValue.Contains(TTextPlaylistTreeViewOption::poDragSource));
    setDragDropMode(iValue.Contains(TTextPlaylistTreeViewOption::poDragSource)
                        ? QAbstractItemView::DragOnly
                        : QAbstractItemView::NoDragDrop);
    SetAutoSort(iValue.Contains(TTextPlaylistTreeViewOption::poSorting));
    SetReadOnly(!iValue.Contains(TTextPlaylistTreeViewOption::poEditItem));
}

IPlaylistPtr TTextPlaylistTreeView::GetPlaylistSelection() {
    const auto list = std::dynamic_pointer_cast<IPlaylist>(GetList());
    if (!list)
        return nullptr;
    return std::dynamic_pointer_cast<IPlaylist>(GetSelection()->Clone());
}

bool TTextPlaylistTreeView::HasDragData(const TInterfaceID& iType) {
    return iType == InterfaceID<IPlaylist>() && std::dynamic_pointer_cast<IPlaylist>(GetList()) != nullptr;
}

IInterfacePtr TTextPlaylistTreeView::GetDragData(const TInterfaceID& iType) {
    if (!HasDragData(iType))
        throw Exception(QStringLiteral("Invalid data type"));
    return GetPlaylistSelection();
}

QString TTextPlaylistTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const auto item = std::dynamic_pointer_cast<IPlaylistItem>(iNode.Item);
    if (!item)
        return {};
    switch (iColumn) {
    case colNumber:
        return QString::number(iNode.Row() + 1);
    case colTime: {
        if (!OnGetTimeValue)
            return {};
        const TDateTime time = OnGetTimeValue(item, iNode.Metadata);
        if (time == -2)
            return QStringLiteral("-");
        if (time == -1)
            return QStringLiteral("?");
        return time < 0 ? QString() : FormatDateTime(QStringLiteral("hh:nn:ss"), time);
    }
    case colID:
        return item->GetDatabaseID();
    case colExternalID:
        return item->GetExternalID();
    case colTitle:
        return item->GetTitle();
    case colArtist:
        return item->GetArtist();
    case colDuration:
        return FormatTimeValue(QStringLiteral("h:nn:ss"), true, item->GetDuration());
    case colFilename:
        if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item))
            return file->GetFilename();
        return {};
    default:
        return {};
    }
}

void TTextPlaylistTreeView::startDrag(Qt::DropActions) {
    if (!fOptions.Contains(TTextPlaylistTreeViewOption::poDragSource))
        return;
    const IPlaylistPtr selection = GetPlaylistSelection();
    if (!selection || selection->GetCount() == 0)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(CreatePlaylistMimeData(selection).release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void TTextPlaylistTreeView::mouseDoubleClickEvent(QMouseEvent* iEvent) {
    const QModelIndex index = indexAt(iEvent->position().toPoint());
    if (index.isValid() && iEvent->button() == Qt::LeftButton && OnColumnDblClick) {
        OnColumnDblClick(index.column());
        return;
    }
    TBaseListTreeView::mouseDoubleClickEvent(iEvent);
}
