/*
 * Implements the playlist on top of the persistent list: access to entries, import of files and
 * folders, loading and saving, error checks, start times and unique IDs. DoAfterInsert and
 * DoAfterDelete keep two caches in step with the entries, both keyed by the address of an entry's
 * metadata: the casts already found (fEntryKinds) and the index of unique IDs. IncUpdateState
 * recalculates the times and counts, and HandleMetadataChange invalidates the list when a record's
 * state, flags or timing change. Public readers take the read lock and then use the DoGet methods,
 * which take none themselves.
 */
#include "Playlist/Model/Playlist.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/Observable.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Files/PlaylistStorage.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Items/PlaylistItemFromStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// An entry's metadata as its interface: through the class the entry's kind found, with no
// second search of its classes, when it found one.
IPlaylistItemMetadataPtr MetadataInterface(const IInterfacePtr& iMetadata, TPlaylistItemMetadata* iKnown) {
    // Shares ownership with iMetadata while pointing at the interface, so the result keeps the
    // record alive without another cast at run time.
    if (iKnown)
        return IPlaylistItemMetadataPtr(iMetadata, iKnown);
    return std::dynamic_pointer_cast<IPlaylistItemMetadata>(iMetadata);
}

} // namespace

TPlaylist::TPlaylist(IInstanceDataPtr iInstance) : TPlaylist(std::move(iInstance), false) {}

TPlaylist::TPlaylist(IInstanceDataPtr iInstance, bool iOwnsObjects)
    : TPersistentList(std::move(iInstance), iOwnsObjects) {
    // The list's own changes, the message it receives from items and the two it forwards have
    // separate names. IsContentChange compares message types with the first and third, so they
    // cannot be renamed here alone.
    fChangeMessage = QStringLiteral("PLAYLIST_CHANGE");
    fReceivedItemChangeMessage = QStringLiteral("PLAYLISTITEM_CHANGE");
    fForwardedItemChangeMessage = QStringLiteral("PLAYLIST_ITEMCHANGE");
    fForwardedMetadataChangeMessage = QStringLiteral("PLAYLIST_METADATACHANGE");
}

IBaseListPtr TPlaylist::CreateEmpty() {
    return CreateObject<TPlaylist>(fInstance, false);
}

// The casts are comparatively slow, so DoAfterInsert runs them once per entry and stores the
// result. Item or Metadata is null when the object is of another class.
TPlaylist::TEntryKind TPlaylist::FindEntryKind(const TEntry& iEntry) {
    return TEntryKind{dynamic_cast<IPlaylistItem*>(iEntry.Item.get()),
                      dynamic_cast<TPlaylistItemMetadata*>(iEntry.Metadata.get()),
                      dynamic_cast<const IErrorPlaylistItem*>(iEntry.Item.get()) != nullptr};
}

TPlaylist::TEntryKind TPlaylist::EntryKind(const TEntry& iEntry) const {
    // An entry that is not filed yet is examined on the spot and the result is not stored, so this
    // lookup changes nothing and can run under a read lock.
    const auto found = fEntryKinds.find(iEntry.Metadata.get());
    return found != fEntryKinds.end() ? found->second : FindEntryKind(iEntry);
}

IPlaylistItemPtr TPlaylist::DoGetPlaylistItem(int iIndex) const {
    const TEntry& entry = EntryAt(iIndex);
    IPlaylistItem* const item = EntryKind(entry).Item;
    // An entry that is no playlist item raises here, so callers of DoGetPlaylistItem need not test
    // for null. DoGetPlaylistItemMetadata, in contrast, may return null.
    if (!item)
        throw EIntfCastError();
    return IPlaylistItemPtr(entry.Item, item);
}

IPlaylistItemMetadataPtr TPlaylist::DoGetPlaylistItemMetadata(int iIndex) const {
    const TEntry& entry = EntryAt(iIndex);
    return MetadataInterface(entry.Metadata, EntryKind(entry).Metadata);
}

IPlaylistItemPtr TPlaylist::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return DoGetPlaylistItem(iIndex);
}

IPlaylistItemMetadataPtr TPlaylist::GetMetadata(int iIndex) {
    TReadLocker lock(*this);
    return DoGetPlaylistItemMetadata(iIndex);
}

