#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"
#include "Classes/Routines/DateTime.h"

#include <array>
#include <cstdint>

ONDALIS_ENUM(TPlaylistItemState, "pis", (pisNormal, pisPlaying, pisHistory), ())

ONDALIS_ENUM(TPlaylistItemFlag, "pif", (pifDummy), ())
using TPlaylistItemFlags = TEnumSet<TPlaylistItemFlag>;

ONDALIS_ENUM(TPlaylistItemStatusFlag, "pisf",
             (pisfInLinkChain, pisfError, pisfPrebufferError, pisfFixedStart, pisfFixedStartWait,
              pisfOverflow, pisfWasStarted, pisfPrebuffering, pisfRealtime),
             ())
using TPlaylistItemStatusFlags = TEnumSet<TPlaylistItemStatusFlag>;

ONDALIS_ENUM(TStartTimeType, "stt", (sttStarted, sttCalculated, sttReal, sttSinceLastBreak), ())
ONDALIS_ENUM(TCalculatedDurationType, "cdt", (cdtTotal, cdtRemaining, cdtUnderrun), ())

// Change bits of an entry's metadata.
inline constexpr std::uint32_t cdMDGeneral = 0x1;
inline constexpr std::uint32_t cdMDBacktiming = 0x2;
inline constexpr std::uint32_t cdMDState = 0x4;
inline constexpr std::uint32_t cdMDLink = 0x8;
inline constexpr std::uint32_t cdMDFlags = 0x10;
inline constexpr std::uint32_t cdMDTiming = 0x20;
inline constexpr std::uint32_t cdMDStatus = 0x40;

// What an entry of a playlist stores beside its item: its unique ID, state and flags.
class IPersistentPlaylistItemMetadata : public virtual IPersistentListItemMetadata {
public:
    virtual QString GetUniqueID() = 0;
    virtual void SetUniqueID(const QString& iValue) = 0;
    virtual TPlaylistItemState GetState() = 0;
    virtual void SetState(TPlaylistItemState iValue) = 0;
    virtual TPlaylistItemFlags GetFlags() = 0;
    virtual void SetFlags(TPlaylistItemFlags iValue) = 0;
};
using IPersistentPlaylistItemMetadataPtr = std::shared_ptr<IPersistentPlaylistItemMetadata>;

// The stored part plus what the timing pass computes for the entry. The run-time setters
// announce nothing themselves: the end of the record's update compares against the values
// at its beginning and raises cdMDStatus only for a real change.
class IPlaylistItemMetadata : public virtual IPersistentPlaylistItemMetadata {
public:
    virtual TTimeValue GetOffset() = 0;
    virtual void SetOffset(TTimeValue iValue) = 0;
    virtual TPlaylistItemStatusFlags GetStatusFlags() = 0;
    virtual void SetStatusFlags(TPlaylistItemStatusFlags iValue) = 0;
    // -1 when unknown.
    virtual TDateTime GetStartTime(TStartTimeType iType) = 0;
    virtual void SetStartTime(TStartTimeType iType, TDateTime iValue) = 0;
    virtual TTimeValue GetCalculatedDuration(TCalculatedDurationType iType) = 0;
    virtual void SetCalculatedDuration(TCalculatedDurationType iType, TTimeValue iValue) = 0;
};
using IPlaylistItemMetadataPtr = std::shared_ptr<IPlaylistItemMetadata>;

