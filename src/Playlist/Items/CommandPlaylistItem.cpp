/*
 * Gives a new command item its title, its type and its exclusion from timing.
 */
#include "Playlist/Items/CommandPlaylistItem.h"

void TCommandPlaylistItem::AfterConstruction() {
    TPlaylistItem::AfterConstruction();
    fTitle = QStringLiteral("COMMAND");
    fItemType = TPlaylistItemType::pitCommand;
    fTiming = TTiming::timExcluded;
}
