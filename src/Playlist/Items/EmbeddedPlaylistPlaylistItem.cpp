/*
 * Creates the carried playlist together with the item, puts both under one mutex and listens to
 * the playlist through the item's message queue. Content messages set the item's change flag, and
 * IncUpdateState takes over the playlist's effective duration.
 */
#include "Playlist/Items/EmbeddedPlaylistPlaylistItem.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/Translation.h"

TEmbeddedPlaylistPlaylistItem::TEmbeddedPlaylistPlaylistItem(IInstanceDataPtr iInstance)
    : TPlaylistItem(std::move(iInstance)) {
    fCarried = CreateObject<TCarriedPlaylist>(fInstance, static_cast<IPlaylistItem*>(this));
    fCarried->SetSharedLock(fMutex);
    fPlaylist = fCarried;
}

TEmbeddedPlaylistPlaylistItem::~TEmbeddedPlaylistPlaylistItem() {
    // The carried playlist may be held elsewhere.
    fCarried->ReleaseOwner();
}

void TEmbeddedPlaylistPlaylistItem::AfterConstruction() {
    TPlaylistItem::AfterConstruction();
    fTitle = Translate("Embedded Playlist");
    fItemType = TPlaylistItemType::pitPlaylist;
    if (fMessageQueue)
        fPlaylist->AddObserver(fMessageQueue->GetHandle());
}

void TEmbeddedPlaylistPlaylistItem::BeforeDestruction() {
    if (fMessageQueue)
        fPlaylist->RemoveObserver(fMessageQueue->GetHandle());
    TPlaylistItem::BeforeDestruction();
}

void TEmbeddedPlaylistPlaylistItem::SetMutex(const IMutexPtr& iValue) {
    // The base takes the mutex first, then the carried playlist gets the same one, so that item
    // and content stay under a single lock.
    TPlaylistItem::SetMutex(iValue);
    if (fCarried)
        fCarried->SetSharedLock(iValue);
}

void TEmbeddedPlaylistPlaylistItem::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TPlaylistItem::DoProcessMessage(iMessage);
    if (IsContentChange(iMessage))
        fChanged |= cdPIContent;
}

void TEmbeddedPlaylistPlaylistItem::IncUpdateState() {
    TPlaylistItem::IncUpdateState();
    // The effective duration ends where the last item hands over: 175 for a playlist that sounds
    // for 180 but hands over at 175.
    SetDuration(fPlaylist->GetEffectiveDuration());
}

QString TEmbeddedPlaylistPlaylistItem::DoErrorCheck() {
    return ContentErrors({fPlaylist});
}
