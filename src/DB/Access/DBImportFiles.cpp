/*
 * Imports copies of playlist items into a database one by one, keeping a state, an item and an
 * error text for each. Run walks the entries and calls ImportEntry, which saves a plain item
 * directly, or optionally converts a file and then uploads it. SetState publishes each step to the
 * caller's callback. The entries are shared between the running thread and readers, so each access
 * takes fLock briefly, and it is not held during conversion, upload or callbacks.
 */
#include "DB/Access/DBImportFiles.h"

#include "DB/Access/TemporaryFolder.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFileInfo>

TDBFileImport::TDBFileImport(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection,
                             const IPlaylistPtr& iItems)
    : fInstance(std::move(iInstance)), fConnection(std::move(iConnection)) {
    // Without a list there are no entries, and Run then returns 0.
    if (!iItems)
        return;
    // Keeps the count and the indexes valid while the items are cloned.
    TUpdateObject::TReadLocker lock(*iItems);
    for (int i = 0; i < iItems->GetCount(); ++i)
        fEntries.push_back({std::dynamic_pointer_cast<IPlaylistItem>(iItems->GetItem(i)->Clone()),
                            TImportFilesState::isNew, QString()});
}

int TDBFileImport::GetCount() const {
    std::lock_guard lock(fLock);
    return int(fEntries.size());
}

IPlaylistItemPtr TDBFileImport::GetItem(int iIndex) const {
    // The index must be below GetCount(); at() throws std::out_of_range otherwise.
    std::lock_guard lock(fLock);
    return fEntries.at(std::size_t(iIndex)).Item;
}

TImportFilesState TDBFileImport::GetState(int iIndex) const {
    std::lock_guard lock(fLock);
    return fEntries.at(std::size_t(iIndex)).State;
}

QString TDBFileImport::GetErrorMessage(int iIndex) const {
    std::lock_guard lock(fLock);
    return fEntries.at(std::size_t(iIndex)).ErrorMessage;
}

QString TDBFileImport::GetStatusText(int iIndex) const {
    // State, ID and message are read under one lock so that they belong together. Calling GetState
    // here would lock the non-recursive mutex twice.
    std::lock_guard lock(fLock);
    const TEntry& entry = fEntries.at(std::size_t(iIndex));
    if (entry.State == TImportFilesState::isNew)
        return QString();
    QString result = TEnum<TImportFilesState>::ToCaption(entry.State);
    if (entry.State == TImportFilesState::isOK)
        result += QStringLiteral(", ID: ") + entry.Item->GetDatabaseID();
    else if (entry.State == TImportFilesState::isError)
        result += QStringLiteral(": ") + entry.ErrorMessage;
    return result;
}

// The callback runs after the lock is released, so it may call GetStatusText or the other getters;
// under the lock that would deadlock.
void TDBFileImport::SetState(int iIndex, TImportFilesState iState, const std::function<void(int)>& iChanged) {
    {
        std::lock_guard lock(fLock);
        fEntries.at(std::size_t(iIndex)).State = iState;
    }
    if (iChanged)
        iChanged(iIndex);
}

int TDBFileImport::Run(const TDBImportFilesOptions& iOptions, const std::function<void(int)>& iChanged) {
    // exchange tests and sets the flag in one step, so of two threads starting together only one
    // gets through.
    if (fRunning.exchange(true))
        return 0;
    // The destructor clears the flag on every way out, including an exception, so a later run can
    // start.
    struct TRunning {
        std::atomic<bool>& Flag;
        ~TRunning() { Flag = false; }
    } running{fRunning};
    // A cancel left over from an earlier run must not stop this one.
    fCanceled = false;
    int imported = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const TImportFilesState state = GetState(i);
        if (state != TImportFilesState::isNew && state != TImportFilesState::isError)
            continue;
        if (fCanceled)
            break;
        try {
            const IPlaylistItemPtr stored = ImportEntry(i, iOptions, iChanged);
            {
                // The item is stored before the state turns to isOK, since the status text of that
                // state reads the database ID from it. The error of an earlier attempt is dropped
                // as well.
                std::lock_guard lock(fLock);
                fEntries[std::size_t(i)].Item = stored;
                fEntries[std::size_t(i)].ErrorMessage.clear();
            }
            fDidAddSomething = true;
            ++imported;
            SetState(i, TImportFilesState::isOK, iChanged);
        } catch (const std::exception& e) {
            {
                // The message is set before the state, so a callback that hears isError already
                // finds the reason. The loop then goes on with the next entry.
                std::lock_guard lock(fLock);
                fEntries[std::size_t(i)].ErrorMessage = QString::fromUtf8(e.what());
            }
            SetState(i, TImportFilesState::isError, iChanged);
        }
    }
    return imported;
}

