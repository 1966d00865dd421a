/*
 * Picks the ID and file name to write for an item and converts its times to milliseconds.
 */
#include "modules/PlaylistImportPro/ExportedItemFields.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"

#include <cmath>

QString ExportedID(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem) {
    // Without a connection the database ID is used.
    if (iConnection && iConnection->GetOptions().Contains(TDBOption::dboUseExternalIDs))
        return iItem->GetExternalID();
    return iItem->GetDatabaseID();
}

QString ExportedFilename(const IPlaylistItemPtr& iItem) {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    return file ? file->GetFilename() : QString();
}

// Rounds down, not to the nearest: 1.9999 s gives 1999, and -0.0015 s gives -2.
std::int64_t WholeMilliseconds(TTimeValue iValue) {
    // A little above the exact value, so that 0.25 s stored as 0.2499999... still gives 250.
    return static_cast<std::int64_t>(std::floor(iValue * 1000 + 1e-6));
}
