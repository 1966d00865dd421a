/*
 * Gives a new dummy item its translated title and its type.
 */
#include "Playlist/Items/DummyPlaylistItem.h"

#include "Classes/Routines/Translation.h"

void TDummyPlaylistItem::AfterConstruction() {
    TPlaylistItem::AfterConstruction();
    fTitle = Translate("Dummy");
    fItemType = TPlaylistItemType::pitDummy;
}
