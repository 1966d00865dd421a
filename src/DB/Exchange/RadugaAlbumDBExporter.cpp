/*
 * Writes an item as its bare file name, which the rotation export also uses.
 */
#include "DB/Exchange/RadugaAlbumDBExporter.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

QString RadugaExportedFilename(const IPlaylistItemPtr& iItem) {
    // AsFile is asked only of an item that says it is a file; a null from either way ends in the
    // exception.
    const IFilePlaylistItemPtr file = iItem->IsFile() ? iItem->AsFile() : nullptr;
    if (!file)
        throw EMessage(Translate("Error: Cannot export the item \"%1\" - only files are supported.")
                           .arg(iItem->GetTitle()));
    return file->GetFilename();
}

QString TBaseRadugaAlbumDBExporter::FormatItemLine(const IDBConnectionPtr&, const IPlaylistItemPtr& iItem) {
    return RadugaExportedFilename(iItem);
}