IPlaylistItemMetadataPtr TPlaylist::GetMetadataOfItem(const IPlaylistItemPtr& iItem) {
    TReadLocker lock(*this);
    // Both sides are compared as IInterface pointers, because pointers to different bases of one
    // object need not be equal. If the item stands in the list more than once, the first entry
    // wins.
    const IInterface* wanted = iItem.get();
    for (const TEntry& entry : Entries())
        if (dynamic_cast<const IInterface*>(entry.Item.get()) == wanted)
            return std::dynamic_pointer_cast<IPlaylistItemMetadata>(entry.Metadata);
    return nullptr;
}

int TPlaylist::GetHistoryCount() {
    TReadLocker lock(*this);
    int result = 0;
    for (const TEntry& entry : Entries()) {
        auto metadata = std::dynamic_pointer_cast<IPlaylistItemMetadata>(entry.Metadata);
        // Counting stops at the first entry that is not history. With the states history, history,
        // normal, history the result is 2, while GetTotalHistoryCount gives 3.
        if (!metadata || metadata->GetState() != TPlaylistItemState::pisHistory)
            break;
        ++result;
    }
    return result;
}

int TPlaylist::GetTotalHistoryCount() {
    TReadLocker lock(*this);
    int result = 0;
    for (const TEntry& entry : Entries())
        if (auto metadata = std::dynamic_pointer_cast<IPlaylistItemMetadata>(entry.Metadata))
            if (metadata->GetState() == TPlaylistItemState::pisHistory)
                ++result;
    return result;
}

IPlaylistItemPtr TPlaylist::GetNext(const IPlaylistItemPtr& iItem) {
    TReadLocker lock(*this);
    const int index = IndexOf(iItem);
    // Covers both an item that is not in the list (index -1) and the last item, which has no
    // successor.
    if (index < 0 || index + 1 >= GetCount())
        return nullptr;
    return DoGetPlaylistItem(index + 1);
}

TDateTime TPlaylist::GetStartTime(int iIndex, TStartTimeType iType) {
    TReadLocker lock(*this);
    const IPlaylistItemMetadataPtr metadata = DoGetPlaylistItemMetadata(iIndex);
    // A negative value stands for an unknown start; SkipToTime relies on this as well.
    return metadata ? metadata->GetStartTime(iType) : -1;
}

TByteSet TPlaylist::GetRegions(std::uint8_t iDefault) {
    TReadLocker lock(*this);
    TByteSet result;
    for (int i = 0; i < GetCount(); ++i)
        result |= DoGetPlaylistItem(i)->GetRegions(iDefault);
    return result;
}

int TPlaylist::InsertFile(int iIndex, const QString& iFilename, TFileImportTasks iTasks) {
    // A playlist file is unpacked only when the task asks for it; otherwise it becomes one item
    // like any other file. The returned count tells InsertFilesEx how far to move its insert
    // position.
    if (iTasks.Contains(TFileImportTask::fitUnpackPlaylists) &&
        fInstance->GetFactory().IsPlaylistFile(iFilename)) {
        const IPlaylistPtr loaded = CreateObject<TPlaylist>(fInstance, false);
        loaded->LoadFromFile(iFilename);
        InsertList(iIndex, loaded, true);
        return loaded->GetCount();
    }
    Insert(iIndex, CreatePlaylistItemFromFile(fInstance, iFilename, iTasks, nullptr));
    return 1;
}

int TPlaylist::InsertDirectory(int iIndex, const QString& iDirectory, TFileImportTasks iTasks) {
    // Held over the whole folder, so that nested folders and files form one update; it also covers
    // fInsertingFolders.
    TUpdateLocker lock(*this);
    // Links may lead back into a folder being inserted, or ever deeper: such a folder is
    // left out rather than followed without end.
    const QString canonical = QFileInfo(iDirectory).canonicalFilePath();
    // The canonical path is empty when the folder does not exist. The set holds only the folders
    // on the current path, so its size is the nesting depth.
    if (canonical.isEmpty() || fInsertingFolders.contains(canonical) ||
        fInsertingFolders.size() >= cMaxFolderDepth)
        return 0;
    const IStringsPtr entries = std::make_shared<TStringsAdapter>();
    // Sorting makes the insert order follow the names rather than the order in which the folder
    // was listed.
    entries->SetSorted(true);
    const QDir folder(iDirectory);
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        entries->Add(IncludeTrailingDelimiter(iDirectory) + name);
    fInsertingFolders.insert(canonical);
    // Takes the folder off the path even when an insert raises. The same folder may therefore be
    // inserted again later, just not inside itself.
    struct TLeave {
        QSet<QString>& fFolders;
        QString fFolder;
        ~TLeave() { fFolders.remove(fFolder); }
    } leave{fInsertingFolders, canonical};
    return InsertFiles(iIndex, entries, iTasks);
}

