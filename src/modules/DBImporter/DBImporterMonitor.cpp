/*
 * Polls the monitored folders and takes each file from waiting through ready to done or error. A
 * pass clears the marks, scans the folders, drops entries whose file was not seen, and then
 * imports the ready files one after another on the same thread. The entry list is guarded by
 * fLock, the thread pointer and fFinished by fThreadLock. Neither mutex is held while a callback
 * runs, because a callback may wait for a thread that needs the same mutex.
 */
#include "modules/DBImporter/DBImporterMonitor.h"

#include "DB/Access/TemporaryFolder.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Audio/FileEncoderInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/PlaylistItemFromFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace {

// The steady clock does not follow changes of the system time, so setting the clock can neither
// shorten nor lengthen a file's wait.
std::uint64_t SteadyTicks() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

} // namespace

TDBImporterMonitor::TDBImporterMonitor(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection,
                                       IDBImporterFolderListPtr iFolders, TCallbacks iCallbacks,
                                       QString iTempFolder, TTickSource iTicks)
    : fInstance(std::move(iInstance)), fConnection(std::move(iConnection)), fFolders(std::move(iFolders)),
      fCallbacks(std::move(iCallbacks)),
      fTempFolder(iTempFolder.isEmpty() ? QDir::tempPath() : std::move(iTempFolder)),
      fTicks(iTicks ? std::move(iTicks) : TTickSource(SteadyTicks)) {}

// Stops without a waiting function, so this blocks the calling thread. An owner whose own thread
// must serve the callbacks has to call Stop with such a function first; otherwise the monitor
// could wait for the owner while the owner waits here.
TDBImporterMonitor::~TDBImporterMonitor() {
    Stop();
}

void TDBImporterMonitor::Start() {
    std::lock_guard lock(fThreadLock);
    if (fThread)
        return;
    // Reset before the thread exists, because the flag is true initially and after each finished
    // run, and Stop would take that for a thread that has already ended.
    fFinished = false;
    fThread = std::make_unique<TSimpleThread>(
        true,
        [this] {
            // The loop reads fThread without the lock. That works because Stop takes the pointer
            // out only after fFinished is set, and the loop is over by then.
            while (!fThread->Terminated()) {
                RunPass();
                fThread->WaitForEvent(fPassInterval);
            }
            // The flag changes under the lock that Stop holds while testing it, so the
            // notification cannot fall between Stop's test and its wait.
            std::lock_guard finishedLock(fThreadLock);
            fFinished = true;
            fFinishedChanged.notify_all();
        },
        QStringLiteral("DBImporter MonitorThread"), TThreadPriority::tpNormal);
    fThread->Start();
}

void TDBImporterMonitor::Stop(const std::function<void()>& iWhileWaiting) {
    std::unique_ptr<TSimpleThread> thread;
    {
        std::unique_lock lock(fThreadLock);
        if (!fThread)
            return;
        // Terminate comes before the signal: a loop woken first could find itself not yet
        // terminated, run another pass and sleep for a whole interval again.
        fThread->Terminate();
        fThread->SignalEvent();
        while (!fFinished) {
            if (iWhileWaiting) {
                // The lock is released for the callback, since the ending thread needs it to set
                // fFinished.
                lock.unlock();
                iWhileWaiting();
                lock.lock();
                // The timeout matters: a monitor thread blocked in a callback cannot notify, so
                // the caller must come back by itself to serve it.
                fFinishedChanged.wait_for(lock, std::chrono::milliseconds(20));
            } else {
                fFinishedChanged.wait(lock);
            }
        }
        // The member is emptied under the lock, so a later Start can create a new thread.
        thread = std::move(fThread);
    }
    thread->TerminateAndWait();
}

bool TDBImporterMonitor::IsRunning() {
    std::lock_guard lock(fThreadLock);
    return fThread && !fFinished;
}

void TDBImporterMonitor::Log(const QString& iText) {
    if (fCallbacks.Log)
        fCallbacks.Log(iText);
}

void TDBImporterMonitor::Refresh() {
    {
        std::lock_guard lock(fLock);
        // Only finished entries go: a dropped waiting entry would be found again as new and
        // start its wait over, so a drop of more files than the list holds never ended.
        int kept = 0;
        // The counter runs over all entries, removed or not, so it equals the position in the
        // list. With 203 entries only positions 201 to 203 can go, and of those only the finished
        // ones.
        std::erase_if(fEntries, [&kept](const TEntryPtr& iEntry) {
            return ++kept > cMaxStatusEntries && iEntry->State == TImportState::isDone;
        });
    }
    // Called after the lock is released, as the receiver may read the list through GetEntries,
    // which takes the same lock.
    if (fCallbacks.Refresh)
        fCallbacks.Refresh();
}

