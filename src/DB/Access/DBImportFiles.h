#pragma once

#include "DB/Access/DBConnection.h"

#include "Classes/Interfaces/Audio/FileEncoderInterface.h"
#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Playlist/Model/Playlist.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

// Where an entry of a file import is on its way into the database.
ONDALIS_ENUM(TImportFilesState, "is", (isNew, isConverting, isUploading, isOK, isError),
             ("", "Converting...", "Uploading...", "Done", "Error"))

// The choices of one import run.
struct TDBImportFilesOptions {
    // The storage that receives the files; without one, file entries fail.
    QString Storage;
    // The folder inside the storage, with %-variables of the item and the time.
    QString StorageSubfolder;
    // The database folder of new items ("" or "unsorted": none).
    QString Folder;
    // pitUnknown keeps each item's own type.
    TPlaylistItemType ItemType = TPlaylistItemType::pitUnknown;
    // An item of this database gets the new file instead of becoming a new item.
    bool ReplaceMode = false;
    TDBOverwritePolicy Policy = TDBOverwritePolicy::opRename;
    // Converting when an encoder is given, into the format of the settings.
    IFileEncoderPtr Encoder;
    IFileEncoderSettingsPtr EncoderSettings;
    // Where converted files wait for their upload; the system's when empty.
    QString TempFolder;
};

// The import of a list of items into the music database: every file is copied into a
// storage (converted first when asked) and registered as an item, every other item saved
// as it is. The entries keep their state, so that a second run retries only the entries
// that did not make it.
//
// A run may go on a thread of its own: the entries are read and written under a lock,
// iChanged hears every change of an entry on the running thread, and a cancel is looked
// at before each entry, so the entry being imported is finished first.
class TDBFileImport {
public:
    // The entries are copies of the list's items; the list stays as it is.
    TDBFileImport(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection, const IPlaylistPtr& iItems);

    int GetCount() const;
    IPlaylistItemPtr GetItem(int iIndex) const;
    TImportFilesState GetState(int iIndex) const;
    QString GetErrorMessage(int iIndex) const;
    // What the status column shows: "Done, ID: 12", "Error: why", ...
    QString GetStatusText(int iIndex) const;

    // Imports the entries that are new or in error, in list order. Returns at once, doing
    // nothing, while another run goes on. Returns the number of entries imported.
    int Run(const TDBImportFilesOptions& iOptions, const std::function<void(int iIndex)>& iChanged);
    // The run ends before the next entry.
    void Cancel() { fCanceled = true; }
    bool IsRunning() const { return fRunning; }
    bool DidAddSomething() const { return fDidAddSomething; }

private:
    struct TEntry {
        IPlaylistItemPtr Item;
        TImportFilesState State = TImportFilesState::isNew;
        QString ErrorMessage;
    };

    void SetState(int iIndex, TImportFilesState iState, const std::function<void(int)>& iChanged);
    IPlaylistItemPtr ImportEntry(int iIndex, const TDBImportFilesOptions& iOptions,
                                 const std::function<void(int)>& iChanged);

    IInstanceDataPtr fInstance;
    IDBConnectionPtr fConnection;
    mutable std::mutex fLock;
    std::vector<TEntry> fEntries;
    std::atomic<bool> fRunning = false;
    std::atomic<bool> fCanceled = false;
    std::atomic<bool> fDidAddSomething = false;
};
