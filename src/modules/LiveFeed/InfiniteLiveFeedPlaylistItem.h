/*
 * Declares the endless live feed item, whose own state is a record device and a delay, both
 * persistent. The accessors lock that state for each call, and BuildSource turns it into an audio
 * source.
 */
#pragma once

#include "modules/LiveFeed/LiveFeedPlaylistItem.h"
#include "Playlist/Items/PlayablePlaylistItem.h"

// A live input played until it is stopped: it has no end of its own.
class TInfiniteLiveFeedPlaylistItem : public TPlayablePlaylistItem,
                                      public virtual IInfiniteLiveFeedPlaylistItem {
    ONDALIS_OBJECT(TInfiniteLiveFeedPlaylistItem, TPlayablePlaylistItem, ClassIDAttribute("InfiniteLiveFeed"),
                   ClassDescriptionAttribute("Live Feed (infinite)"))
    ONDALIS_PERSISTENT_FIELDS(TInfiniteLiveFeedPlaylistItem,
                              PersistentString(&TInfiniteLiveFeedPlaylistItem::fRecordDevice, "RecordDevice"),
                              PersistentTimeValue(&TInfiniteLiveFeedPlaylistItem::fDelay, "RecordDelay"))
public:
    using TPlayablePlaylistItem::TPlayablePlaylistItem;

    // Each accessor locks for its one field only. Code that needs device and delay from the same
    // moment has to hold a read lock over both, as BuildSource does.
    QString GetRecordDevice() override { return GetLocked(fRecordDevice); }
    void SetRecordDevice(const QString& iValue) override { SetLocked(fRecordDevice, iValue); }
    TTimeValue GetDelay() override { return GetLocked(fDelay); }
    void SetDelay(TTimeValue iValue) override { SetLocked(fDelay, iValue); }
    // The device's source of the input itself.
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override;

protected:
    // Empty until a device is chosen; building a source fails while it is.
    QString fRecordDevice;
    TTimeValue fDelay = 0;
};
