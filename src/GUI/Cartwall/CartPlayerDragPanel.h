#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QWidget>

#include <memory>

class QMimeData;
class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// The invisible source of a tile's drag: it carries the cart's playlist item, as a playlist
// of one, into playlists, onto other tiles and to other programs.
class TCartPlayerDragPanel final : public QWidget {
public:
    TCartPlayerDragPanel(IInstanceDataPtr iInstance, QWidget* iTile);

    void SetItem(IPlaylistItemPtr iItem) { fItem = std::move(iItem); }
    // Only the program's playlist format.
    bool HasDragData(const QString& iFormat) const;
    // A new playlist holding a copy of the cart's item; "Invalid data type" for any other
    // format.
    IPlaylistPtr GetDragData(const QString& iFormat) const;
    // What a drag of the tile carries: the playlist in the program's format, as text, and the
    // item's file.
    std::unique_ptr<QMimeData> CreateMimeData() const;
    // Runs the drag until it ends.
    void StartDrag();

private:
    IInstanceDataPtr fInstance;
    IPlaylistItemPtr fItem;
};