int TPlaylist::InsertFiles(int iIndex, const IStringsPtr& iFiles, TFileImportTasks iTasks) {
    return InsertFilesEx(iIndex, iFiles, iTasks, nullptr);
}

int TPlaylist::InsertFilesEx(int iIndex, const IStringsPtr& iFiles, TFileImportTasks iTasks,
                             const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    // A missing file list counts as an empty one: the progress starts and stops, and 0 is
    // returned.
    const int count = iFiles ? iFiles->GetCount() : 0;
    progress->SetMax(count);
    progress->StartProgress();
    // Ends the progress on every way out, including an exception. It is declared before the lock,
    // so the lock is released first and StopProgress runs after that.
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    TUpdateLocker lock(*this);
    int inserted = 0;
    // iIndex + inserted keeps the order of the list. Example: at index 5 a playlist file unpacked
    // into 4 items is followed by the next file at index 9.
    for (int i = 0; i < count; ++i) {
        const QString name = iFiles->GetItem(i);
        progress->SetCurrentItem(name);
        if (QFileInfo(name).isDir())
            inserted += InsertDirectory(iIndex + inserted, name, iTasks);
        else
            inserted += InsertFile(iIndex + inserted, name, iTasks);
        progress->StepIt();
        // What was inserted before the cancel stays. A folder is a single step here: its content
        // is inserted without this indicator, so a cancel takes effect only once the folder is
        // done.
        if (progress->WasCanceled())
            break;
    }
    return inserted;
}

void TPlaylist::LoadFromFileWithFilter(const QString& iFilename, const QString& iFilter) {
    LoadFromFileEx(iFilename, iFilter, nullptr, nullptr);
}

void TPlaylist::LoadFromFileEx(const QString& iFilename, const QString& iFilter,
                               const IDatabasePtr& iReferenceDatabase,
                               const IProgressIndicatorPtr& iProgressIndicator) {
    try {
        // The file name and the filter together select the storage class; LoadFromFile passes an
        // empty filter.
        const IFileStorageClassPtr storageClass =
            FindPlaylistStorageClass(fInstance, InterfaceID<IPlaylistImporter>(), iFilename, iFilter);
        const auto importer =
            std::dynamic_pointer_cast<IPlaylistImporter>(storageClass->CreateInstance(fInstance));
        if (!importer)
            throw EIntfCastError();
        // Read into a playlist of its own: this one changes only once the whole file was read.
        const IPlaylistPtr loaded = importer->LoadPlaylist(iFilename, iReferenceDatabase, iProgressIndicator);
        Assign(loaded);
    } catch (const EAbort&) {
        // Passed on unchanged, so that a cancelled load is not reported as an error. Other
        // standard exceptions are wrapped in a translated message that keeps their text.
        throw;
    } catch (const std::exception& e) {
        throw EMessage(Translate("Error loading playlist: %1").arg(ExceptionMessage(e)));
    }
}

void TPlaylist::SaveToFileWithFilter(const QString& iFilename, const QString& iFilter) {
    try {
        // The exporter writes a copy, so the live playlist is not held while the file is written.
        const auto copy = std::dynamic_pointer_cast<IPlaylist>(Clone());
        const IFileStorageClassPtr storageClass =
            FindPlaylistStorageClass(fInstance, InterfaceID<IPlaylistExporter>(), iFilename, iFilter);
        const auto exporter =
            std::dynamic_pointer_cast<IPlaylistExporter>(storageClass->CreateInstance(fInstance));
        // Tests both casts before anything is written, so a failed one does not touch the file.
        if (!exporter || !copy)
            throw EIntfCastError();
        exporter->SavePlaylist(copy, iFilename, std::make_shared<TDummyProgressIndicator>());
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EMessage(Translate("Error saving playlist: %1").arg(ExceptionMessage(e)));
    }
}

