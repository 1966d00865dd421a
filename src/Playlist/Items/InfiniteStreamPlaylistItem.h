#pragma once

#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Playlist/Items/PlayablePlaylistItem.h"

// A network stream without a set duration: it plays until it is stopped or faded.
class TInfiniteStreamPlaylistItem : public TPlayablePlaylistItem, public virtual IStreamPlaylistItem {
    ONDALIS_OBJECT(TInfiniteStreamPlaylistItem, TPlayablePlaylistItem, ClassIDAttribute("InfiniteStream"),
                   ClassDescriptionAttribute("Stream (infinite)"))
    ONDALIS_PERSISTENT_FIELDS(TInfiniteStreamPlaylistItem,
                              PersistentString(&TInfiniteStreamPlaylistItem::fURL, "URL"),
                              PersistentInteger(&TInfiniteStreamPlaylistItem::fTimeout, "Timeout", 10))
public:
    using TPlayablePlaylistItem::TPlayablePlaylistItem;

    QString GetURL() override { return GetLocked(fURL); }
    void SetURL(const QString& iValue) override { SetLocked(fURL, iValue); }
    // Seconds the stream may deliver no data before its source reports a time-out.
    qint32 GetTimeout() override { return GetLocked(fTimeout); }
    void SetTimeout(qint32 iValue) override { SetLocked(fTimeout, iValue); }
    // The device's network source itself: it has no length to be carried in.
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override;

protected:
    void AfterConstruction() override;
    void DoConsistencyCheck(const IStringsPtr& ioProblems) override;

    QString fURL;
    qint32 fTimeout = 10;
};
