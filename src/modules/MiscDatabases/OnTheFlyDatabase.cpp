/*
 * Presents the audio files below a folder as a database, optionally kept in a cache file inside
 * that folder. Connecting fills the entries from the cache, a scan or both, and Rescan brings them
 * up to date later. Both work on a local list without holding the object's lock and swap it in
 * under an update lock at the end. ScanInto does the merging, so that files already known keep
 * their items and IDs.
 */
#include "modules/MiscDatabases/OnTheFlyDatabase.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <functional>

namespace {

const TFileImportTasks cAllImportTasks{
    TFileImportTask::fitKMD,       TFileImportTask::fitTags,           TFileImportTask::fitNativeTags,
    TFileImportTask::fitDuration,  TFileImportTask::fitTilde,          TFileImportTask::fitAutoCue,
    TFileImportTask::fitNormalize, TFileImportTask::fitDatabaseLookup, TFileImportTask::fitUnpackPlaylists};

// Gives one spelling to a folder, "/music//a/" becoming "/music/a", so that the paths a scan
// builds equal those of earlier scans.
QString CleanDirectory(const QString& iDirectory) {
    return QDir::cleanPath(iDirectory);
}

} // namespace

QString TOnTheFlyDatabase::GetUniqueID() {
    return QStringLiteral("OnTheFly: ") + GetLocked(fDirectory);
}

TDatabaseCapabilities TOnTheFlyDatabase::GetCapabilities() {
    // Item changes are offered only with a cache, the file that DoSavePlaylistItem writes them to.
    if (GetLocked(fCached))
        return {TDatabaseCapability::dcUpdateItem};
    return {};
}

QString TOnTheFlyDatabase::GetDefaultCaption() {
    return fDirectory + Translate(" (on the fly)");
}

QString TOnTheFlyDatabase::CacheFilename(const QString& iDirectory) const {
    return CleanDirectory(iDirectory) + QLatin1Char('/') + QLatin1String(cCacheFilename);
}

void TOnTheFlyDatabase::DoConnect() {
    QString directory;
    bool cached = false;
    bool autoRescan = false;
    {
        TReadLocker lock(*this);
        directory = fDirectory;
        cached = fCached;
        autoRescan = fAutoRescan;
    }
    if (directory.isEmpty())
        throw Exception(QStringLiteral("Directory not set."));
    TEntries entries;
    if (!cached) {
        ScanInto(directory, entries);
    } else {
        const QString cache = CacheFilename(directory);
        if (QFileInfo::exists(cache)) {
            // Without the automatic rescan the cache is taken as it is, and changes in the folder
            // go unnoticed until Rescan.
            LoadCache(cache, entries);
            if (autoRescan)
                ScanInto(directory, entries);
        } else {
            ScanInto(directory, entries);
        }
        SaveCache(cache, entries);
    }
    // The lock is taken only now, since a scan can take long. If loading, scanning or saving
    // throws, the present entries stay untouched.
    TUpdateLocker lock(*this);
    SetEntries(std::move(entries));
}

void TOnTheFlyDatabase::LoadCache(const QString& iFilename, TEntries& oEntries) {
    // A playlist that does not own the items: they leave it as they came.
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance, false);
    playlist->LoadFromFile(iFilename);
    for (int i = 0; i < playlist->GetCount(); ++i) {
        oEntries.Items.push_back(playlist->GetItem(i));
        // IDs are not read from the cache file but handed out anew at each load.
        oEntries.IDs.push_back(NextEntryID());
    }
}

void TOnTheFlyDatabase::SaveCache(const QString& iFilename, const TEntries& iEntries) {
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance, false);
    {
        TUpdateLocker adding(*playlist);
        for (const IPlaylistItemPtr& item : iEntries.Items)
            playlist->Add(item);
    }
    playlist->SaveToFile(iFilename);
}

