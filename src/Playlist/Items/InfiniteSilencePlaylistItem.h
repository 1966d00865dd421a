#pragma once

#include "Playlist/Items/PlayablePlaylistItem.h"

// Silence without end, for as long as the automation or the operator lets it run: the
// automation puts one before an item that waits for its fixed time.
class TInfiniteSilencePlaylistItem : public TPlayablePlaylistItem,
                                     public virtual IInfiniteSilencePlaylistItem {
    ONDALIS_OBJECT(TInfiniteSilencePlaylistItem, TPlayablePlaylistItem, ClassIDAttribute("InfiniteSilence"),
                   ClassDescriptionAttribute("Silence (infinite)"))
public:
    using TPlayablePlaylistItem::TPlayablePlaylistItem;

    // Nothing is built on the device: the source stands alone.
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override;

protected:
    void AfterConstruction() override;
};
