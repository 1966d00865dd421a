#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Playlist/Model/Playlist.h"

#include <functional>
#include <vector>

// Routines that combine the instance and playlists. They keep no state.

using TPlaylistItemVisit = std::function<void(const IPlaylistItemPtr&)>;

// A new container item from the factory, titled "Container" (translated), whose inner
// playlist holds the items of iPlaylist: clones of them with iCopy, the same item objects
// otherwise.
IPlaylistItemPtr WrapPlaylistInContainer(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist,
                                         bool iCopy);

// Whether a pre-listen takes entries dragged onto it: there is one, and the first can be played.
bool CanPreListen(const IPlaylistPtr& iItems);
// What a pre-listen plays of entries dragged onto it: with iHook a hook container of them,
// one entry as a copy, several copied into a new container. None when there is no entry or
// the first cannot be played.
IPlaylistItemPtr PreListenItemOf(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems, bool iHook);

// Depth first: the item, then everything inside it (the inner playlist of a container-like
// item, the content of the regions 1 to 255 of a region container), then the next item.
void ForEachItemRecursive(const IPlaylistItemPtr& iItem, const TPlaylistItemVisit& iVisit);
// ForEachItemRecursive for each entry in order, under the playlist's read lock.
void ForEachPlaylistItemRecursive(const IPlaylistPtr& iPlaylist, const TPlaylistItemVisit& iVisit);

// What a playback control answers for GetUpcomingItems: under the playlist's read lock,
// the items from iNextIndex to the end whose type is in iTypes, leaving out entries in
// history and entries flagged as overflow.
std::vector<IPlaylistItemPtr> GetUpcomingPlaylistItems(const IPlaylistPtr& iPlaylist, int iNextIndex,
                                                       TPlaylistItemTypes iTypes);
