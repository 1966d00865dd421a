/*
 * Sets up a container's inner playlist and, before each insert, adds the check against cycles to
 * the cueable check.
 */
#include "Playlist/Model/ContainerPlaylist.h"

TContainerPlaylist::TContainerPlaylist(IInstanceDataPtr iInstance, IPlaylistItem* iOwner)
    : TOnlyCueablePlaylist(std::move(iInstance), false), fOwner(iOwner) {
    fSerializeMetadata = false;
}

void TContainerPlaylist::DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                        int iIndex) {
    // Runs first, so an item that is not accepted here is never marked as content.
    TOnlyCueablePlaylist::DoBeforeInsert(iItem, iMetadata, iIndex);
    fOwner.RefuseCycle(std::dynamic_pointer_cast<IPlaylistItem>(iItem));
}
