/*
 * Presents a playlist as one aggregated item for pre-listening. Each layout is a new multi
 * playlist around the same playlist, so calling LayOutPlaylist again after an edit yields the
 * current state; it passes no blacklist and discards the error count.
 */
#include "GUI/MixEditor/MixEditorSourceItem.h"

#include "Playlist/Model/MultiPlaylist.h"
#include "Playlist/Model/Playlist.h"

TMixEditorSourceItem::TMixEditorSourceItem(IInstanceDataPtr iInstance, std::shared_ptr<IPlaylist> iPlaylist)
    : TAggregatedPlaylistItem(std::move(iInstance)), fPlaylist(std::move(iPlaylist)) {}

IMultiPlaylistPtr TMixEditorSourceItem::LayOutPlaylist() {
    int errors = 0;
    return BuildMultiPlaylist(nullptr, errors);
}

IMultiPlaylistPtr TMixEditorSourceItem::BuildMultiPlaylist(const IPlaylistPtr& iBlacklist, int& oErrorCount) {
    const auto result = CreateObject<TMultiPlaylist>(fInstance);
    result->AddPlaylist(fPlaylist, 0, true, 0, 0, 0, iBlacklist);
    oErrorCount = fPlaylist->GetErrorCount();
    return result;
}
