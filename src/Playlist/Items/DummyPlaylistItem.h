#pragma once

#include "Playlist/Items/PlaylistItem.h"

// A placeholder with a title, a type and a duration that the user edits: it holds a place
// in the timing and plays nothing.
class TDummyPlaylistItem : public TPlaylistItem, public virtual IDummyPlaylistItem {
    ONDALIS_OBJECT(TDummyPlaylistItem, TPlaylistItem, ClassIDAttribute("Dummy"),
                   ClassDescriptionAttribute("Dummy"))
public:
    using TPlaylistItem::TPlaylistItem;

    TPlaylistItemCapabilities GetCapabilities() override {
        return TPlaylistItem::GetCapabilities() |
               TPlaylistItemCapabilities{TPlaylistItemCapability::picEditDuration};
    }

protected:
    void AfterConstruction() override;
};
