#pragma once

#include "Playlist/Model/ContainerPlaylist.h"

// The playlist of one region of a region container: like a container's inner playlist,
// but stored with its entries' metadata.
class TRegionContentPlaylist : public TContainerPlaylist {
    ONDALIS_OBJECT(TRegionContentPlaylist, TContainerPlaylist,
                   PersistentXMLNodeNameAttribute("RegionContent"))
public:
    explicit TRegionContentPlaylist(IInstanceDataPtr iInstance)
        : TRegionContentPlaylist(std::move(iInstance), nullptr) {}
    // iOwner: the region container, not counted; it lets go with ReleaseOwner.
    TRegionContentPlaylist(IInstanceDataPtr iInstance, IPlaylistItem* iOwner)
        : TContainerPlaylist(std::move(iInstance), iOwner) {
        fSerializeMetadata = true;
    }
};