IPlaylistItemPtr TDBFileImport::ImportEntry(int iIndex, const TDBImportFilesOptions& iOptions,
                                            const std::function<void(int)>& iChanged) {
    // Work is done on a clone, so a failed attempt leaves the entry's item unchanged and a retry
    // starts from the same data.
    IPlaylistItemPtr item = std::dynamic_pointer_cast<IPlaylistItem>(GetItem(iIndex)->Clone());
    QString replaceID;
    QString folder;
    // Even in replace mode an item from another database is added as new, with the chosen folder
    // and type. A replaced item keeps its own type, and folder stays empty.
    if (iOptions.ReplaceMode && item->GetDatabase() == fConnection->GetUniqueID()) {
        replaceID = item->GetDatabaseID();
    } else {
        folder = iOptions.Folder;
        if (iOptions.ItemType != TPlaylistItemType::pitUnknown)
            item->SetItemType(iOptions.ItemType);
    }
    // The old identity is cleared only after the test above has read it; from here on replaceID
    // alone marks a replacement.
    item->SetDatabase(QString());
    item->SetDatabaseID(QString());

    const auto fileItem = std::dynamic_pointer_cast<IFilePlaylistItem>(item);
    if (!fileItem) {
        if (!replaceID.isEmpty()) {
            item->SetDatabase(fConnection->GetUniqueID());
            item->SetDatabaseID(replaceID);
            fConnection->SavePlaylistItem(item);
            return item;
        }
        return fConnection->SavePlaylistItemEx(item, TDBSaveOptions{TDBSaveOption::soAddItem}, folder);
    }
    // Tested after the branch for other items, so a list without files can be imported with no
    // storage chosen.
    if (iOptions.Storage.isEmpty())
        throw EMessage(Translate("There aren't any storages available for import."));

    // Declared outside the block so that it lives until UploadFile has returned; the converted
    // file is still needed there.
    TTemporaryFolder temporary;
    if (iOptions.Encoder) {
        SetState(iIndex, TImportFilesState::isConverting, iChanged);
        const QString base = iOptions.TempFolder.isEmpty() ? QDir::tempPath() : iOptions.TempFolder;
        // A fresh GUID for each entry keeps two sources with the same base name apart.
        const QString tempFolder = QDir(base).filePath(NewGUIDString());
        if (!QDir().mkpath(tempFolder))
            throw EMessage(Translate("Unable to create temporary directory %1").arg(tempFolder));
        temporary.Set(tempFolder);
        QString target = tempFolder + QLatin1Char('/') + ExtractFileBaseName(fileItem->GetFilename());
        iOptions.Encoder->EncodeFileData(iOptions.EncoderSettings, fileItem->CreateFileData(), target,
                                         nullptr);
        fileItem->SetFilename(target);
    }
    SetState(iIndex, TImportFilesState::isUploading, iChanged);
    // Title and artist come from the file's tags: what they hold cannot bring a separator
    // or a leading dot into the path, so a tag never steers the file out of its folder.
    const QString subfolder =
        IncludeTrailingDelimiterIfAny(ExpandVariables(iOptions.StorageSubfolder, fInstance, item, QString(),
                                                      fInstance->FakeNow(), 0, TExpansionTarget::etFileName));
    // Read after the conversion, so it names the converted file if there is one and the source
    // otherwise. With subfolder "Rock/" and a local file "song.mp3" the upload goes to
    // "Rock/song.mp3".
    const QString localFile = fileItem->GetFilename();
    return fConnection->UploadFile(localFile, fileItem, iOptions.Storage,
                                   subfolder + QFileInfo(localFile).fileName(), folder, replaceID,
                                   iOptions.Policy, nullptr);
}
