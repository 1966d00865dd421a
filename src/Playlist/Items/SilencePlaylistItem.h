#pragma once

#include "Playlist/Items/PlayablePlaylistItem.h"

// Digital silence of the item's duration, played, cued and faded like a file: the device
// decodes a WAV image of silence that no file on disk holds.
class TSilencePlaylistItem : public TCueablePlaylistItem, public virtual ISilencePlaylistItem {
    ONDALIS_OBJECT(TSilencePlaylistItem, TCueablePlaylistItem, ClassIDAttribute("Silence"),
                   ClassDescriptionAttribute("Silence"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;

    TPlaylistItemCapabilities GetCapabilities() override {
        return TCueablePlaylistItem::GetCapabilities() |
               TPlaylistItemCapabilities{TPlaylistItemCapability::picEditDuration};
    }
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override;

protected:
    void AfterConstruction() override;
    void DoConsistencyCheck(const IStringsPtr& ioProblems) override;
};