std::vector<TImportInfo> TDBImporterMonitor::GetEntries() {
    std::lock_guard lock(fLock);
    std::vector<TImportInfo> result;
    result.reserve(fEntries.size());
    for (const TEntryPtr& entry : fEntries)
        result.push_back(*entry);
    return result;
}

int TDBImporterMonitor::GetCount() {
    std::lock_guard lock(fLock);
    return static_cast<int>(fEntries.size());
}

TImportInfo TDBImporterMonitor::GetEntry(int iIndex) {
    std::lock_guard lock(fLock);
    // An index based on an earlier GetCount may be out of date, because the list can change
    // between the two calls.
    if (iIndex < 0 || iIndex >= static_cast<int>(fEntries.size()))
        return {};
    return *fEntries[static_cast<std::size_t>(iIndex)];
}

QString TDBImporterMonitor::StatusText(const TImportInfo& iInfo) {
    QString result = Translate(TEnum<TImportState>::ToCaption(iInfo.State));
    if (iInfo.State == TImportState::isDone)
        result += QStringLiteral(", ID: ") + iInfo.ID;
    else if (iInfo.State == TImportState::isError)
        result += QStringLiteral(": ") + iInfo.ErrorMessage;
    return result;
}

void TDBImporterMonitor::RunPass() {
    // The pass works on a copy, so edits to the folder list while files are being scanned do not
    // disturb the loop below.
    const auto folders = std::dynamic_pointer_cast<IDBImporterFolderList>(fFolders->Clone());
    {
        std::lock_guard lock(fLock);
        for (const TEntryPtr& entry : fEntries)
            entry->Marked = false;
    }
    if (folders)
        for (int i = 0; i < folders->GetCount(); ++i) {
            const IDBImporterFolderPtr folder = folders->GetItem(i);
            if (folder->GetEnabled() && !folder->GetFolder().isEmpty())
                ScanFolder(folder);
        }
    {
        std::lock_guard lock(fLock);
        // An entry still unmarked was listed by none of the scanned folders: its file is gone, or
        // its folder was removed or disabled. Finished entries are exempt because the import
        // itself deleted their file.
        std::erase_if(fEntries, [](const TEntryPtr& iEntry) {
            return !iEntry->Marked && iEntry->State != TImportState::isDone;
        });
    }
    Refresh();
    // The loop ends because NextReady moves the entry out of isReady and Import leaves it done or
    // failed. Files that arrive meanwhile wait for the next pass.
    while (const TEntryPtr entry = NextReady()) {
        Refresh();
        Import(entry);
        Refresh();
    }
}

