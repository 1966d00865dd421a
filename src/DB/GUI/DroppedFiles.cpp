/*
 * Reduces a drop's URLs to local file names, leaving out web addresses and other remote ones, and
 * passes that list with the import tasks on to the playlist maker.
 */
#include "DB/GUI/DroppedFiles.h"

#include "Classes/Lists/StringsAdapter.h"
#include "GUI/PlaylistView/PlaylistTools.h"

#include <QMimeData>
#include <QUrl>

IStringsPtr GetDroppedFiles(const QMimeData& iData) {
    auto result = std::make_shared<TStringsAdapter>();
    for (const QUrl& url : iData.urls())
        if (url.isLocalFile())
            result->Add(url.toLocalFile());
    return result;
}

IPlaylistPtr InsertDroppedFiles(const IInstanceDataPtr& iInstance, const QMimeData& iData,
                                TFileImportTasks iTasks) {
    return CreatePlaylistFromFiles(iInstance, GetDroppedFiles(iData), iTasks);
}