void TPlaylist::LoadFromFile(const QString& iFilename) {
    // Goes through the importers, unlike the base class method of the same name, which
    // LoadFromXMLFile has to call by its qualified name.
    LoadFromFileEx(iFilename, QString(), nullptr, nullptr);
}

void TPlaylist::SaveToFile(const QString& iFilename) {
    SaveToFileWithFilter(iFilename, QString());
}

void TPlaylist::LoadFromXMLFile(const QString& iFilename) {
    TPersistentList::LoadFromFile(iFilename);
}

void TPlaylist::SaveToXMLFile(const QString& iFilename) {
    // The qualified call matters: a plain SaveToFile would go to the exporters instead.
    TPersistentList::SaveToFile(iFilename);
}

// Returns the number of items with an error and records the outcome of each in its metadata, where
// the error flag is set or cleared. Messages go to the progress indicator and, if given, to
// iMessages.
int TPlaylist::ErrorCheck(const IStringsPtr& iMessages, const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    TReadLocker lock(*this);
    progress->SetMax(GetCount());
    progress->StartProgress();
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    int result = 0;
    for (int i = 0; i < GetCount(); ++i) {
        // A cancel raises instead of returning a partial count. Flags already set on earlier
        // entries stay, and the guard above still stops the progress.
        if (progress->WasCanceled())
            throw EAbort();
        const IPlaylistItemPtr item = DoGetPlaylistItem(i);
        const QString summary = item->GetSummary();
        progress->SetCurrentItem(summary);
        const QString error = item->ErrorCheck();
        const IPlaylistItemMetadataPtr metadata = DoGetPlaylistItemMetadata(i);
        // Starts from the present flags, so that only the error flag changes and the others
        // survive.
        TPlaylistItemStatusFlags flags = metadata ? metadata->GetStatusFlags() : TPlaylistItemStatusFlags{};
        if (!error.isEmpty()) {
            const QString message = QStringLiteral("%1: %2").arg(summary, error);
            progress->AddMessage(message);
            if (iMessages)
                iMessages->Add(message);
            ++result;
            flags.Include(TPlaylistItemStatusFlag::pisfError);
        } else {
            flags.Exclude(TPlaylistItemStatusFlag::pisfError);
        }
        if (metadata)
            metadata->SetStatusFlags(flags);
        progress->StepIt();
    }
    return result;
}

// Drops the entries before the one that is due at iTime and moves that entry's Cue In forward by
// the time already gone. Example: with a calculated start of 10:00:00, a Cue In of 2 and iTime
// 10:00:30, the Cue In becomes 32.
void TPlaylist::SkipToTime(TDateTime iTime) {
    TUpdateLocker lock(*this);
    // The search below compares calculated start times, so they are brought up to date first.
    CalculateTimes(fBaseTime);
    int found = -1;
    // Searching from the end finds the last entry that has started by iTime. An unknown start is
    // negative and so matches an ordinary time too.
    for (int i = GetCount() - 1; i >= 0; --i) {
        const IPlaylistItemMetadataPtr metadata = DoGetPlaylistItemMetadata(i);
        if (metadata && metadata->GetStartTime(TStartTimeType::sttCalculated) <= iTime) {
            found = i;
            break;
        }
    }
    // Everything starts later than iTime, so the list stays as it is.
    if (found < 0)
        return;
    // Start and item are fetched before the deletions, which shift the indices and may lead to new
    // times.
    const TDateTime start = DoGetPlaylistItemMetadata(found)->GetStartTime(TStartTimeType::sttCalculated);
    const IPlaylistItemPtr item = DoGetPlaylistItem(found);
    // Deleting index 0 again and again works because the rest moves up; after found rounds the
    // wanted entry is first.
    for (int i = 0; i < found; ++i)
        Delete(0);
    // An entry without a known start keeps its Cue In: there is nothing to measure from.
    if (item->IsCueable() && start >= 0)
        item->SetCuePosition(TCuePositionType::ptCueIn,
                             item->GetCuePosition(TCuePositionType::ptCueIn) + DaysToSeconds(iTime - start));
}