void TOnTheFlyDatabase::Rescan() {
    // Saves wait for the scan instead of being overwritten by its result.
    TMutexLocker working(ConnectLock());
    QString directory;
    bool cached = false;
    TEntries entries;
    {
        TReadLocker lock(*this);
        CheckConnected();
        directory = fDirectory;
        cached = fCached;
        entries = Entries();
    }
    ScanInto(directory, entries);
    if (cached)
        SaveCache(CacheFilename(directory), entries);
    TUpdateLocker lock(*this);
    // The state is checked again because the object was unlocked during the scan; if it is no
    // longer connected, the result is dropped.
    if (fState == TDatabaseState::dsConnected)
        SetEntries(std::move(entries));
}

// Merges the folder's present content into the list in three steps: index the known files, walk
// the folders, then rebuild. With A (ID 1) and B (ID 2) listed and A and C on disk, the result is
// A with ID 1 and C with a new ID.
void TOnTheFlyDatabase::ScanInto(const QString& iDirectory, TEntries& ioEntries) {
    // File names are compared exactly: on this system two names that differ in case are two
    // files, and a rename in case is a rename.
    QHash<QString, int> known;
    for (std::size_t i = 0; i < ioEntries.Items.size(); ++i)
        if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(ioEntries.Items[i]))
            known.insert(file->GetFilename(), int(i));
    std::vector<bool> found(ioEntries.Items.size(), false);
    std::vector<IPlaylistItemPtr> added;
    IFactory& factory = fInstance->GetFactory();
    // A folder reached twice through links is scanned once, and a link to a parent ends.
    QSet<QString> visited;
    std::function<void(const QString&)> scan = [&](const QString& iFolder) {
        // The canonical path is empty for a folder that does not exist, which then counts as
        // having no files.
        const QString canonical = QFileInfo(iFolder).canonicalFilePath();
        if (canonical.isEmpty() || visited.contains(canonical))
            return;
        visited.insert(canonical);
        // Hidden and system entries are included. Sorting by name without regard to case fixes the
        // order in which new files are appended.
        const QFileInfoList list =
            QDir(iFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                        QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& info : list) {
            // The path is built from the folder as it was reached, not from the canonical one,
            // because it has to match the file names in the index.
            const QString path = iFolder + QLatin1Char('/') + info.fileName();
            if (info.isDir()) {
                scan(path);
                continue;
            }
            if (!factory.IsAudioFile(info.fileName()))
                continue;
            if (const auto entry = known.constFind(path); entry != known.constEnd()) {
                found[std::size_t(entry.value())] = true;
                continue;
            }
            LogSystem(TLogCategory::lcStatus, Translate("Adding to database: %1").arg(info.fileName()));
            // Caught for each file, so that one unreadable file does not end the whole scan. A
            // null result is left out as well.
            try {
                if (IFilePlaylistItemPtr item = CreateFilePlaylistItem(fInstance, path, cAllImportTasks))
                    added.push_back(item);
            } catch (const std::exception&) {
                // The file is left out; its line in the log says which.
            }
        }
    };
    scan(CleanDirectory(iDirectory));

    TEntries result;
    for (std::size_t i = 0; i < ioEntries.Items.size(); ++i) {
        const bool isFile = std::dynamic_pointer_cast<IFilePlaylistItem>(ioEntries.Items[i]) != nullptr;
        // Items that are not files cannot be found by a scan, so they stay; file items stay only
        // if the walk met them.
        if (!isFile || found[i]) {
            result.Items.push_back(ioEntries.Items[i]);
            result.IDs.push_back(ioEntries.IDs[i]);
        }
    }
    // New files follow the kept entries, so the result is not sorted as a whole.
    for (const IPlaylistItemPtr& item : added) {
        result.Items.push_back(item);
        result.IDs.push_back(NextEntryID());
    }
    ioEntries = std::move(result);
}

void TOnTheFlyDatabase::DoSavePlaylistItem(const IPlaylistItemPtr& iItem) {
    TPlaylistDatabase::DoSavePlaylistItem(iItem);
    if (fCached)
        SaveCache(CacheFilename(fDirectory), Entries());
}
