#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"
#include "Classes/Routines/DateTime.h"

#include <array>
#include <cstdint>
#include <memory>

// The interface of every playlist entry, with its enumerations and constants. It lives
// among the foundation classes so that code below the playlist model (variable
// expansion, actions) can handle items without knowing their classes.

class IEnvelope;
using IEnvelopePtr = std::shared_ptr<IEnvelope>;
class ICueData;
using ICueDataPtr = std::shared_ptr<ICueData>;
class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;
class IInlineData;
using IInlineDataPtr = std::shared_ptr<IInlineData>;
class IFilePlaylistItem;
using IFilePlaylistItemPtr = std::shared_ptr<IFilePlaylistItem>;
class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;
class IPlaybackDevice;
using IPlaybackDevicePtr = std::shared_ptr<IPlaybackDevice>;
class IPlaybackDeviceList;
using IPlaybackDeviceListPtr = std::shared_ptr<IPlaybackDeviceList>;

// How the timing pass places an item.
ONDALIS_ENUM(TTiming, "tim", (timNormal, timHard, timSoft, timBacktimed, timExcluded),
             ("Normal", "Hard fixed time", "Soft fixed time", "Backtimed", "Excluded from backtiming"))

ONDALIS_ENUM(TPlaylistItemOption, "pio",
             (pioNoLogging, pioSkipInAutomation, pioFadeOutAll, pioNoFadeOut, pioNoFadeOutAfterStartNext,
              pioNoOverlap, pioAdjustTime, pioFadeOnStop, pioLinked, pioDontMoveToHistory, pioHourlyFixTime,
              pioNoPrebuffering, pioNoFileManager, pioVBR, pioExpandVariables, pioDontUpdateDuration,
              pioErrorCheckIgnore, pioErrorCheckError, pioFailsafeContainerPlayback),
             ("Exclude from logging", "Skip in automation mode", "Fade out all other players in automation mode",
              "Don't fade out in automation", "Don't fade out in automation when after Start Next",
              "Avoid overlap with previous item", "Set internal clock to fixed time when started",
              "Always fade out on STOP", "Linked to next item", "Don't move to history", "Hourly fixed time",
              "Do not prebuffer", "Do not use File Manager", "Extra handling for VBR files",
              "Expand variables in URL/filename", "Don't automatically update duration field",
              "Never consider as erroneous during error check", "Always consider as erroneous during error check",
              "Failsafe container playback"))
using TPlaylistItemOptions = TEnumSet<TPlaylistItemOption>;

ONDALIS_ENUM(TPlaylistItemCapability, "pic", (picPlayable, picCueable, picEditDuration, picAutoCue), ())
using TPlaylistItemCapabilities = TEnumSet<TPlaylistItemCapability>;

// Filter bits of saves and copies: a field whose bits meet the filter is left out.
inline constexpr std::uint32_t pidArtist = 0x1;
inline constexpr std::uint32_t pidTitle = 0x2;
inline constexpr std::uint32_t pidDuration = 0x4;
inline constexpr std::uint32_t pidItemType = 0x8;
inline constexpr std::uint32_t pidFilename = 0x10;
inline constexpr std::uint32_t pidAttributes = 0x20;
inline constexpr std::uint32_t pidInlineData = 0x40;
inline constexpr std::uint32_t pidDatabaseLink = 0x80;
inline constexpr std::uint32_t pidComment = 0x100;
inline constexpr std::uint32_t pidCueData = 0x200;
inline constexpr std::uint32_t pidCueMarkers = 0x400;
inline constexpr std::uint32_t pidFadeDuration = 0x800;
inline constexpr std::uint32_t pidAmplification = 0x1000;
inline constexpr std::uint32_t pidEndType = 0x2000;
inline constexpr std::uint32_t pidColor = 0x4000;
inline constexpr std::uint32_t pidIcon = 0x8000;
inline constexpr std::uint32_t pidPitch = 0x10000;
inline constexpr std::uint32_t pidTempo = 0x20000;
inline constexpr std::uint32_t pidExternalID = 0x40000;
inline constexpr std::uint32_t pidTiming = 0x80000;
inline constexpr std::uint32_t pidCustomizationFlag = 0x100000;
inline constexpr std::uint32_t pidContainerContent = 0x200000;
inline constexpr std::uint32_t pidMetadata = 0x400000;

