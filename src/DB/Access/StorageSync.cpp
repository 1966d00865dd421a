#include "DB/Access/StorageSync.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/PlaylistItemFromFile.h"

#include <QDir>
#include <QFileInfo>

#include <deque>

namespace {

const QString cUnsorted = QStringLiteral("unsorted");

QString MatchKey(const QString& iName) {
    QString result = iName;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

// The folder of that ID in the tree: the folders of one level before the subfolders of each.
IPersistentObjectPtr FindFolderByID(const IPersistentArrayPtr& iFolders, const QString& iID) {
    if (!iFolders)
        return nullptr;
    std::vector<IPersistentObjectPtr> level;
    for (int i = 0; i < iFolders->GetCount(); ++i)
        if (const IPersistentStoragePtr element = iFolders->GetItem(i);
            element && element->GetType() == TPersistentType::ptObject)
            level.push_back(element->AsObject());
    for (const IPersistentObjectPtr& folder : level)
        if (folder->FindString(QStringLiteral("_id"), QString()) == iID)
            return folder;
    for (const IPersistentObjectPtr& folder : level) {
        IPersistentArrayPtr subfolders;
        if (folder->FindArray(QStringLiteral("Subfolders"), subfolders))
            if (IPersistentObjectPtr found = FindFolderByID(subfolders, iID))
                return found;
    }
    return nullptr;
}

} // namespace

TStorageScan::TStorageScan(const QString& iStorageDir, const IStringsPtr& iFilenames, const IStringsPtr& iIDs,
                           std::function<bool(const QString&)> iIsAudioFile)
    : fStorageDir(IncludeTrailingDelimiter(iStorageDir)), fIsAudioFile(std::move(iIsAudioFile)) {
    for (int i = 0; iFilenames && i < iFilenames->GetCount(); ++i) {
        fNames << iFilenames->GetItem(i);
        fIDs << (iIDs && i < iIDs->GetCount() ? iIDs->GetItem(i) : QString());
    }
    fFound.assign(std::size_t(fNames.size()), false);
    fExact.reserve(fNames.size());
    fFolded.reserve(fNames.size());
    for (int i = 0; i < fNames.size(); ++i) {
        const QString key = MatchKey(fNames.at(i));
        fExact[key].append(i);
        fFolded[key.toCaseFolded()].append(i);
    }
}

void TStorageScan::Found(const QString& iRelative) {
    const auto take = [this](const QHash<QString, QList<int>>& iTable, const QString& iKey) {
        const auto it = iTable.constFind(iKey);
        if (it == iTable.constEnd())
            return false;
        for (int index : *it)
            if (!fFound[std::size_t(index)]) {
                fFound[std::size_t(index)] = true;
                return true;
            }
        return false;
    };
    if (!take(fExact, iRelative) && !take(fFolded, iRelative.toCaseFolded()))
        fNewFiles << iRelative;
}

bool TStorageScan::Run(const std::function<bool()>& iStop,
                       const std::function<void(const QString&, int)>& iProgress) {
    const auto stopped = [&] { return iStop && iStop(); };
    std::deque<QString> queue{QString()};
    while (!queue.empty()) {
        if (stopped())
            return false;
        const QString path = queue.front();
        queue.pop_front();
        if (iProgress)
            iProgress(path, int(fNewFiles.size()));
        const QString folder = fStorageDir + path;
        if (QFileInfo::exists(folder + cExcludeMarker))
            continue;
        const bool filesExcluded = QFileInfo::exists(folder + cExcludeThisMarker);
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo& entry : entries) {
            if (stopped())
                return false;
            const QString name = entry.fileName();
            if (entry.isDir()) {
                // A link to a folder could lead the walk round in circles or out of the storage.
                if (!entry.isSymLink() && name.toLower() != QLatin1String(".appledouble"))
                    queue.push_back(path + name + QLatin1Char('/'));
                continue;
            }
            if (filesExcluded || name.startsWith(QLatin1String("._")) || name == cExcludeMarker ||
                name == cExcludeThisMarker || (fIsAudioFile && !fIsAudioFile(name)))
                continue;
            Found(path + name);
        }
    }
    fNewFiles.sort(Qt::CaseInsensitive);
    return true;
}

QStringList TStorageScan::NewFiles() const {
    return fNewFiles;
}

QStringList TStorageScan::MissingFiles() const {
    QStringList result;
    for (int i = 0; i < fNames.size(); ++i)
        if (!fFound[std::size_t(i)])
            result << fNames.at(i);
    return result;
}

QStringList TStorageScan::MissingIDs() const {
    QStringList result;
    for (int i = 0; i < fIDs.size(); ++i)
        if (!fFound[std::size_t(i)])
            result << fIDs.at(i);
    return result;
}

