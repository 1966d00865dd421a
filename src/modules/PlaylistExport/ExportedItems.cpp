/*
 * Walks a playlist with its nested playlists depth first, and clears the database link of a single
 * item.
 */
#include "modules/PlaylistExport/ExportedItems.h"

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Playlist/Model/Playlist.h"

void ForEachExportedItem(const IPlaylistPtr& iPlaylist,
                         const std::function<void(const IPlaylistItemPtr&)>& iVisit) {
    for (int i = 0; i < iPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr item = iPlaylist->GetItem(i);
        // The visit comes before the casts, so a holder is seen ahead of its contents.
        iVisit(item);
        if (const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(item)) {
            ForEachExportedItem(container->GetPlaylist(), iVisit);
        } else if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item)) {
            // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop
            // would never end.
            for (int region = 1; region <= 255; ++region)
                if (regions->HasContent(static_cast<std::uint8_t>(region)))
                    ForEachExportedItem(regions->GetContent(static_cast<std::uint8_t>(region)), iVisit);
        }
    }
}

void DropDatabaseLink(const IPlaylistItemPtr& iItem) {
    iItem->SetDatabase(QString());
    iItem->SetDatabaseID(QString());
}
