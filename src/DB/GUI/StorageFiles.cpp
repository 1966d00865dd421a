/*
 * Decides by a plain prefix comparison whether a file lies in a storage folder, which works
 * because both sides first pass through ResolvedPath(). LocalStorageFolders() delivers its folders
 * already resolved, and IsFileInsideFolders() resolves only the file, so folders from elsewhere
 * must have that form too.
 */
#include "DB/GUI/StorageFiles.h"

#include "Classes/Lists/Strings.h"
#include "Classes/Routines/PathRoutines.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path with links resolved as far as the path exists, "." and ".." resolved throughout.
QString ResolvedPath(const QString& iPath) {
    QString clean = QDir::cleanPath(QFileInfo(LocalPathFromStored(iPath)).absoluteFilePath());
    QFileInfo info(clean);
    if (info.exists())
        return info.canonicalFilePath();
    // The file itself is gone: its folder decides.
    const QFileInfo parent(info.absolutePath());
    // With /a linking to /b, a missing /a/x.wav becomes /b/x.wav and still matches a storage
    // resolved to /b.
    if (parent.exists())
        return QDir::cleanPath(parent.canonicalFilePath() + QLatin1Char('/') + info.fileName());
    return clean;
}

} // namespace

QStringList LocalStorageFolders(const IDBConnectionPtr& iConnection) {
    QStringList result;
    const IStringsPtr storages = iConnection->GetStorages();
    for (int i = 0; i < storages->GetCount(); ++i) {
        const QString location = iConnection->GetStorageLocation(storages->GetName(i));
        if (GetLocationKind(location) == TLocationKind::lkLocalFile)
            result << ResolvedPath(location);
    }
    return result;
}

bool IsFileInsideFolders(const QString& iFilename, const QStringList& iFolders) {
    if (GetLocationKind(iFilename) != TLocationKind::lkLocalFile)
        return false;
    const QString file = ResolvedPath(iFilename);
    for (QString folder : iFolders) {
        if (folder.isEmpty())
            continue;
        // The closing separator keeps /data/ab/x.wav from matching the folder /data/a.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        if (file.startsWith(folder) && file.size() > folder.size())
            return true;
    }
    return false;
}