void TPlaylist::IncUpdateState() {
    TPersistentList::IncUpdateState();
    // DoGetBaseTime is the hook for derived lists: a container's inner playlist returns 0 and is
    // timed from its own start.
    CalculateTimes(DoGetBaseTime());
    fErrorCount = 0;
    fUnderrunCount = 0;
    for (const TEntry& entry : Entries()) {
        // Uses the stored casts, since this loop runs over the whole list at each recalculation.
        const TEntryKind kind = EntryKind(entry);
        if (kind.Error)
            ++fErrorCount;
        if (kind.Metadata && kind.Metadata->DoGetCalculatedDuration(TCalculatedDurationType::cdtUnderrun) > 0)
            ++fUnderrunCount;
    }
}

IInterfacePtr TPlaylist::CreateItemMetadata(const IInterfacePtr&) {
    return std::static_pointer_cast<IPlaylistItemMetadata>(
        CreateObject<TPlaylistItemMetadata>(fInstance, this));
}

void TPlaylist::HandleMetadataChange(std::uint32_t iDetails, TObjectID iID) {
    TUpdateLocker lock(*this);
    // The general change may be a new unique ID, so the record is filed again under its present
    // one. A record in fRecordsByObjectID is also in fIndexedIDs, which is why at() finds it.
    if (iDetails & cdMDGeneral)
        if (const auto record = fRecordsByObjectID.find(iID); record != fRecordsByObjectID.end()) {
            const IInterface* key = record->second;
            IndexUniqueID(key, *fIndexedIDs.at(key).Metadata);
        }
    // Backtiming is turned into a change flag of the playlist and taken out of the details. With
    // cdMDBacktiming and cdMDState together, the base class sees only cdMDState; with
    // cdMDBacktiming alone, the method ends below without calling it.
    if (iDetails & cdMDBacktiming) {
        fChanged |= cdPLBacktiming;
        iDetails &= ~cdMDBacktiming;
    }
    if (iDetails == 0)
        return;
    TPersistentList::HandleMetadataChange(iDetails, iID);
    // These three kinds of change can affect the times or counts, so the list has to be worked out
    // again.
    if (iDetails & (cdMDState | cdMDFlags | cdMDTiming))
        Invalidate();
}

// Files a record under its present ID. A new record gets an entry, one whose ID is unchanged is
// left alone, and one with another ID is first removed from its old place.
void TPlaylist::IndexUniqueID(const IInterface* iKey, IPlaylistItemMetadata& iMetadata) {
    const QString id = iMetadata.GetUniqueID();
    auto [indexed, added] = fIndexedIDs.try_emplace(iKey);
    if (added) {
        indexed->second.Metadata = &iMetadata;
        // Only an observable record has an object ID by which HandleMetadataChange can find it
        // again.
        if (const auto* observable = dynamic_cast<const IObservable*>(&iMetadata)) {
            indexed->second.ObjectID = observable->GetObjectID();
            fRecordsByObjectID[indexed->second.ObjectID] = iKey;
        }
    } else if (indexed->second.ID == id) {
        return;
    } else {
        // Has to come before the stored ID is overwritten, because the old ID is the key under
        // which the record is filed.
        fRecordsByID.remove(indexed->second.ID, iKey);
    }
    indexed->second.ID = id;
    fRecordsByID.insert(id, iKey);
}

void TPlaylist::UnindexUniqueID(const IInterface* iKey) {
    const auto indexed = fIndexedIDs.find(iKey);
    if (indexed == fIndexedIDs.end())
        return;
    // Removes the record by the ID it was filed under, which may no longer be the one it carries.
    fRecordsByID.remove(indexed->second.ID, iKey);
    fRecordsByObjectID.erase(indexed->second.ObjectID);
    // Comes last, since the two removals above still read from this entry.
    fIndexedIDs.erase(indexed);
}

