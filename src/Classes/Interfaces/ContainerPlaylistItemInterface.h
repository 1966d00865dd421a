#pragma once

#include "Classes/Interfaces/PlaylistItemInterface.h"

// Items that hold other items: the content of a container-like item is one playlist, a
// region container holds one playlist per region. The playlists are declared with the
// playlist model; this layer passes them on only.

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// An item whose content is one inner playlist (containers, embedded playlists).
class IContainerLikePlaylistItem : public virtual IPlaylistItem {
public:
    // The inner playlist, the same object for the item's whole life.
    virtual IPlaylistPtr GetPlaylist() = 0;
};
using IContainerLikePlaylistItemPtr = std::shared_ptr<IContainerLikePlaylistItem>;

// The container item proper, which plays its inner items one after the other.
class IContainerPlaylistItem : public virtual IContainerLikePlaylistItem {};
using IContainerPlaylistItemPtr = std::shared_ptr<IContainerPlaylistItem>;

// An item with a playlist of its own for each region 1 to 255, played in each region at
// the same time. It is not container-like.
class IRegionContainerPlaylistItem : public virtual IPlaylistItem {
public:
    // True when the region's playlist exists and holds at least one item.
    virtual bool HasContent(std::uint8_t iRegion) = 0;
    // The region's playlist, created empty on first use.
    virtual IPlaylistPtr GetContent(std::uint8_t iRegion) = 0;
};
using IRegionContainerPlaylistItemPtr = std::shared_ptr<IRegionContainerPlaylistItem>;
