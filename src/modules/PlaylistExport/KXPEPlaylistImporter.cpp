#include "modules/PlaylistExport/KXPEPlaylistImporter.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "modules/PlaylistExport/ExportedItems.h"
#include "Playlist/Model/Playlist.h"

#include <QFileInfo>

IPlaylistPtr TKXPEPlaylistImporter::DoLoadPlaylist(const QString& iFilename, const IDatabasePtr&,
                                                   const IProgressIndicatorPtr&) {
    const QString sourceFolder = QFileInfo(iFilename).absolutePath() + QLatin1Char('/');
    const auto result = CreateObject<TPlaylist>(fInstance, false);
    result->LoadFromXMLFile(iFilename);
    ForEachExportedItem(result, [&](const IPlaylistItemPtr& iItem) {
        DropDatabaseLink(iItem);
        const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
        if (!file || GetLocationKind(file->GetFilename()) != TLocationKind::lkLocalFile)
            return;
        // The file came from elsewhere: only the last part of the name is taken, so that a
        // name with folders in it ("../../x", "/etc/x", "C:\x") still names a file in the
        // export's own folder.
        const QString name = file->GetFilename();
        const QString bare =
            name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
        if (bare.isEmpty() || bare == QStringLiteral(".") || bare == QStringLiteral(".."))
            throw Exception(QStringLiteral("Invalid file name in export playlist: %1").arg(name));
        file->SetFilename(sourceFolder + bare);
    });
    LogForeignCommands(iFilename, result);
    return result;
}
