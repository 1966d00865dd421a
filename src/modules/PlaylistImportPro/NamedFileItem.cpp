/*
 * Compares the two files by canonical path before handing the named one to the item factory.
 */
#include "modules/PlaylistImportPro/NamedFileItem.h"

#include "Classes/Object/Exceptions.h"
#include "Playlist/Items/PlaylistItemFromFile.h"

#include <QFileInfo>

IPlaylistItemPtr NamedFileItem(const IInstanceDataPtr& iInstance, const QString& iFilename,
                               TFileImportTasks iTasks, const QString& iImportedFilename) {
    const QString canonical = QFileInfo(iFilename).canonicalFilePath();
    // QFileInfo gives an empty canonical path for a file that does not exist; without the first
    // test, two such files would count as the same one.
    if (!canonical.isEmpty() && canonical == QFileInfo(iImportedFilename).canonicalFilePath())
        throw EMessage(QStringLiteral("The playlist %1 includes itself").arg(iFilename));
    return CreatePlaylistItemFromFile(iInstance, iFilename, iTasks, nullptr);
}
