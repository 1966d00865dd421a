#pragma once

#include "modules/BassAudio/Sources/BassCallbacks.h"
#include "Playlist/Cues/CueData.h"

// The cue data of a source that plays on the sound library: each marker becomes a position
// sync on the source's channel that posts "BASS_CUESYNC" when playback reaches it.
class IBassCueData : public virtual ICueData {
public:
    // The channel on which the syncs are made.
    virtual void SetChannel(const TSoundChannelPtr& iValue) = 0;
    // Sync options added to the position syncs.
    virtual void SetExtraFlags(std::uint32_t iValue) = 0;
    // What the syncs' callbacks receive.
    virtual void SetCallbackInfo(const TBassCallbackInfoPtr& iValue) = 0;
    // Seconds: the item position at which the channel's position 0 lies.
    virtual void SetStartPos(double iValue) = 0;
    // The first marker whose sync is iSync, or none; under the read lock.
    virtual ICueDataItemPtr FindItem(TSyncId iSync) = 0;
};
using IBassCueDataPtr = std::shared_ptr<IBassCueData>;

// A marker's sync, kept with its entry in the source's cue data.
class IBassCueDataItemMetadata : public virtual IPersistentListItemMetadata {
public:
    virtual TSyncId GetSync() = 0;
    virtual void SetSync(TSyncId iValue) = 0;
    // The item position the sync was made for.
    virtual double GetPosition() = 0;
    virtual void SetPosition(double iValue) = 0;
};
using IBassCueDataItemMetadataPtr = std::shared_ptr<IBassCueDataItemMetadata>;

class TBassCueDataItemMetadata : public TPersistentListItemMetadata, public virtual IBassCueDataItemMetadata {
    ONDALIS_OBJECT(TBassCueDataItemMetadata, TPersistentListItemMetadata)
public:
    using TPersistentListItemMetadata::TPersistentListItemMetadata;

    TSyncId GetSync() override { return GetLocked(fSync); }
    void SetSync(TSyncId iValue) override { SetLocked(fSync, iValue); }
    double GetPosition() override { return GetLocked(fPosition); }
    void SetPosition(double iValue) override { fPosition = iValue; }

private:
    TSyncId fSync = 0;
    // Below every position, so that the first pass always makes the sync.
    double fPosition = -1.0;
};

class TBassCueData : public TCueData, public virtual IBassCueData {
    ONDALIS_OBJECT(TBassCueData, TCueData)
public:
    using TCueData::TCueData;

    void SetChannel(const TSoundChannelPtr& iValue) override;
    void SetExtraFlags(std::uint32_t iValue) override;
    void SetCallbackInfo(const TBassCallbackInfoPtr& iValue) override;
    void SetStartPos(double iValue) override;
    ICueDataItemPtr FindItem(TSyncId iSync) override;

protected:
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override;
    void DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                       bool iClearing) override;
    // Re-makes the syncs of the markers that moved, and all of them when the start position
    // changed.
    void IncUpdateState() override;

private:
    TSoundChannelPtr fChannel;
    std::uint32_t fExtraFlags = 0;
    TBassCallbackInfoPtr fCallbackInfo;
    double fStartPos = 0;
    double fLastStartPos = 0;
};
