#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/PlaylistFileLoaderInterface.h"

// The file import that the actions and the text commands of playlists find among the
// instance's clients: the foundation cannot make items or read playlist files itself.
// It holds the instance weakly, as a client of the instance that holds it.
class TPlaylistFileLoader : public IPlaylistFileLoader {
public:
    explicit TPlaylistFileLoader(const IInstanceDataPtr& iInstance) : fInstance(iInstance) {}

    IPlaylistItemPtr CreatePlaylistItemFromFile(const QString& iFilename, TFileImportTasks iTasks,
                                                const IDatabasePtr& iReferenceDatabase) override;
    IPlaylistPtr CreatePlaylistFromFile(const QString& iFilename) override;

private:
    IInstanceDataPtr Instance() const;

    std::weak_ptr<IInstanceData> fInstance;
};