bool TStorageScan::StorageReachable() const {
    const QDir dir(fStorageDir);
    return dir.exists() &&
           !dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TStorageSync::TStorageSync(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection,
                           const QString& iStorageDir, IPersistentArrayPtr iFolderTree)
    : fInstance(std::move(iInstance)), fConnection(std::move(iConnection)),
      fStorageDir(IncludeTrailingDelimiter(iStorageDir)), fFolderTree(std::move(iFolderTree)) {}

void TStorageSync::BeginImport(const TStorageSyncImportOptions& iOptions) {
    if (iOptions.PreserveFolderStructure) {
        if (iOptions.Folder == cUnsorted)
            throw EMessage(Translate("Preserving the folder structure does not work with the \"Unsorted\" "
                                     "folder. Please select a different one."));
        IPersistentObjectPtr folder = FindFolderByID(fFolderTree, iOptions.Folder);
        if (!folder)
            throw Exception(QStringLiteral("Folder %1 is not in the folder tree").arg(iOptions.Folder));
        fSelectedFolder = folder;
    }
    fOptions = iOptions;
    fFoldersCache.clear();
}

QString TStorageSync::GetFolderForPath(const QString& iDirectory) {
    const QString directory = MatchKey(iDirectory);
    if (const auto it = fFoldersCache.find(directory); it != fFoldersCache.end())
        return it->second;
    IPersistentObjectPtr current = fSelectedFolder;
    for (const QString& name : directory.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        IPersistentArrayPtr subfolders;
        if (!current->FindArray(QStringLiteral("Subfolders"), subfolders)) {
            subfolders = std::make_shared<TPersistentArray>();
            current->SetArray(QStringLiteral("Subfolders"), subfolders);
        }
        IPersistentObjectPtr next;
        for (int i = 0; !next && i < subfolders->GetCount(); ++i)
            if (const IPersistentStoragePtr element = subfolders->GetItem(i);
                element && element->GetType() == TPersistentType::ptObject &&
                element->AsObject()->FindString(QStringLiteral("Name"), QString()) == name)
                next = element->AsObject();
        if (!next) {
            const QString parent = current->FindString(QStringLiteral("_id"), QString());
            const QString id = fConnection->CreateFolder(name, parent);
            next = subfolders->AddObject();
            next->SetString(QStringLiteral("_id"), id);
            next->SetString(QStringLiteral("Name"), name);
            next->SetString(QStringLiteral("Parent"), parent);
            next->SetArray(QStringLiteral("Subfolders"), std::make_shared<TPersistentArray>());
        }
        current = next;
    }
    QString id = current->FindString(QStringLiteral("_id"), QString());
    fFoldersCache[directory] = id;
    return id;
}

QString TStorageSync::ImportFile(const QString& iRelative) {
    TFileImportTasks tasks{TFileImportTask::fitKMD,        TFileImportTask::fitTags,
                           TFileImportTask::fitNativeTags, TFileImportTask::fitDuration,
                           TFileImportTask::fitTilde,      TFileImportTask::fitAutoCue,
                           TFileImportTask::fitNormalize,  TFileImportTask::fitUnpackPlaylists};
    if (fOptions.DisableAutoCue)
        tasks.Exclude(TFileImportTask::fitAutoCue);
    const IFilePlaylistItemPtr item = CreateFilePlaylistItem(fInstance, fStorageDir + iRelative, tasks);
    if (!item)
        throw EMessage(Translate("Cannot read file %1").arg(iRelative));
    item->SetDatabase(QString());
    item->SetDatabaseID(QString());
    if (fOptions.ItemType != TPlaylistItemType::pitUnknown)
        item->SetItemType(fOptions.ItemType);
    const QString relative = MatchKey(iRelative);
    const QString folder = fOptions.PreserveFolderStructure
                               ? GetFolderForPath(relative.left(relative.lastIndexOf(QLatin1Char('/')) + 1))
                               : fOptions.Folder;
    const IPlaylistItemPtr stored =
        fConnection->SavePlaylistItemEx(item, TDBSaveOptions{TDBSaveOption::soAddItem}, folder);
    return stored ? stored->GetDatabaseID() : QString();
}

void TStorageSync::FixRenamedFile(const QString& iMissingID, const QString& iNewRelative) {
    const auto item =
        std::dynamic_pointer_cast<IFilePlaylistItem>(fConnection->CreatePlaylistItem(iMissingID));
    if (!item)
        throw EMessage(Translate("Item %1 has no file").arg(iMissingID));
    item->SetFilename(fStorageDir + iNewRelative);
    fConnection->SavePlaylistItem(item);
}
