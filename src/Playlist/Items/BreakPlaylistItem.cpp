#include "Playlist/Items/BreakPlaylistItem.h"

void TBreakPlaylistItem::AfterConstruction() {
    TPlaylistItem::AfterConstruction();
    // The title is the same in every language: it stands out in the list as it is.
    fTitle = QStringLiteral("BREAK");
    fItemType = TPlaylistItemType::pitBreak;
}
