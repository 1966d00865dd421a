#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Messaging/BaseMessage.h"

#include <QString>

#include <atomic>
#include <vector>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// The item whose content a playlist is (a container's inner playlist, a region's
// playlist, an embedded playlist). The item holds the playlist; the playlist names the
// item only to refuse it as its own content, and forgets it when the item goes.
class TContentOwner {
public:
    explicit TContentOwner(IPlaylistItem* iOwner) : fOwner(iOwner) {}
    void Release() { fOwner = nullptr; }
    // Raises when iItem is the owner or holds it anywhere inside: an item within itself
    // would be laid out, timed and checked for ever.
    void RefuseCycle(const IPlaylistItemPtr& iItem) const;

private:
    std::atomic<IPlaylistItem*> fOwner;
};

// Whether iItem is iTarget or holds it: in a container-like item's playlist, in a region
// container's regions or as its filler, at any depth.
bool ItemHolds(const IPlaylistItemPtr& iItem, const IPlaylistItem* iTarget);
// ItemHolds(iItem, iOwner), answered at once (false) for an owner that was never put into
// any item: what every loader and copy meets, level by level.
bool MayHoldWithin(const IPlaylistItemPtr& iItem, IPlaylistItem* iOwner);
// Notes that iItem goes into an item's content or becomes its filler (see MayHoldWithin).
void MarkAsContent(const IPlaylistItemPtr& iItem);

// Whether the message of a content playlist tells that its items changed (its entries'
// metadata alone does not count).
bool IsContentChange(const IBaseMessagePtr& iMessage);
// "summary: error" for each item of the lists whose error check fails, in order, joined
// with ", "; empty when every item is fine.
QString ContentErrors(const std::vector<IPlaylistPtr>& iLists);
