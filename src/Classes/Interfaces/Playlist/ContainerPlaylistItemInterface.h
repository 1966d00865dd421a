#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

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

// The container item proper, which plays its inner items as one source, laid out one
// after the other.
class IContainerPlaylistItem : public virtual IContainerLikePlaylistItem {
public:
    // The fade length its callers want at the joins of the inner items; stored and copied,
    // the container's own playback does not read it.
    virtual TTimeValue GetInnerFadeDuration() = 0;
    virtual void SetInnerFadeDuration(TTimeValue iValue) = 0;
};
using IContainerPlaylistItemPtr = std::shared_ptr<IContainerPlaylistItem>;

// An item that carries a playlist to be unpacked in its place by the playback control;
// it is not played itself.
class IEmbeddedPlaylistPlaylistItem : public virtual IContainerLikePlaylistItem {};
using IEmbeddedPlaylistPlaylistItemPtr = std::shared_ptr<IEmbeddedPlaylistPlaylistItem>;

// How a region container pads the regions that are shorter than its longest one.
ONDALIS_ENUM(TAutoFillMethod, "afm", (afmNone, afmSilence, afmFillerFadeOut, afmFillerFadeIn),
             ("None", "Silence", "Use filler (fade out at end)", "Use filler (fade in and play until end)"))

// An item with a playlist of its own for each region 1 to 255, played in each region at
// the same time. It is not container-like. Region 0 is refused with a range error.
class IRegionContainerPlaylistItem : public virtual IPlaylistItem {
public:
    // True when the region's playlist exists and holds at least one item.
    virtual bool HasContent(std::uint8_t iRegion) = 0;
    // The region's playlist, created empty on first use.
    virtual IPlaylistPtr GetContent(std::uint8_t iRegion) = 0;
    virtual TAutoFillMethod GetAutoFillMethod() = 0;
    virtual void SetAutoFillMethod(TAutoFillMethod iValue) = 0;
    // The stored object itself; copies of it pad the regions with the filler methods.
    virtual IPlaylistItemPtr GetFiller() = 0;
    virtual void SetFiller(const IPlaylistItemPtr& iValue) = 0;
};
using IRegionContainerPlaylistItemPtr = std::shared_ptr<IRegionContainerPlaylistItem>;
