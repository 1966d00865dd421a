/*
 * Builds stream and network file items from a URL and inserts them in the target playlist.
 * InsertItem holds the common path and leaves the kind of item to the DoGetItem override.
 */
#include "Playlist/Actions/URLAction.h"

#include "Playlist/Actions/AutomationTarget.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/InfiniteStreamPlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

void TBaseURLAction::InsertItem(qint32 iDefaultPlaylist, qint32 iTimeOffset, bool iStart) {
    const IAutomationControlPtr target = AsAutomationControl(GetPlaybackControl(iDefaultPlaylist));
    InsertAtNextIndex(
        *target, [&](int iIndex) { target->Insert(iIndex, DoGetItem(iTimeOffset)); }, iStart);
}

QString TBaseStreamAction::GetCaption() {
    TReadLocker lock(*this);
    // Both texts go in through a single arg call, so a "%2" inside the description is not mistaken
    // for a placeholder.
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(),
                                         fItemTitle.isEmpty() ? fURL : fItemTitle);
}

IPlaylistItemPtr TBaseStreamAction::DoGetItem(qint32 iTimeOffset) {
    std::shared_ptr<IStreamPlaylistItem> item;
    // A duration of 30 gives a stream item limited to 30 seconds, while 0 selects the class
    // without an end, which gets no SetDuration call.
    if (fDuration != 0) {
        item = CreateObject<TStreamPlaylistItem>(fInstance);
        item->SetDuration(fDuration);
    } else {
        item = CreateObject<TInfiniteStreamPlaylistItem>(fInstance);
    }
    item->SetURL(ExpandVariables(fURL, iTimeOffset, TExpansionTarget::etURL));
    item->SetTitle(fItemTitle);
    return item;
}

IPlaylistItemPtr TBaseNetworkFileAction::DoGetItem(qint32 iTimeOffset) {
    auto item = CreateObject<TFilePlaylistItem>(fInstance);
    item->SetFilename(ExpandVariables(fURL, iTimeOffset, TExpansionTarget::etURL));
    item->SetTitle(fItemTitle);
    return item;
}
