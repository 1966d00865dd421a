/*
 * Ties an inner playlist to the item that owns it: both use one mutex, and the item observes the
 * playlist through its own message queue. A content message marks the item as changed, and
 * IncUpdateState copies the playlist's lengths into the item's duration and Start Next. For
 * playing, BuildMultiPlaylist lays the same playlist out anew on each call.
 */
#include "Playlist/Items/ContainerPlaylistItem.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/Translation.h"

TContainerPlaylistItem::TContainerPlaylistItem(IInstanceDataPtr iInstance)
    : TAggregatedPlaylistItem(std::move(iInstance)) {
    fInner = CreateObject<TContainerPlaylist>(fInstance, static_cast<IPlaylistItem*>(this));
    fInner->SetSharedLock(fMutex);
    fPlaylist = fInner;
}

TContainerPlaylistItem::~TContainerPlaylistItem() {
    // The inner playlist may be held elsewhere.
    fInner->ReleaseOwner();
}

void TContainerPlaylistItem::AfterConstruction() {
    TAggregatedPlaylistItem::AfterConstruction();
    fTitle = Translate("Container");
    fItemType = TPlaylistItemType::pitContainer;
    if (fMessageQueue)
        fPlaylist->AddObserver(fMessageQueue->GetHandle());
}

void TContainerPlaylistItem::BeforeDestruction() {
    if (fMessageQueue)
        fPlaylist->RemoveObserver(fMessageQueue->GetHandle());
    TAggregatedPlaylistItem::BeforeDestruction();
}

void TContainerPlaylistItem::SetMutex(const IMutexPtr& iValue) {
    TAggregatedPlaylistItem::SetMutex(iValue);
    // The inner playlist must follow to the new mutex, or item and content would no longer lock as
    // one.
    if (fInner)
        fInner->SetSharedLock(iValue);
}

void TContainerPlaylistItem::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TAggregatedPlaylistItem::DoProcessMessage(iMessage);
    if (IsContentChange(iMessage))
        fChanged |= cdPIContent;
}

void TContainerPlaylistItem::IncUpdateState() {
    TAggregatedPlaylistItem::IncUpdateState();
    // With a duration of 180 and an effective duration of 175, Start Next becomes 175; when both
    // are 180 it is set to 0.
    const TTimeValue duration = fPlaylist->GetDuration();
    const TTimeValue effective = fPlaylist->GetEffectiveDuration();
    SetDuration(duration);
    // Start Next marks where the last inner item hands over, when that is before the end.
    SetCuePosition(TCuePositionType::ptStartNext, effective != duration ? effective : 0);
}

TByteSet TContainerPlaylistItem::GetRegions(std::uint8_t iDefault) {
    TReadLocker lock(*this);
    return fPlaylist->GetRegions(iDefault);
}

QString TContainerPlaylistItem::DoErrorCheck() {
    return ContentErrors({fPlaylist});
}

IMultiPlaylistPtr TContainerPlaylistItem::BuildMultiPlaylist(const IPlaylistPtr& iBlacklist,
                                                             int& oErrorCount) {
    TReadLocker lock(*this);
    const auto result = CreateObject<TMultiPlaylist>(fInstance);
    result->AddPlaylist(fPlaylist, 0, true, 0, 0, 0, iBlacklist);
    // The count comes from the inner playlist itself, so leaving items out through iBlacklist does
    // not lower it.
    oErrorCount = fPlaylist->GetErrorCount();
    return result;
}
