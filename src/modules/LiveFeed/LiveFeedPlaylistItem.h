#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

class IInstanceData;
using IInstanceDataPtr = std::shared_ptr<IInstanceData>;

// An item whose audio is a live input (a satellite feed, a studio line) of the instance's
// record devices, optionally heard later by a delay.
class ILiveFeedPlaylistItem : public virtual IPlaylistItem {
public:
    // The ID of the record device; empty while none is chosen.
    virtual QString GetRecordDevice() = 0;
    virtual void SetRecordDevice(const QString& iValue) = 0;
    // Seconds by which the input is heard later.
    virtual TTimeValue GetDelay() = 0;
    virtual void SetDelay(TTimeValue iValue) = 0;
};
using ILiveFeedPlaylistItemPtr = std::shared_ptr<ILiveFeedPlaylistItem>;

// The kind that runs for the item's duration.
class IFiniteLiveFeedPlaylistItem : public virtual ILiveFeedPlaylistItem {};
// The kind that runs until it is stopped.
class IInfiniteLiveFeedPlaylistItem : public virtual ILiveFeedPlaylistItem {};

// The source of the input iRecordDevice (an ID) on iDevice: "Record device is not set." for an
// empty ID, "Invalid record device: %s" for one that the instance does not list.
IAudioSourcePtr BuildLiveFeedSource(IPlaybackDevice& iDevice, const IInstanceDataPtr& iInstance,
                                    const IPlaylistItemPtr& iItem, const QString& iRecordDevice,
                                    TTimeValue iDelay);
