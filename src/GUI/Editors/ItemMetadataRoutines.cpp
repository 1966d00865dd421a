/*
 * Refreshes a playlist item in place from its file's tags, its sidecar or its database, and looks
 * up the handler or database that an export writes through. The file readers first check that the
 * item is a file item, then put a guard around the read that restores the item's database
 * reference. Failure to find a source is reported as false or a null pointer.
 */
#include "GUI/Editors/ItemMetadataRoutines.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Lists/DatabaseList.h"

namespace {

// Puts the database reference back once the file has been read.
class TKeepDatabaseLink {
public:
    // Keeps copies of both strings but only a reference to the item, so the item must outlive the
    // guard.
    explicit TKeepDatabaseLink(IPlaylistItem& iItem)
        : fItem(iItem), fDatabase(iItem.GetDatabase()), fDatabaseID(iItem.GetDatabaseID()) {}
    ~TKeepDatabaseLink() {
        // Runs on every way out of the reading function, an exception included.
        fItem.SetDatabase(fDatabase);
        fItem.SetDatabaseID(fDatabaseID);
    }
    // A copy would write the saved reference back a second time.
    TKeepDatabaseLink(const TKeepDatabaseLink&) = delete;
    TKeepDatabaseLink& operator=(const TKeepDatabaseLink&) = delete;

private:
    IPlaylistItem& fItem;
    QString fDatabase;
    QString fDatabaseID;
};

} // namespace

bool RereadFileTag(const IPlaylistItemPtr& iItem) {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    if (!file)
        return false;
    const IFileTypeHandlerPtr handler = file->GetFileTypeHandler();
    if (!handler)
        return false;
    const TKeepDatabaseLink keep(*iItem);
    const TFileTypeHandlerCapabilities capabilities = handler->GetCapabilities();
    // A failed ReadTags is not the end: a handler with both capabilities goes on to the native
    // tags below.
    if (capabilities.Contains(TFileTypeHandlerCapability::fthcReadTags) && handler->ReadTags())
        return true;
    if (!capabilities.Contains(TFileTypeHandlerCapability::fthcReadNativeTags))
        return false;
    // ReadNativeTagsEx needs these two variables to write to; their values are not used
    // afterwards.
    bool cueMarkers = false;
    bool amplification = false;
    handler->ReadNativeTagsEx(cueMarkers, amplification);
    return true;
}

bool RereadKMD(const IPlaylistItemPtr& iItem) {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    if (!file)
        return false;
    const TKeepDatabaseLink keep(*iItem);
    // The result is computed before the guard is destroyed, so the reference is restored after the
    // load.
    return file->LoadKMD();
}

IDatabasePtr DatabaseOfItem(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem) {
    const QString id = iItem->GetDatabase();
    return id.isEmpty() ? nullptr : iInstance->GetDatabases()->FindByUniqueID(id);
}

bool RereadDatabase(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem) {
    const IDatabasePtr database = DatabaseOfItem(iInstance, iItem);
    if (!database)
        return false;
    // Assign overwrites the existing object, so everyone holding this item sees the new metadata.
    iItem->Assign(database->CreatePlaylistItem(iItem->GetDatabaseID()));
    return true;
}

IFileTypeHandlerPtr TagWriterOf(const IPlaylistItemPtr& iItem) {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    // Null for an item that is no file as well as for a file without a handler, so one test covers
    // both.
    IFileTypeHandlerPtr handler = file ? file->GetFileTypeHandler() : nullptr;
    if (!handler || !handler->GetCapabilities().Contains(TFileTypeHandlerCapability::fthcWriteTags))
        return nullptr;
    return handler;
}
