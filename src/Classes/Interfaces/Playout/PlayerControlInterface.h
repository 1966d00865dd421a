#pragma once

#include "Classes/Interfaces/Playout/PlayerCommand.h"
#include "Classes/Interfaces/Playout/PlayerControlOption.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"

#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;
class ISourceControl;
using ISourceControlPtr = std::shared_ptr<ISourceControl>;

// Change bits of a player: state, caption, colour or next flag; volume; options, fade length,
// EOF warning, automatic fade or auto-load item types; source controls attached or released.
inline constexpr std::uint32_t cdPCState = 0x1;
inline constexpr std::uint32_t cdPCVolume = 0x2;
inline constexpr std::uint32_t cdPCSettings = 0x8;
inline constexpr std::uint32_t cdPCSourceControls = 0x10;

// A player of a playlist in playback: one item at a time with the source control that plays
// it, and a pre-listen beside it. Players share their playlist's lock; a view reads them under
// it, or under the player's own read lock while it paints. Times are seconds, volumes decibels.
// The commands (Start, Stop, Close ...) go to the player's owner, which decides what each means
// for the playlist.
class IPlayerControl : public virtual IUpdateObject {
public:
    virtual TPlayerState GetState() = 0;
    // None while the player is empty.
    virtual IPlaylistItemPtr GetItem() = 0;
    virtual QString GetCaption() = 0;
    virtual void SetCaption(const QString& iValue) = 0;
    virtual TColor GetColor() = 0;
    virtual void SetColor(TColor iValue) = 0;
    // The player is in pre-listen.
    virtual bool GetPFL() = 0;
    // Switches pre-listen through the owner (pcPFLOn / pcPFLOff); may raise when no
    // pre-listen source can be made.
    virtual void SetPFL(bool iValue) = 0;
    // The on-air position; 0 without a source control.
    virtual TTimeValue GetPosition() = 0;
    // The player holds the item that starts next.
    virtual bool GetIsNext() = 0;
    virtual void SetIsNext(bool iValue) = 0;
    // The owner asks for a fade at the item's FadeOut marker (automation).
    virtual bool GetAutoFadeOut() = 0;
    virtual void SetAutoFadeOut(bool iValue) = 0;
    virtual bool GetHookMode() = 0;
    // From 0 within its playlist.
    virtual int GetIndex() = 0;
    // The playlist's index, from 0.
    virtual int GetPlaybackControlIndex() = 0;
    // The prefix of the player's text commands ("PLAYER 1-1").
    virtual QString GetCommandID() = 0;
    // The player's device slot in the audio device configuration.
    virtual QString GetDeviceConfigID() = 0;
    // The on-air source; none without one.
    virtual IAudioSourcePtr GetSource() = 0;
    virtual ISourceControlPtr GetOnAirSourceControl() = 0;
    // Made on first use; raises when none can be made.
    virtual ISourceControlPtr GetPFLSourceControl() = 0;
    // The pre-listen source; may raise when none can be made.
    virtual IAudioSourcePtr GetPFLSource() = 0;
    // Seconds before the end at which the player warns; 0 for none.
    virtual TTimeValue GetEOFWarning() = 0;
    virtual void SetEOFWarning(TTimeValue iValue) = 0;
    // The player's fade length; 0 for none.
    virtual TTimeValue GetFadeDuration() = 0;
    virtual void SetFadeDuration(TTimeValue iValue) = 0;
    virtual float GetVolume() = 0;
    virtual void SetVolume(float iValue) = 0;
    virtual TPlayerControlOptions GetOptions() = 0;
    virtual void SetOptions(TPlayerControlOptions iValue) = 0;
    // The player still holds the air for automation.
    virtual bool IsActive() = 0;
    virtual bool IsAfterStartNext() = 0;
    virtual bool IsAfterEOFWarning() = 0;
    // Hands the item (and a source control made for it, if any) to the owner's loading.
    virtual void Open(const IPlaylistItemPtr& iItem, const ISourceControlPtr& iSourceControl) = 0;
    virtual void Close() = 0;
    // Stops observing the item and drops it.
    virtual void ReleaseItem() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Reset() = 0;
    // Fades at once, not through the owner.
    virtual void FadeOut() = 0;
    // Asks the owner whether iItem may be loaded; ioAccept stays as it is without an owner.
    virtual void CanOpen(const IPlaylistItemPtr& iItem, bool& ioAccept) = 0;
    // Why the last load failed.
    virtual QString GetErrorMessage() = 0;
    // Resolves a composite command by the state and hands the result to the owner.
    virtual void ExecutePlayerCommand(TPlayerCommand iCommand) = 0;
};
using IPlayerControlPtr = std::shared_ptr<IPlayerControl>;

// What a player announces besides "CHANGE". Each message but the last two starts with the
// player type, the owner's index and the player's index.
inline const QString cPlayerControlChange = QStringLiteral("PLAYERCONTROL_CHANGE");
// ... then the old and the new state.
inline const QString cPlayerControlStateChange = QStringLiteral("PLAYERCONTROL_STATECHANGE");
// ... then the item.
inline const QString cPlayerControlStart = QStringLiteral("PLAYERCONTROL_START");
// ... then the seconds played and the item.
inline const QString cPlayerControlStop = QStringLiteral("PLAYERCONTROL_STOP");
inline const QString cPlayerControlEOFWarning = QStringLiteral("PLAYERCONTROL_EOFWARNING");
inline const QString cPlayerControlPFLOn = QStringLiteral("PLAYERCONTROL_PFLON");
inline const QString cPlayerControlPFLOff = QStringLiteral("PLAYERCONTROL_PFLOFF");
// No data: the loaded item changed.
inline const QString cPlayerControlItemChange = QStringLiteral("PLAYERCONTROL_ITEMCHANGE");
