#pragma once

#include "Playlist/Items/PlaylistItem.h"

// An automation break point: the automation halts when it reaches it.
class TBreakPlaylistItem : public TPlaylistItem, public virtual IBreakPlaylistItem {
    ONDALIS_OBJECT(TBreakPlaylistItem, TPlaylistItem, ClassIDAttribute("Break"),
                   ClassDescriptionAttribute("Automation Break Point"))
public:
    using TPlaylistItem::TPlaylistItem;

protected:
    void AfterConstruction() override;
};