void TDBImporterMonitor::ScanFolder(const IDBImporterFolderPtr& iFolder) {
    const QString path = IncludeTrailingDelimiter(iFolder->GetFolder());
    IFactory& factory = fInstance->GetFactory();
    // Subfolders are not entered. Hidden and system files are listed only because their flags are
    // given.
    const QFileInfoList files =
        QDir(path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        // Text line playlists share ".txt" with the notes people leave beside their audio;
        // importing one would make a dummy item of it and delete the note.
        if (name.endsWith(QStringLiteral(".kmd"), Qt::CaseInsensitive) ||
            name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ||
            !(factory.IsAudioFile(name) || factory.IsPlaylistFile(name)))
            continue;
        const QString filename = path + name;
        const qint64 size = file.size();
        const TDateTime timeStamp = QDateTimeToDateTime(file.lastModified());
        QString message;
        {
            std::lock_guard lock(fLock);
            auto found = std::find_if(fEntries.begin(), fEntries.end(),
                                      [&](const TEntryPtr& iEntry) { return iEntry->Filename == filename; });
            if (found != fEntries.end()) {
                const TImportInfo& entry = **found;
                // A failure counts as unchanged only if both values match: a file that failed at
                // 5000 bytes and is rewritten with 5000 bytes but a later time is tried again.
                const bool unchangedFailure = entry.State == TImportState::isError &&
                                              entry.FileSize == size && entry.TimeStamp == timeStamp;
                if (entry.State == TImportState::isDone ||
                    (entry.State == TImportState::isError && !unchangedFailure)) {
                    // A file seen again after its import is a new file under the old name, so the
                    // old entry goes and the file starts its wait from the beginning. The
                    // reference "entry" is invalid after this line.
                    fEntries.erase(found);
                    found = fEntries.end();
                }
            }
            TEntryPtr entry;
            if (found == fEntries.end()) {
                entry = std::make_shared<TImportInfo>();
                entry->TimeFound = fInstance->FakeNow();
                entry->Filename = filename;
                entry->FileSize = size;
                entry->FileSizeAt = fTicks();
                entry->State = TImportState::isWaiting;
                fEntries.insert(fEntries.begin(), entry);
                message = QStringLiteral("%1: discovered, %2 bytes").arg(filename).arg(size);
            } else {
                entry = *found;
                if (entry->State == TImportState::isWaiting) {
                    // Only a change of size restarts the wait. For example, with scans at ticks 0,
                    // 5000, 10000 and 15000 and a size that last changed at 5000, the file has
                    // 5000 ms at the third scan and becomes ready at the fourth with 10000 ms.
                    const std::uint64_t now = fTicks();
                    if (entry->FileSize != size) {
                        entry->FileSize = size;
                        entry->FileSizeAt = now;
                        message = QStringLiteral("%1: changed, %2 bytes").arg(filename).arg(size);
                    } else if (now - entry->FileSizeAt >= cStableMs) {
                        entry->State = TImportState::isReady;
                        entry->Folder = std::dynamic_pointer_cast<IDBImporterFolder>(iFolder->Clone());
                        message = QStringLiteral("%1: ready, %2 bytes").arg(filename).arg(size);
                    }
                }
            }
            // Failed entries are marked as well. Without that they would be dropped after the
            // scan, found again as new and retried over and over.
            entry->Marked = true;
            entry->TimeStamp = timeStamp;
        }
        // The text was composed under the lock but is logged only now that the lock is released.
        if (!message.isEmpty())
            Log(message);
    }
}

TDBImporterMonitor::TEntryPtr TDBImporterMonitor::NextReady() {
    std::lock_guard lock(fLock);
    // The search starts at the front, where new entries are inserted: if one scan finds a.mp3 and
    // then b.mp3, and both are ready, b.mp3 is imported first.
    for (const TEntryPtr& entry : fEntries)
        if (entry->State == TImportState::isReady) {
            entry->State = TImportState::isUploading;
            return entry;
        }
    return nullptr;
}

void TDBImporterMonitor::SetState(const TEntryPtr& iEntry, TImportState iState) {
    std::lock_guard lock(fLock);
    iEntry->State = iState;
}

void TDBImporterMonitor::Import(const TEntryPtr& iEntry) {
    QString filename;
    IDBImporterFolderPtr folder;
    {
        std::lock_guard lock(fLock);
        filename = iEntry->Filename;
        folder = iEntry->Folder;
    }
    // A standard exception from any step ends up in this one entry as its error text, so the
    // remaining ready files are still imported.
    try {
        if (!folder)
            throw EMessage(QStringLiteral("No folder settings"));
        const QString id = ImportFile(iEntry, filename, folder);
        Log(QStringLiteral("%1: done, ID: %2").arg(filename, id));
        // ID and state change under one lock, so a reader never gets a finished entry that still
        // lacks its ID.
        std::lock_guard lock(fLock);
        iEntry->ID = id;
        iEntry->State = TImportState::isDone;
    } catch (const std::exception& error) {
        const QString message = ExceptionMessage(error);
        Log(QStringLiteral("%1: error: %2").arg(filename, message));
        std::lock_guard lock(fLock);
        iEntry->ErrorMessage = message;
        iEntry->State = TImportState::isError;
    }
    // The mutex is not recursive; the locks taken above ended with their blocks, so it can be
    // taken again here.
    std::lock_guard lock(fLock);
    iEntry->Folder.reset();
}

