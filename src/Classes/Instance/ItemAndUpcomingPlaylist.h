#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"

#include <vector>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// The item followed by what is still to come after it in the playlist that plays it:
// the context of the %+ variables. The playback control that holds the item is searched
// from the second one on; the first control stands in when none holds it. Without an
// engine the list holds the item alone.
std::vector<IPlaylistItemPtr> CreateItemAndUpcomingPlaylist(const IInstanceDataPtr& iInstance,
                                                            const IPlaylistItemPtr& iItem,
                                                            TPlaylistItemTypes iItemTypes);
