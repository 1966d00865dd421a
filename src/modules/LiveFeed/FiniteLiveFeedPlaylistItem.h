#pragma once

#include "modules/LiveFeed/LiveFeedPlaylistItem.h"
#include "Playlist/Items/PlayablePlaylistItem.h"

// A live input played for the item's duration: it ends by itself, and its cue points apply
// to that timeline as to a file of that length.
class TFiniteLiveFeedPlaylistItem : public TCueablePlaylistItem, public virtual IFiniteLiveFeedPlaylistItem {
    ONDALIS_OBJECT(TFiniteLiveFeedPlaylistItem, TCueablePlaylistItem, ClassIDAttribute("LiveFeed"),
                   ClassDescriptionAttribute("Live Feed"))
    ONDALIS_PERSISTENT_FIELDS(TFiniteLiveFeedPlaylistItem,
                              PersistentString(&TFiniteLiveFeedPlaylistItem::fRecordDevice, "RecordDevice"),
                              PersistentTimeValue(&TFiniteLiveFeedPlaylistItem::fDelay, "RecordDelay"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;

    TPlaylistItemCapabilities GetCapabilities() override {
        return TCueablePlaylistItem::GetCapabilities() |
               TPlaylistItemCapabilities{TPlaylistItemCapability::picEditDuration};
    }
    QString GetRecordDevice() override { return GetLocked(fRecordDevice); }
    void SetRecordDevice(const QString& iValue) override { SetLocked(fRecordDevice, iValue); }
    TTimeValue GetDelay() override { return GetLocked(fDelay); }
    void SetDelay(TTimeValue iValue) override { SetLocked(fDelay, iValue); }
    // The input, carried by a source of exactly the item's duration.
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override;

protected:
    void DoConsistencyCheck(const IStringsPtr& ioProblems) override;

    QString fRecordDevice;
    TTimeValue fDelay = 0;
};
