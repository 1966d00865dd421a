#include "DB/Scheduling/AdContainerPlaylistItem.h"

#include "Classes/Routines/Translation.h"

void TAdContainerPlaylistItem::AfterConstruction() {
    TContainerPlaylistItem::AfterConstruction();
    fTitle = Translate("Advertising");
    fItemType = TPlaylistItemType::pitAdvertising;
    // A spot that cannot be played must not silence the whole break.
    fOptions.Include(TPlaylistItemOption::pioFailsafeContainerPlayback);
}
