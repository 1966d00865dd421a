#pragma once

#include "Playlist/Items/AggregatedPlaylistItem.h"

class IPlaylist;

// The stand-in item on which the mix editor pre-listens its playlist: the playlist's items,
// as they are at each build, laid out one after another as one source on region 0, each Cue
// In on the previous item's end point. The items stay the playlist's; nothing is copied.
class TMixEditorSourceItem : public TAggregatedPlaylistItem {
    ONDALIS_OBJECT(TMixEditorSourceItem, TAggregatedPlaylistItem)
public:
    TMixEditorSourceItem(IInstanceDataPtr iInstance, std::shared_ptr<IPlaylist> iPlaylist);

    // A new layout of the playlist, for the first build and for following edits while the
    // source plays.
    IMultiPlaylistPtr LayOutPlaylist();
    IMultiPlaylistPtr BuildMultiPlaylist(const IPlaylistPtr& iBlacklist, int& oErrorCount) override;

private:
    const std::shared_ptr<IPlaylist> fPlaylist;
};