class TPersistentPlaylistItemMetadata : public TPersistentListItemMetadata,
                                        public virtual IPersistentPlaylistItemMetadata {
    ONDALIS_OBJECT(TPersistentPlaylistItemMetadata, TPersistentListItemMetadata)
    ONDALIS_PERSISTENT_FIELDS(TPersistentPlaylistItemMetadata,
                              PersistentString(&TPersistentPlaylistItemMetadata::fUniqueID, "ID", "",
                                               pidMetadata, cdMDGeneral)
                                  .AsXMLAttribute(),
                              // No key is empty, so the state is always written.
                              PersistentEnum(&TPersistentPlaylistItemMetadata::fState, "State", "",
                                             pidMetadata, cdMDState)
                                  .AsXMLAttribute(),
                              PersistentEnumSet(&TPersistentPlaylistItemMetadata::fFlags, "Flags", "Flag", "",
                                                pidMetadata, cdMDFlags))
public:
    explicit TPersistentPlaylistItemMetadata(IInstanceDataPtr iInstance);
    TPersistentPlaylistItemMetadata(IInstanceDataPtr iInstance, TPersistentList* iOwner);

    QString GetUniqueID() override { return GetLocked(fUniqueID); }
    void SetUniqueID(const QString& iValue) override { SetLockedWithDetails(fUniqueID, iValue, cdMDGeneral); }
    TPlaylistItemState GetState() override { return GetLocked(fState); }
    void SetState(TPlaylistItemState iValue) override { SetLockedWithDetails(fState, iValue, cdMDState); }
    TPlaylistItemFlags GetFlags() override { return GetLocked(fFlags); }
    void SetFlags(TPlaylistItemFlags iValue) override { SetLockedWithDetails(fFlags, iValue, cdMDFlags); }

protected:
    QString fUniqueID;
    TPlaylistItemState fState = TPlaylistItemState::pisNormal;
    TPlaylistItemFlags fFlags;
};

class TPlaylistItemMetadata : public TPersistentPlaylistItemMetadata, public virtual IPlaylistItemMetadata {
    ONDALIS_OBJECT(TPlaylistItemMetadata, TPersistentPlaylistItemMetadata)
public:
    using TStartTimes = std::array<TDateTime, EnumCountOf(TStartTimeType{})>;
    using TCalculatedDurations = std::array<TTimeValue, EnumCountOf(TCalculatedDurationType{})>;

    explicit TPlaylistItemMetadata(IInstanceDataPtr iInstance);
    TPlaylistItemMetadata(IInstanceDataPtr iInstance, TPersistentList* iOwner);

    TTimeValue GetOffset() override { return GetLocked(fOffset); }
    void SetOffset(TTimeValue iValue) override;
    TPlaylistItemStatusFlags GetStatusFlags() override { return GetLocked(fStatusFlags); }
    void SetStatusFlags(TPlaylistItemStatusFlags iValue) override;
    TDateTime GetStartTime(TStartTimeType iType) override;
    void SetStartTime(TStartTimeType iType, TDateTime iValue) override;
    TTimeValue GetCalculatedDuration(TCalculatedDurationType iType) override;
    void SetCalculatedDuration(TCalculatedDurationType iType, TTimeValue iValue) override;

    // For the timing pass, which holds the shared lock and an update of the record: the
    // same values without taking the lock once more per value.
    TDateTime DoGetStartTime(TStartTimeType iType) const { return fStartTimes[static_cast<int>(iType)]; }
    void DoSetStartTime(TStartTimeType iType, TDateTime iValue) {
        fStartTimes[static_cast<int>(iType)] = iValue;
    }
    TTimeValue DoGetCalculatedDuration(TCalculatedDurationType iType) const {
        return fCalculatedDurations[static_cast<int>(iType)];
    }
    void DoSetCalculatedDuration(TCalculatedDurationType iType, TTimeValue iValue) {
        fCalculatedDurations[static_cast<int>(iType)] = iValue;
    }
    TPlaylistItemStatusFlags& StatusFlags() { return fStatusFlags; }
    void DoSetOffset(TTimeValue iValue) { fOffset = iValue; }
    TPlaylistItemState DoGetState() const { return fState; }

protected:
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;

    TTimeValue fOffset = 0;
    TPlaylistItemStatusFlags fStatusFlags;
    TStartTimes fStartTimes{-1, -1, -1, -1};
    TCalculatedDurations fCalculatedDurations{};
    TTimeValue fLastOffset = 0;
    TPlaylistItemStatusFlags fLastStatusFlags;
    TStartTimes fLastStartTimes{-1, -1, -1, -1};
    TCalculatedDurations fLastCalculatedDurations{};
};

// Whether two run-time values differ by more than the rounding of their computation.
bool MetadataValuesDiffer(double iA, double iB);
