/*
 * Playlist jobs that start from the user interface: checking, building from files, loading, saving
 * and asking for a stream's address. The first four create a progress wrapper and hand it to the
 * playlist or exporter that does the work. Loading and building fill new playlists, and saving
 * works on a clone.
 */
#include "GUI/PlaylistView/PlaylistTools.h"

#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "Playlist/Files/PlaylistStorage.h"
#include "Playlist/Model/Playlist.h"

#include <QInputDialog>

void ErrorCheckPlaylist(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist) {
    const auto progress = std::make_shared<TProgressFormWrapper>(
        iInstance, Translate("Check playlist for errors"), iPlaylist->GetCount(), false);
    // The same progress object takes the messages of the check and then the closing line, so the
    // total stands below them.
    const int errors = iPlaylist->ErrorCheck(nullptr, progress);
    progress->AddMessage(errors > 0 ? Translate("Error check completed, %1 errors found").arg(errors)
                                    : Translate("Error check completed, no errors found"));
}

IPlaylistPtr CreatePlaylistFromFiles(const IInstanceDataPtr& iInstance, const IStringsPtr& iFiles,
                                     TFileImportTasks iTasks) {
    IPlaylistPtr playlist = CreateObject<TPlaylist>(iInstance);
    playlist->InsertFilesEx(0, iFiles, iTasks, std::make_shared<TProgressFormWrapper>(iInstance, true));
    return playlist;
}

std::vector<IPlaylistPtr> LoadPlaylistFiles(const IInstanceDataPtr& iInstance, const QStringList& iFiles) {
    const auto progress = std::make_shared<TProgressFormWrapper>(iInstance, true);
    // Held locally until all files are read: a cancel or an error in a later file drops the
    // playlists already loaded, and the caller gets all or none.
    std::vector<IPlaylistPtr> playlists;
    for (const QString& file : iFiles) {
        // Asked before each file, so a cancel between two files stops the loop before the next
        // playlist is created.
        if (progress->WasCanceled())
            throw EAbort();
        progress->SetCurrentItem(file);
        playlists.push_back(CreateObject<TPlaylist>(iInstance));
        playlists.back()->LoadFromFileEx(file, QString(), nullptr, progress);
    }
    return playlists;
}

void SavePlaylistFile(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist,
                      const QString& iFilename) {
    const auto progress = std::make_shared<TProgressFormWrapper>(iInstance, true);
    try {
        // The exporter writes a copy, so the live playlist is not held while the file is written.
        const auto copy = std::dynamic_pointer_cast<IPlaylist>(iPlaylist->Clone());
        const auto exporter = std::dynamic_pointer_cast<IPlaylistExporter>(
            FindPlaylistStorageClass(iInstance, InterfaceID<IPlaylistExporter>(), iFilename, QString())
                ->CreateInstance(iInstance));
        // Both casts give null when the interface is absent, so this keeps SavePlaylist from being
        // called without a copy or an exporter.
        if (!exporter || !copy)
            throw EIntfCastError();
        progress->SetCurrentItem(iFilename);
        exporter->SavePlaylist(copy, iFilename, progress);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EMessage(Translate("Error saving playlist: %1").arg(ExceptionMessage(e)));
    }
}

bool PromptStreamURL(QWidget* iParent, const IPlaylistItemPtr& iItem) {
    const auto stream = std::dynamic_pointer_cast<IStreamPlaylistItem>(iItem);
    // A null item also ends here and passes.
    if (!stream)
        return true;
    bool accepted = false;
    const QString url = QInputDialog::getText(iParent, Translate("New Stream"), Translate("Enter URL"),
                                              QLineEdit::Normal, QString(), &accepted);
    // Cancelling leaves the item unchanged, and false lets the caller give it up. An empty answer
    // confirmed with OK still counts as accepted and is set as the URL.
    if (!accepted)
        return false;
    stream->SetURL(url);
    return true;
}