// Change bits of items, carried by their "PLAYLISTITEM_CHANGE" messages.
inline constexpr std::uint32_t cdPIDuration = 0x1;
inline constexpr std::uint32_t cdPIPositionValue = 0x2;
inline constexpr std::uint32_t cdPIPositionAlternatives = 0x4;
inline constexpr std::uint32_t cdPIItemData = 0x8;
inline constexpr std::uint32_t cdPIStartTimes = 0x10;
inline constexpr std::uint32_t cdPIUnknown = 0x20;
inline constexpr std::uint32_t cdPIBacktimingStatus = 0x40;
inline constexpr std::uint32_t cdPITempo = 0x80;
inline constexpr std::uint32_t cdPIPitch = 0x100;
inline constexpr std::uint32_t cdPILinked = 0x200;
inline constexpr std::uint32_t cdPIComment = 0x400;
inline constexpr std::uint32_t cdPIHistoryFlag = 0x800;
inline constexpr std::uint32_t cdPIColor = 0x1000;
inline constexpr std::uint32_t cdPIContent = 0x2000;
inline constexpr std::uint32_t cdPICueData = 0x4000;
inline constexpr std::uint32_t cdPIMetadata = 0x8000;
inline constexpr std::uint32_t cdPIIcon = 0x10000;
inline constexpr std::uint32_t cdPIVolumeEnvelope = 0x20000;
inline constexpr std::uint32_t cdPIOther = 0x40000;
inline constexpr std::uint32_t AllPlaylistItemChangedDetails = 0xFFFFFFFF;

// The filter and change bits by name, as scripts see them.
struct TNamedConstant {
    const char* Name;
    std::uint32_t Value;
};
#define ONDALIS_NAMED_CONSTANT(Name) TNamedConstant{#Name, Name}
inline constexpr std::array cPlaylistItemScriptConstants{
    ONDALIS_NAMED_CONSTANT(pidArtist),
    ONDALIS_NAMED_CONSTANT(pidTitle),
    ONDALIS_NAMED_CONSTANT(pidDuration),
    ONDALIS_NAMED_CONSTANT(pidItemType),
    ONDALIS_NAMED_CONSTANT(pidFilename),
    ONDALIS_NAMED_CONSTANT(pidAttributes),
    ONDALIS_NAMED_CONSTANT(pidInlineData),
    ONDALIS_NAMED_CONSTANT(pidDatabaseLink),
    ONDALIS_NAMED_CONSTANT(pidComment),
    ONDALIS_NAMED_CONSTANT(pidCueData),
    ONDALIS_NAMED_CONSTANT(pidCueMarkers),
    ONDALIS_NAMED_CONSTANT(pidFadeDuration),
    ONDALIS_NAMED_CONSTANT(pidAmplification),
    ONDALIS_NAMED_CONSTANT(pidEndType),
    ONDALIS_NAMED_CONSTANT(pidColor),
    ONDALIS_NAMED_CONSTANT(pidIcon),
    ONDALIS_NAMED_CONSTANT(pidPitch),
    ONDALIS_NAMED_CONSTANT(pidTempo),
    ONDALIS_NAMED_CONSTANT(pidExternalID),
    ONDALIS_NAMED_CONSTANT(pidTiming),
    ONDALIS_NAMED_CONSTANT(pidCustomizationFlag),
    ONDALIS_NAMED_CONSTANT(pidContainerContent),
    ONDALIS_NAMED_CONSTANT(pidMetadata),
    ONDALIS_NAMED_CONSTANT(cdPIDuration),
    ONDALIS_NAMED_CONSTANT(cdPIPositionValue),
    ONDALIS_NAMED_CONSTANT(cdPIPositionAlternatives),
    ONDALIS_NAMED_CONSTANT(cdPIItemData),
    ONDALIS_NAMED_CONSTANT(cdPIStartTimes),
    ONDALIS_NAMED_CONSTANT(cdPIUnknown),
    ONDALIS_NAMED_CONSTANT(cdPIBacktimingStatus),
    ONDALIS_NAMED_CONSTANT(cdPITempo),
    ONDALIS_NAMED_CONSTANT(cdPIPitch),
    ONDALIS_NAMED_CONSTANT(cdPILinked),
    ONDALIS_NAMED_CONSTANT(cdPIComment),
    ONDALIS_NAMED_CONSTANT(cdPIHistoryFlag),
    ONDALIS_NAMED_CONSTANT(cdPIColor),
    ONDALIS_NAMED_CONSTANT(cdPIContent),
    ONDALIS_NAMED_CONSTANT(cdPICueData),
    ONDALIS_NAMED_CONSTANT(cdPIMetadata),
    ONDALIS_NAMED_CONSTANT(cdPIIcon),
    ONDALIS_NAMED_CONSTANT(cdPIVolumeEnvelope),
    ONDALIS_NAMED_CONSTANT(cdPIOther),
    ONDALIS_NAMED_CONSTANT(AllPlaylistItemChangedDetails),
};
#undef ONDALIS_NAMED_CONSTANT

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// A playlist entry of any kind. Getters read under the item's lock; setters change it
// inside one update and announce only real changes. The operations of playable and
// cueable items raise on items that lack the capability: test IsPlayable and IsCueable
// first.
class IPlaylistItem : public virtual IPersistentListItem {
public:
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    virtual QString GetComment() = 0;
    virtual void SetComment(const QString& iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    virtual TTimeValue GetDuration() = 0;
    // Stored rounded to the millisecond, and only when it moves by more than that.
    virtual void SetDuration(TTimeValue iValue) = 0;
    // From Cue In to where playback ends.
    virtual TTimeValue GetEffectivePlaybackDuration() = 0;
    virtual TTimeValue GetEffectivePlaybackEnd() = 0;
    // The end that lists and countdowns show.
    virtual TTimeValue GetEffectiveDisplayDuration() = 0;
    virtual TTimeValue GetEffectiveDisplayEnd() = 0;
    // From Cue In to where the end fade is over.
    virtual TTimeValue GetHearableDuration() = 0;
    virtual QString GetEndType() = 0;
    virtual void SetEndType(const QString& iValue) = 0;
    // ColorNone for none.
    virtual TColor GetColor() = 0;
    virtual void SetColor(TColor iValue) = 0;
    virtual QString GetDatabase() = 0;
    virtual void SetDatabase(const QString& iValue) = 0;
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
    virtual QString GetExternalID() = 0;
    virtual void SetExternalID(const QString& iValue) = 0;
    // A new thread-safe view of the name=value attribute lines, locked with the item.
    virtual IStringsPtr GetAttributes() = 0;
    virtual TPlaylistItemCapabilities GetCapabilities() = 0;
    virtual TPlaylistItemOptions GetOptions() = 0;
    virtual void SetOptions(TPlaylistItemOptions iValue) = 0;
    virtual bool GetCustomized() = 0;
    virtual void SetCustomized(bool iValue) = 0;
    virtual TTiming GetTiming() = 0;
    virtual void SetTiming(TTiming iValue) = 0;
    // Only the time of day counts.
    virtual TDateTime GetFixTime() = 0;
    virtual void SetFixTime(TDateTime iValue) = 0;
    // Seconds of tolerance of a soft fixed time; 0 for none.
    virtual qint32 GetFixTimeFrame() = 0;
    virtual void SetFixTimeFrame(qint32 iValue) = 0;
    // The item saved with the filter, as unindented XML text.
    virtual QString GetFilteredXML(std::uint32_t iFilter) = 0;
    // Empty when the item is fine; otherwise what is wrong. Never raises for the item's
    // own faults.
    virtual QString ErrorCheck() = 0;
    // One line per problem found.
    virtual IStringsPtr ConsistencyCheck() = 0;
    virtual IEnvelopePtr GetVolumeEnvelope() = 0;
    // "unknown." and an extension when the icon is held inline.
    virtual QString GetIconFilename() = 0;
    virtual void SetIconFilename(const QString& iValue) = 0;
    virtual IInlineDataPtr GetIconData() = 0;
    virtual QString GetSummary() = 0;
    virtual bool IsPlayable() = 0;
    virtual bool IsCueable() = 0;
    virtual bool IsFile() = 0;
    // Empty for items that are not files.
    virtual IFilePlaylistItemPtr AsFile() = 0;
    virtual TByteSet GetRegions(std::uint8_t iDefault) = 0;
    virtual IActionListPtr GetStartActions() = 0;
    virtual IActionListPtr GetStopActions() = 0;

    // Playable items.
    virtual TTimeValue GetFadeDuration() = 0;
    virtual void SetFadeDuration(TTimeValue iValue) = 0;
    // Decibels.
    virtual double GetAmplification() = 0;
    virtual void SetAmplification(double iValue) = 0;
    virtual IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                        const IPlaybackDeviceListPtr& iRegionDevices) = 0;

