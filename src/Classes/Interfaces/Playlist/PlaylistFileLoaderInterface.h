#pragma once

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;
class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// Items and playlists made of files, as the file import offers them in the instance's
// client list. Each raises its own error when a file cannot be read.
class IPlaylistFileLoader : public virtual IInterface {
public:
    // The item of an audio (or, with fitUnpackPlaylists, playlist) file, after the import
    // tasks; iReferenceDatabase may be empty.
    virtual IPlaylistItemPtr CreatePlaylistItemFromFile(const QString& iFilename, TFileImportTasks iTasks,
                                                        const IDatabasePtr& iReferenceDatabase) = 0;
    // A new playlist loaded from a playlist file of any registered format.
    virtual IPlaylistPtr CreatePlaylistFromFile(const QString& iFilename) = 0;
};
using IPlaylistFileLoaderPtr = std::shared_ptr<IPlaylistFileLoader>;