// Gives the record a new ID when its own is empty or already used by another entry. The entry that
// had the ID first keeps it; only the record passed in changes.
void TPlaylist::EnsureUniqueID(const IPlaylistItemMetadataPtr& iMetadata) {
    if (!iMetadata)
        return;
    const IInterface* self = iMetadata.get();
    // Filed before the search, so the record turns up among the holders of its own ID and has to
    // be skipped there.
    IndexUniqueID(self, *iMetadata);
    const QString id = iMetadata->GetUniqueID();
    bool needed = id.isEmpty();
    if (!needed) {
        // Copied: filing a record again changes the hash.
        const QList<const IInterface*> holders = fRecordsByID.values(id);
        for (const IInterface* holder : holders) {
            if (holder == self)
                continue;
            IPlaylistItemMetadata& other = *fIndexedIDs.at(holder).Metadata;
            // The index may lag behind, so the holder's present ID decides. Example: another
            // record is filed under X but now carries Y; it is filed again under Y, and the new
            // record may keep X.
            if (other.GetUniqueID() == id) {
                needed = true;
                break;
            }
            IndexUniqueID(holder, other);
        }
    }
    if (needed) {
        iMetadata->SetUniqueID(NewGUIDString());
        // Files the new ID; if the change has already been handled, the call finds the ID
        // unchanged and does nothing.
        IndexUniqueID(self, *iMetadata);
    }
}

void TPlaylist::DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) {
    const TEntryKind kind = FindEntryKind(TEntry{iItem, iMetadata});
    // Stored before the base class call, so that whatever the call sets off already finds the
    // entry's kind.
    fEntryKinds[iMetadata.get()] = kind;
    TPersistentList::DoAfterInsert(iItem, iMetadata, iIndex);
    EnsureUniqueID(MetadataInterface(iMetadata, kind.Metadata));
}

void TPlaylist::DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                              bool iClearing) {
    // The key is a bare address. If it stayed, a later record created at the same address would be
    // given the casts of the deleted entry.
    fEntryKinds.erase(iMetadata.get());
    // The index holds plain pointers to the metadata and does not keep it alive, so the record
    // must leave it together with the entry.
    UnindexUniqueID(iMetadata.get());
    TPersistentList::DoAfterDelete(iItem, iMetadata, iIndex, iClearing);
}

void TPlaylist::DoItemLoaded(const IPersistentListItemPtr& iItem,
                             const IPersistentListItemMetadataPtr& iMetadata) {
    TPersistentList::DoItemLoaded(iItem, iMetadata);
    const auto metadata = std::dynamic_pointer_cast<IPlaylistItemMetadata>(iMetadata);
    if (!metadata)
        return;
    // Nothing plays right after a load.
    if (metadata->GetState() == TPlaylistItemState::pisPlaying)
        metadata->SetState(TPlaylistItemState::pisNormal);
    // A loaded record can bring an ID that another entry already uses, for instance when the same
    // stored item is read twice.
    EnsureUniqueID(metadata);
}

QString TPlaylist::GetClassNameFromXML(const ISXMLNodePtr& iNode) {
    return PlaylistItemClassNameFromXML(iNode);
}

void TPlaylist::TranslateClassName(QString& ioClassName) {
    // The general translation comes first, and the playlist's own works on its result.
    TPersistentList::TranslateClassName(ioClassName);
    TranslatePlaylistItemClassName(ioClassName);
}

void TPlaylist::DoGetPlaybackInfo(int, bool& oActive, TTimeValue&, TTimeValue&, TDateTime&) {
    // A plain playlist is not in playback. Only oActive is set, so a caller must not read the
    // other values when it is false.
    oActive = false;
}

// ---- TOnlyCueablePlaylist ----------------------------------------------------------------

void TOnlyCueablePlaylist::DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                          int iIndex) {
    // Error items are let in although they need not be cueable. An object that is no playlist item
    // is refused too, with an empty name in the message.
    const auto item = std::dynamic_pointer_cast<IPlaylistItem>(iItem);
    if (!item || !(item->IsCueable() || Supports<IErrorPlaylistItem>(item)))
        throw EMessage(
            QStringLiteral("The item '%1' has an invalid type and cannot be added to this playlist.")
                .arg(item ? item->GetSummary() : QString()));
    TPlaylist::DoBeforeInsert(iItem, iMetadata, iIndex);
}