    // Cueable items.
    virtual TTimeValue GetCuePosition(TCuePositionType iType) = 0;
    virtual void SetCuePosition(TCuePositionType iType, TTimeValue iValue) = 0;
    virtual ICueDataPtr GetCueData() = 0;
    // Percent.
    virtual double GetPitch() = 0;
    virtual void SetPitch(double iValue) = 0;
    virtual double GetTempo() = 0;
    virtual void SetTempo(double iValue) = 0;
    virtual void SetVolumeEnvelope(const IEnvelopePtr& iValue) = 0;
    virtual TTimeValue GetFadeEnd() = 0;

    virtual void AutoSearchPosition(TCuePositionType iType) = 0;
};

// An entry that stands where one failed to be made (a line that did not import, an item
// not found). It is never played; playlists count such entries and keep them in places
// that otherwise take only cueable items.
class IErrorPlaylistItem : public virtual IPlaylistItem {};
using IErrorPlaylistItemPtr = std::shared_ptr<IErrorPlaylistItem>;

// Kinds without operations of their own: the interface tells the kind.

// The automation halts when it reaches a break.
class IBreakPlaylistItem : public virtual IPlaylistItem {};
using IBreakPlaylistItemPtr = std::shared_ptr<IBreakPlaylistItem>;

// A placeholder that holds a place, and a duration, in the timing.
class IDummyPlaylistItem : public virtual IPlaylistItem {};
using IDummyPlaylistItemPtr = std::shared_ptr<IDummyPlaylistItem>;

// Digital silence of the item's duration.
class ISilencePlaylistItem : public virtual IPlaylistItem {};
using ISilencePlaylistItemPtr = std::shared_ptr<ISilencePlaylistItem>;

// Silence that lasts until it is stopped or faded.
class IInfiniteSilencePlaylistItem : public virtual IPlaylistItem {};
using IInfiniteSilencePlaylistItemPtr = std::shared_ptr<IInfiniteSilencePlaylistItem>;
