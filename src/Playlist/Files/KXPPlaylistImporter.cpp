/*
 * Reads the XML document straight into a new TPlaylist, then hands the filled playlist to
 * LogForeignCommands before returning it.
 */
#include "Playlist/Files/KXPPlaylistImporter.h"

#include "Playlist/Model/Playlist.h"

IPlaylistPtr TKXPPlaylistImporter::DoLoadPlaylist(const QString& iFilename, const IDatabasePtr&,
                                                  const IProgressIndicatorPtr&) {
    const auto result = CreateObject<TPlaylist>(fInstance, false);
    result->LoadFromXMLFile(iFilename);
    LogForeignCommands(iFilename, result);
    return result;
}