// Builds the item, stores it and deletes the source file last, so an exception in any earlier step
// leaves the dropped file in its folder.
QString TDBImporterMonitor::ImportFile(const TEntryPtr& iEntry, const QString& iFilename,
                                       const IDBImporterFolderPtr& iFolder) {
    const IPlaylistItemPtr item =
        ::CreatePlaylistItemFromFile(fInstance, iFilename, iFolder->GetImportTasks(), nullptr);
    if (!item)
        throw EMessage(Translate("Cannot read file %1").arg(iFilename));
    // A database reference that came with the file is cleared, so the item is handed to the
    // connection without an old ID.
    item->SetDatabase(QString());
    item->SetDatabaseID(QString());
    if (iFolder->GetItemType() != TPlaylistItemType::pitUnknown)
        item->SetItemType(iFolder->GetItemType());

    QString id;
    // File items are uploaded together with their audio; all others, which have no file of their
    // own to copy, are only saved as a database entry.
    if (const auto fileItem = std::dynamic_pointer_cast<IFilePlaylistItem>(item)) {
        // The destructor runs when this block is left, also by an exception, and thus before the
        // source file is deleted below.
        struct TReleaseHandler {
            IFilePlaylistItemPtr Item;
            ~TReleaseHandler() { Item->ReleaseFileTypeHandler(); }
        } releaseHandler{fileItem};
        const QString check = fileItem->ErrorCheck();
        if (!check.isEmpty())
            throw EMessage(check);
        // Declared outside the conversion branch, so that it still holds the folder when
        // UploadFile reads the converted file.
        TTemporaryFolder temporary;
        if (iFolder->GetConvert()) {
            Log(QStringLiteral("%1: converting").arg(iFilename));
            IFactory& factory = fInstance->GetFactory();
            if (factory.GetClasses<IFileEncoder>().empty() || !iFolder->GetEncoderSettings())
                throw EMessage(Translate("No file encoder is installed"));
            const auto encoder = factory.CreateObject<IFileEncoder>(0);
            // A fresh GUID for each conversion keeps files with the same base name apart.
            const QString folder = QDir(fTempFolder).filePath(NewGUIDString());
            if (!QDir().mkpath(folder))
                throw EMessage(Translate("Unable to create temporary directory %1").arg(folder));
            temporary.Set(folder);
            QString target = folder + QLatin1Char('/') + ExtractFileBaseName(fileItem->GetFilename());
            SetState(iEntry, TImportState::isConverting);
            Refresh();
            encoder->EncodeFileData(iFolder->GetEncoderSettings(), fileItem->CreateFileData(), target,
                                    nullptr);
            // From here on the item points to the converted copy, while iFilename remains the
            // dropped file, which the log lines and the deletion use.
            fileItem->SetFilename(target);
        }
        // Tag values cannot bring a separator or ".." into the path: "AC/DC" stays one folder.
        const QString subfolder = IncludeTrailingDelimiterIfAny(
            ExpandVariables(iFolder->GetStorageSubfolder(), fInstance, item, QString(), fInstance->FakeNow(),
                            0, TExpansionTarget::etFileName));
        const QString localFile = fileItem->GetFilename();
        // With the subfolder "Rock/" and the local file "/tmp/x/song.mp3" the target is
        // "Rock/song.mp3".
        const QString target = subfolder + QFileInfo(localFile).fileName();
        const QString policy = TEnum<TDBOverwritePolicy>::ToKey(iFolder->GetOverwritePolicy());
        Log(QStringLiteral("%1: uploading: storage %2, filename %3, folder %4, policy %5")
                .arg(iFilename, iFolder->GetDBStorage(), target, iFolder->GetDBFolder(), policy));
        const IFilePlaylistItemPtr stored = fConnection->UploadFile(
            localFile, fileItem, iFolder->GetDBStorage(), target, iFolder->GetDBFolder(), QString(),
            iFolder->GetOverwritePolicy(), nullptr);
        id = stored ? stored->GetDatabaseID() : QString();
    } else {
        const IPlaylistItemPtr stored = fConnection->SavePlaylistItemEx(
            item, TDBSaveOptions{TDBSaveOption::soAddItem}, iFolder->GetDBFolder());
        id = stored ? stored->GetDatabaseID() : QString();
    }

    // A failure here comes after the item was stored. The entry turns to isError, and as the
    // file's size and time stay the same, later passes do not import it a second time.
    if (std::remove(QFile::encodeName(iFilename).constData()) != 0) {
        // Saved first, because the calls that build the message may overwrite errno.
        const int code = errno;
        throw EMessage(Translate("Unable to delete file, error %1").arg(code));
    }
    // The sidecar's name is the full file name plus the suffix, as in "song.mp3.kmd". The result
    // is ignored, since many files have none.
    QFile::remove(iFilename + QStringLiteral(".kmd"));
    return id;
}
