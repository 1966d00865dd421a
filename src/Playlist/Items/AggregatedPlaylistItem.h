#pragma once

#include "Playlist/Items/PlayablePlaylistItem.h"
#include "Playlist/Model/MultiPlaylist.h"

// The base of the items whose sound is a combination of other items (containers, region
// containers): each hands out its content as a multi-playlist, and the source is built
// here, once for all of them.
class TAggregatedPlaylistItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TAggregatedPlaylistItem, TCueablePlaylistItem)
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;

    // Opens every inner item once, so that a broken one fails the build or, with
    // pioFailsafeContainerPlayback, is logged and left out (the source then carries
    // asoWarning); then builds one source per region on that region's device, or one
    // multi-region source where the device can, joined under a slave source when there are
    // several (or none). "Container is empty." when nothing is left to play.
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override;

    // A new multi-playlist of the item's content, leaving out what iBlacklist (may be
    // empty) holds; oErrorCount: the error items the content holds. The caller holds the
    // item's lock.
    virtual IMultiPlaylistPtr BuildMultiPlaylist(const IPlaylistPtr& iBlacklist, int& oErrorCount) = 0;

private:
    IMultiPlaylistPtr LayOut(const IPlaylistPtr& iBlacklist, int& oErrorCount);
};
