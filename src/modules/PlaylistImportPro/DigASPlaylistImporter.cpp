/*
 * Builds a playlist from a show document, one item per ITEM element and in the order of the node
 * list. The element's content decides between file item and container, then the optional child
 * elements are applied on top.
 */
#include "modules/PlaylistImportPro/DigASPlaylistImporter.h"

#include "Classes/Storage/XMLDocument.h"
#include "modules/PlaylistImportPro/NamedFileItem.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

IPlaylistPtr TDigASPlaylistImporter::DoLoadPlaylist(const QString& iFilename, const IDatabasePtr&,
                                                    const IProgressIndicatorPtr&) {
    IPlaylistPtr result = NewPlaylist();
    const ISXMLDocumentPtr document = CreateXMLDocFromFile(iFilename);
    const ISXMLNodePtr show = document->GetDocumentElement();
    // A document without a root element fails here too, with an empty tag name in the message.
    if (!show || show->GetNodeName() != QStringLiteral("SHOW"))
        throw EMessage(QStringLiteral("Not a valid DigAS Show file. Invalid start tag \"%1\"")
                           .arg(show ? show->GetNodeName() : QString()));
    const ISXMLNodeListPtr items = show->SelectNodes(QStringLiteral("ITEM"));
    for (int i = 0; i < items->GetCount(); ++i) {
        const ISXMLNodePtr node = items->GetItem(i);
        IPlaylistItemPtr item;
        if (const ISXMLNodePtr file = node->SelectNode(QStringLiteral("AUDIO/FILENAME")))
            item = NamedFileItem(fInstance, file->GetNodeText(), TFileImportTasks::All(), iFilename);
        else
            item = CreateObject<TContainerPlaylistItem>(fInstance);
        // Set after the item is created, so the show's title and artist replace those the item
        // already has; an absent element leaves them as they are.
        if (const ISXMLNodePtr title = node->SelectNode(QStringLiteral("TITLE")))
            item->SetTitle(title->GetNodeText());
        if (const ISXMLNodePtr author = node->SelectNode(QStringLiteral("AUTHOR")))
            item->SetArtist(author->GetNodeText());
        // Only the text "0" links the item. The options are read, extended and written back, so
        // the others survive.
        if (const ISXMLNodePtr start = node->SelectNode(QStringLiteral("FLAGS/STARTTYPE"));
            start && start->GetNodeText() == QStringLiteral("0")) {
            TPlaylistItemOptions options = item->GetOptions();
            options.Include(TPlaylistItemOption::pioLinked);
            item->SetOptions(options);
        }
        result->Add(item);
    }
    return result;
}
