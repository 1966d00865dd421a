/*
 * Saves through TPlaylist's own XML writer; a null playlist or another implementation of the
 * interface raises EIntfCastError before any file is written.
 */
#include "Playlist/Files/KXPPlaylistExporter.h"

#include "Classes/Object/Exceptions.h"
#include "Playlist/Model/Playlist.h"

void TKXPPlaylistExporter::SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                                        const IProgressIndicatorPtr&) {
    const auto playlist = std::dynamic_pointer_cast<TPlaylist>(iPlaylist);
    if (!playlist)
        throw EIntfCastError();
    playlist->SaveToXMLFile(iFilename);
}
