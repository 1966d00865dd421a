#pragma once

#include "DB/Access/DBConnection.h"

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Storage/PersistentStorage.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <map>

// The comparison of a storage's folder tree with the file names its items carry: the
// audio files on disk that no item names, and the items whose file is not there.
//
// A folder holding "Ondalis-exclude.txt" is left out with everything below it; one holding
// "Ondalis-exclude-this.txt" contributes only its subfolders. ".AppleDouble" folders and
// "._" files are another system's leftovers and never count. A stored name may use "\"
// (written by another system) and is found under "/" as well; a name that differs from the
// file's only in letter case is found when no name matches exactly.
class TStorageScan {
public:
    static inline const QString cExcludeMarker = QStringLiteral("Ondalis-exclude.txt");
    static inline const QString cExcludeThisMarker = QStringLiteral("Ondalis-exclude-this.txt");

    TStorageScan(const QString& iStorageDir, const IStringsPtr& iFilenames, const IStringsPtr& iIDs,
                 std::function<bool(const QString&)> iIsAudioFile);

    // Walks the tree breadth-first; iProgress hears each folder (relative, "" for the root)
    // with the number of new files so far. False when iStop ended the walk early.
    bool Run(const std::function<bool()>& iStop,
             const std::function<void(const QString& iFolder, int iNewFiles)>& iProgress);

    // Relative names with "/", sorted without regard to case.
    QStringList NewFiles() const;
    // The stored names and IDs of the items whose file was not found, in stored order.
    QStringList MissingFiles() const;
    QStringList MissingIDs() const;
    // Whether the storage's folder exists and holds anything: an unmounted storage would
    // show every item missing.
    bool StorageReachable() const;

private:
    void Found(const QString& iRelative);

    QString fStorageDir;
    QStringList fNames;
    QStringList fIDs;
    std::vector<bool> fFound;
    // Exact and case-folded names, each to the positions that carry it.
    QHash<QString, QList<int>> fExact;
    QHash<QString, QList<int>> fFolded;
    std::function<bool(const QString&)> fIsAudioFile;
    QStringList fNewFiles;
};

// What importing a new file of the storage needs to know.
struct TStorageSyncImportOptions {
    // The target folder's ID, or "unsorted".
    QString Folder;
    bool PreserveFolderStructure = false;
    // pitUnknown keeps the type the import finds.
    TPlaylistItemType ItemType = TPlaylistItemType::pitUnknown;
    bool DisableAutoCue = false;
};

// The imports, deletions and fixes of a storage synchronisation, on the connection the
// window works on. With "preserve folder structure" each storage folder becomes a database
// folder of the same name (case counts) below the target folder, created once per
// synchronisation and found again in the copy of the folder tree it keeps.
class TStorageSync {
public:
    TStorageSync(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection, const QString& iStorageDir,
                 IPersistentArrayPtr iFolderTree);

    // Starts a run of imports: checks the options and finds the target folder. Raises the
    // operator's message for "unsorted" with preserved folders.
    void BeginImport(const TStorageSyncImportOptions& iOptions);
    // Imports one file (relative to the storage) as a new item; returns its ID.
    QString ImportFile(const QString& iRelative);
    // The database folder of a storage folder ("" for the root, else ending in "/" or "\").
    QString GetFolderForPath(const QString& iDirectory);
    // Points the missing item at the new file.
    void FixRenamedFile(const QString& iMissingID, const QString& iNewRelative);

private:
    IInstanceDataPtr fInstance;
    IDBConnectionPtr fConnection;
    QString fStorageDir;
    IPersistentArrayPtr fFolderTree;
    TStorageSyncImportOptions fOptions;
    IPersistentObjectPtr fSelectedFolder;
    std::map<QString, QString> fFoldersCache;
};
