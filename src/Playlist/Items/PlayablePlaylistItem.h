/*
 * Two layers between the general playlist item and the concrete kinds. The first makes an item
 * playable with a fade length and a gain; the second adds a time line with cue positions, tempo,
 * pitch and an embedded list of cue data. Each layer extends the capabilities of the one below.
 * Public getters and setters go through the item's lock, and setters pass on a detail flag telling
 * which part of the item changed.
 */
#pragma once

#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/PlaylistItem.h"

// The base of every item that can be played: fade length, gain and the default region.
class TPlayablePlaylistItem : public TPlaylistItem {
    ONDALIS_OBJECT(TPlayablePlaylistItem, TPlaylistItem)
    ONDALIS_PERSISTENT_FIELDS(TPlayablePlaylistItem,
                              PersistentFloat(&TPlayablePlaylistItem::fFadeDuration, "FadeDuration", 0,
                                              pidFadeDuration, cdPIItemData),
                              PersistentFloat(&TPlayablePlaylistItem::fAmplification, "Amplification", 0,
                                              pidAmplification, cdPIItemData))
public:
    using TPlaylistItem::TPlaylistItem;

    TPlaylistItemCapabilities GetCapabilities() override {
        // The base's capabilities are kept and one is added; an override further down has to do
        // the same, or the item loses what its bases offer.
        return TPlaylistItem::GetCapabilities() |
               TPlaylistItemCapabilities{TPlaylistItemCapability::picPlayable};
    }
    TTimeValue GetFadeDuration() override { return GetLocked(fFadeDuration); }
    void SetFadeDuration(TTimeValue iValue) override {
        SetLockedWithDetails(fFadeDuration, iValue, cdPIItemData);
    }
    double GetAmplification() override { return GetLocked(fAmplification); }
    void SetAmplification(double iValue) override {
        SetLockedWithDetails(fAmplification, iValue, cdPIItemData);
    }
    TByteSet GetRegions(std::uint8_t iDefault) override {
        // The set holds the passed default alone: iDefault 3 gives just region 3.
        TByteSet result;
        result.set(iDefault);
        return result;
    }

protected:
    // 0: the instance's default fade length.
    TTimeValue fFadeDuration = 0;
    double fAmplification = 0;
};

// The base of every item whose audio has a time line: the cue positions, tempo, pitch,
// the item's own track markers, and the rules for its effective end.
class TCueablePlaylistItem : public TPlayablePlaylistItem, public ICueDataOwner {
    ONDALIS_OBJECT(TCueablePlaylistItem, TPlayablePlaylistItem)
    ONDALIS_PERSISTENT_FIELDS(TCueablePlaylistItem,
                              PersistentFloat(&TCueablePlaylistItem::fTempo, "Tempo", 0, 0, cdPITempo),
                              PersistentFloat(&TCueablePlaylistItem::fPitch, "Pitch", 0, 0, cdPIPitch),
                              PersistentSerializable(&TCueablePlaylistItem::fCueData, "CueData", pidCueData,
                                                     cdPICueData, true))
public:
    // Written out instead of inherited, because it has to create the embedded cue data, which the
    // getters and the destructor use without a test.
    explicit TCueablePlaylistItem(IInstanceDataPtr iInstance);
    ~TCueablePlaylistItem() override;

    TPlaylistItemCapabilities GetCapabilities() override {
        return TPlayablePlaylistItem::GetCapabilities() |
               TPlaylistItemCapabilities{TPlaylistItemCapability::picCueable};
    }
    TTimeValue GetEffectivePlaybackEnd() override;
    TTimeValue GetEffectivePlaybackDuration() override;
    TTimeValue GetEffectiveDisplayEnd() override;
    TTimeValue GetEffectiveDisplayDuration() override;
    TTimeValue GetHearableDuration() override;
    TTimeValue GetCuePosition(TCuePositionType iType) override;
    // Stored rounded to the millisecond, and only when it moves by more than that.
    void SetCuePosition(TCuePositionType iType, TTimeValue iValue) override;
    // Hands out the item's own list, not a copy, so a caller can change the item through it and
    // may still hold it after the item is gone.
    ICueDataPtr GetCueData() override { return fCueData; }
    double GetPitch() override { return GetLocked(fPitch); }
    void SetPitch(double iValue) override { SetLockedWithDetails(fPitch, iValue, cdPIPitch); }
    double GetTempo() override { return GetLocked(fTempo); }
    void SetTempo(double iValue) override { SetLockedWithDetails(fTempo, iValue, cdPITempo); }
    TTimeValue GetFadeEnd() override;

protected:
    // The cue positions are not among the persistent fields declared above, so these overrides
    // carry them through XML, storage and assignment.
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) override;
    void LoadStorageFields(const IPersistentObjectPtr& iSource) override;
    IPersistentObjectPtr SaveStorageFields(std::uint32_t iFilter) override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;
    void SetMutex(const IMutexPtr& iValue) override;
    void BeforeDestruction() override;

    double fTempo = 0;
    double fPitch = 0;
    // Works under the item's mutex and calls back into the item until ReleaseOwner.
    std::shared_ptr<TEmbeddedCueData> fCueData;
    // One slot for each cue position type, indexed by the enum's value, in seconds; 0 means not
    // set.
    TCuePositions fCuePosition{};

public:
    // Called by the embedded cue data after each change of its content.
    void CueDataChange() override;

private:
    // Takes no lock itself: the caller must hold the item's lock, as GetCuePosition does for calls
    // from outside.
    double Position(TCuePositionType iType) const { return CuePosition(fCuePosition, iType); }
};
