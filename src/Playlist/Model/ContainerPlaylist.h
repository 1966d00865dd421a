#pragma once

#include "Playlist/Model/ContentOwner.h"
#include "Playlist/Model/Playlist.h"

// The inner playlist of a container: cueable items only, stored without their entries'
// metadata, and timed from 0 (the container's start) rather than from a clock time.
class TContainerPlaylist : public TOnlyCueablePlaylist {
    ONDALIS_OBJECT(TContainerPlaylist, TOnlyCueablePlaylist)
public:
    explicit TContainerPlaylist(IInstanceDataPtr iInstance)
        : TContainerPlaylist(std::move(iInstance), nullptr) {}
    // iOwner: the container, not counted; it lets go with ReleaseOwner.
    TContainerPlaylist(IInstanceDataPtr iInstance, IPlaylistItem* iOwner);
    void ReleaseOwner() { fOwner.Release(); }

protected:
    void DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    TDateTime DoGetBaseTime() override { return 0; }

private:
    TContentOwner fOwner;
};
