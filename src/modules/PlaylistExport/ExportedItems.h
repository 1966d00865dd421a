#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

#include <functional>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// Calls iVisit for every item of the playlist in order, and for the items of each
// container's inner playlist and of each region container's regions 1 to 255 that have
// content, right after the item that holds them.
void ForEachExportedItem(const IPlaylistPtr& iPlaylist,
                         const std::function<void(const IPlaylistItemPtr&)>& iVisit);

// The database link dropped, so that the item stands on its own.
void DropDatabaseLink(const IPlaylistItemPtr& iItem);
