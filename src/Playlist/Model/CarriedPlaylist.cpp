/*
 * Extends the ordinary playlist's insert check so that the carrying item cannot end up inside its
 * own content.
 */
#include "Playlist/Model/CarriedPlaylist.h"

TCarriedPlaylist::TCarriedPlaylist(IInstanceDataPtr iInstance, IPlaylistItem* iOwner)
    : TPlaylist(std::move(iInstance), false), fOwner(iOwner) {}

void TCarriedPlaylist::DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                      int iIndex) {
    // An item the base class refuses is never marked as content.
    TPlaylist::DoBeforeInsert(iItem, iMetadata, iIndex);
    fOwner.RefuseCycle(std::dynamic_pointer_cast<IPlaylistItem>(iItem));
}
