/*
 * Loads the first playlist found under the playback control of a desktop document.
 */
#include "Playlist/Files/KXDPlaylistImporter.h"

#include "Classes/Storage/XMLDocument.h"
#include "Playlist/Model/Playlist.h"

IPlaylistPtr TKXDPlaylistImporter::DoLoadPlaylist(const QString& iFilename, const IDatabasePtr&,
                                                  const IProgressIndicatorPtr&) {
    const IPlaylistPtr result = NewPlaylist();
    const ISXMLDocumentPtr document = CreateXMLDocFromFile(iFilename);
    const ISXMLNodePtr root = document->GetDocumentElement();
    const ISXMLNodeListPtr found =
        root ? root->SelectNodes(QStringLiteral("/Ondalis/PlaybackControl/Playlist")) : nullptr;
    // A document without a root element ends here too, since found is then null.
    if (!found || found->GetCount() == 0)
        throw EMessage(QStringLiteral("Cannot find playlist in desktop file."));
    result->LoadFromXML(found->GetItem(0));
    // Runs after LoadFromXML, because it looks at the items the playlist now holds.
    LogForeignCommands(iFilename, result);
    return result;
}
