/*
 * Passes the two file calls of the interface on to free import functions, with the instance
 * fetched from the weak pointer afresh for each call.
 */
#include "Playlist/Files/PlaylistFileLoader.h"

#include "Classes/Object/Exceptions.h"
#include "Playlist/Files/PlaylistStorage.h"
#include "Playlist/Items/PlaylistItemFromFile.h"

// The strong pointer it returns keeps the instance alive while the caller's import runs; once the
// instance is gone, it throws instead of returning null.
IInstanceDataPtr TPlaylistFileLoader::Instance() const {
    IInstanceDataPtr instance = fInstance.lock();
    if (!instance)
        throw EMessage(QStringLiteral("No file import is available"));
    return instance;
}

IPlaylistItemPtr TPlaylistFileLoader::CreatePlaylistItemFromFile(const QString& iFilename,
                                                                 TFileImportTasks iTasks,
                                                                 const IDatabasePtr& iReferenceDatabase) {
    // Without the leading :: the name would find this method, not the free function.
    return ::CreatePlaylistItemFromFile(Instance(), iFilename, iTasks, iReferenceDatabase);
}

IPlaylistPtr TPlaylistFileLoader::CreatePlaylistFromFile(const QString& iFilename) {
    return ::CreatePlaylistFromFile(Instance(), iFilename);
}
