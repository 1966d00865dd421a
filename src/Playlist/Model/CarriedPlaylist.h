#pragma once

#include "Playlist/Model/ContentOwner.h"
#include "Playlist/Model/Playlist.h"

// The playlist an embedded-playlist item carries: an ordinary playlist of items of every
// kind, which refuses only the item that carries it.
class TCarriedPlaylist : public TPlaylist {
    ONDALIS_OBJECT(TCarriedPlaylist, TPlaylist)
public:
    explicit TCarriedPlaylist(IInstanceDataPtr iInstance) : TCarriedPlaylist(std::move(iInstance), nullptr) {}
    // iOwner: the carrying item, not counted; it lets go with ReleaseOwner.
    TCarriedPlaylist(IInstanceDataPtr iInstance, IPlaylistItem* iOwner);
    void ReleaseOwner() { fOwner.Release(); }

protected:
    void DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;

private:
    TContentOwner fOwner;
};
