/*
 * Offers a tile's item for dragging, as a playlist that holds a clone of it. The widget hides
 * itself on construction and acts as the source of the drag.
 */
#include "GUI/Cartwall/CartPlayerDragPanel.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/Forms/Clipboard.h"
#include "Playlist/Model/Playlist.h"

#include <QDrag>
#include <QMimeData>

TCartPlayerDragPanel::TCartPlayerDragPanel(IInstanceDataPtr iInstance, QWidget* iTile)
    : QWidget(iTile), fInstance(std::move(iInstance)) {
    hide();
}

bool TCartPlayerDragPanel::HasDragData(const QString& iFormat) const {
    return iFormat == ClipboardRegisterFormat(cPlaylistClipboardFormatName);
}

IPlaylistPtr TCartPlayerDragPanel::GetDragData(const QString& iFormat) const {
    if (!HasDragData(iFormat))
        throw Exception(QStringLiteral("Invalid data type"));
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance, false);
    // Without an item the playlist stays empty, and the drag carries that.
    if (fItem)
        if (const auto copy = std::dynamic_pointer_cast<IPlaylistItem>(fItem->Clone()))
            playlist->Add(copy);
    return playlist;
}

std::unique_ptr<QMimeData> TCartPlayerDragPanel::CreateMimeData() const {
    return CreatePlaylistMimeData(GetDragData(ClipboardRegisterFormat(cPlaylistClipboardFormatName)));
}

void TCartPlayerDragPanel::StartDrag() {
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the data, hence the release; Qt deletes the drag object itself
    // after exec.
    drag->setMimeData(CreateMimeData().release());
    drag->exec(Qt::CopyAction);
}
