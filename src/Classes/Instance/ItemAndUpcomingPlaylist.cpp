/*
 * Builds a list from one item and the upcoming items of a single playback control, chosen by
 * asking the engine's controls for that item.
 */
#include "Classes/Instance/ItemAndUpcomingPlaylist.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"

std::vector<IPlaylistItemPtr> CreateItemAndUpcomingPlaylist(const IInstanceDataPtr& iInstance,
                                                            const IPlaylistItemPtr& iItem,
                                                            TPlaylistItemTypes iItemTypes) {
    std::vector<IPlaylistItemPtr> result{iItem};
    const IEnginePtr engine = iInstance->GetEngine();
    if (!engine || engine->GetPlaybackControlCount() == 0)
        return result;
    IPlaybackControlPtr control = engine->GetPlaybackControl(0);
    // Control 0 is already the fallback, so it is not asked: with three controls, 1 and 2 are
    // searched, and an item in neither gets control 0's upcoming items.
    for (int i = 1; i < engine->GetPlaybackControlCount(); ++i) {
        IPlaybackControlPtr candidate = engine->GetPlaybackControl(i);
        if (candidate && candidate->IndexOfItem(iItem) >= 0) {
            control = std::move(candidate);
            break;
        }
    }
    // Control 0 may be empty; the result then stays the item alone.
    if (control) {
        std::vector<IPlaylistItemPtr> upcoming = control->GetUpcomingItems(iItemTypes);
        result.insert(result.end(), upcoming.begin(), upcoming.end());
    }
    return result;
}
