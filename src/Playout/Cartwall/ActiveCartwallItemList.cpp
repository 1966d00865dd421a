/*
 * Keeps a cartwall's items together with the players that belong to them. Inserting an item pairs
 * it with metadata that holds a player made by the page control, and makes sure its ID is unique
 * in the list; deleting it ends the page's observation of that player. The page is held weakly, so
 * each use locks it first and does without it when it is gone.
 */
#include "Playout/Cartwall/ActiveCartwallItemList.h"

#include "Playout/Cartwall/ActiveCartwallItemMetadata.h"
#include "Playout/Cartwall/CartwallPageControl.h"

#include "Classes/Routines/TextRoutines.h"

TActiveCartwallItemList::TActiveCartwallItemList(IInstanceDataPtr iInstance, IMutexPtr iLock)
    : TCartwallItemList(std::move(iInstance)) {
    SetSharedLock(iLock);
    // The metadata holds nothing to store.
    fSerializeMetadata = false;
}

IActiveCartwallItemMetadataPtr TActiveCartwallItemList::GetMetadata(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<IActiveCartwallItemMetadata>(GetListItemMetadata(iIndex));
}

// Without a page, or for an item that is not audio, the metadata is still made but with a null
// player, which DoAfterDelete allows for.
IInterfacePtr TActiveCartwallItemList::CreateItemMetadata(const IInterfacePtr& iItem) {
    ICartPlayerControlPtr player;
    if (const auto page = fPageControl.lock())
        if (const auto cart = std::dynamic_pointer_cast<IAudioCartwallItem>(iItem))
            player = page->CreatePlayer(cart);
    return std::static_pointer_cast<IActiveCartwallItemMetadata>(
        CreateObject<TActiveCartwallItemMetadata>(fInstance, this, player));
}

// The newcomer gives way and the items already listed keep their IDs. Inserting "a" at index 2
// behind "a" and "b" finds the match at index 0 and gives the new item a fresh GUID; an empty ID
// is replaced without a search.
void TActiveCartwallItemList::DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                            int iIndex) {
    TCartwallItemList::DoAfterInsert(iItem, iMetadata, iIndex);
    const auto cart = std::dynamic_pointer_cast<ICartwallItem>(iItem);
    if (!cart)
        return;
    const QString id = CartwallItemID(cart);
    bool taken = id.isEmpty();
    // The item is already in the list, so its own index is skipped, or it would match itself.
    for (int i = 0; i < GetCount() && !taken; ++i)
        taken = i != iIndex && CartwallItemID(GetItem(i)) == id;
    if (taken)
        cart->SetField(QStringLiteral("ID"), NewGUIDString());
}

void TActiveCartwallItemList::DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                            int iIndex, bool iClearing) {
    TCartwallItemList::DoAfterDelete(iItem, iMetadata, iIndex, iClearing);
    const auto metadata = std::dynamic_pointer_cast<IActiveCartwallItemMetadata>(iMetadata);
    if (!metadata || !metadata->GetPlayerControl())
        return;
    if (const auto page = fPageControl.lock())
        page->StopObservingPlayer(metadata->GetPlayerControl());
}
