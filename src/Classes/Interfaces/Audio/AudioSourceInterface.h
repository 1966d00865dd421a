#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"

#include <QString>

#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class ICueData;
using ICueDataPtr = std::shared_ptr<ICueData>;
class IEnvelope;
using IEnvelopePtr = std::shared_ptr<IEnvelope>;
class IPlaybackDevice;
using IPlaybackDevicePtr = std::shared_ptr<IPlaybackDevice>;
class IPlaybackDeviceList;
using IPlaybackDeviceListPtr = std::shared_ptr<IPlaybackDeviceList>;

// What a source is asked to do: write play log entries for its item and the item's track
// markers, run the item's start and stop actions, loop between the loop markers (sources
// that offer ascLoop), and a flag the source control keeps for itself.
ONDALIS_ENUM(TAudioSourceOption, "aso", (asoLogging, asoWorkActionLists, asoLoop, asoWarning), ())
using TAudioSourceOptions = TEnumSet<TAudioSourceOption>;

// What a source can do: a duration and a seekable position, a title that changes while it
// plays, cue mode, and looping.
ONDALIS_ENUM(TAudioSourceCapability, "asc", (ascCueable, ascDynamicTitle, ascCueMode, ascLoop), ())
using TAudioSourceCapabilities = TEnumSet<TAudioSourceCapability>;

class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;

// The playable source of one item on one logical playback device, as the device builds it
// (the item's BuildSource). Operations run under the source's update lock and getters under
// its read lock. Besides its change message the source sends its observers the messages
// below, each at the end of the update in which it arose, after that update's change
// message; the sender is the source.
class IAudioSource : public virtual IUpdateObject {
public:
    virtual IPlaylistItemPtr GetItem() = 0;
    // The region under which the play log entries are written.
    virtual quint8 GetRegion() = 0;
    virtual void SetRegion(quint8 iValue) = 0;
    virtual TAudioSourceCapabilities GetCapabilities() = 0;
    virtual TAudioSourceOptions GetOptions() = 0;
    virtual void SetOptions(TAudioSourceOptions iValue) = 0;
    // Decibels.
    virtual float GetAmplification() = 0;
    virtual void SetAmplification(float iValue) = 0;
    // Decibels; -999 or less is silence.
    virtual float GetVolume() = 0;
    virtual void SetVolume(float iValue) = 0;
    virtual bool GetIsPlaying() = 0;
    // Plays and opens a play log entry under a new playback ID; nothing while playing.
    virtual void Start() = 0;
    // Pause keeps the position, Stop rewinds; both end the play log entry. Nothing while
    // not playing.
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // Fades to silence over iDuration seconds, then stops with cAudioSourceEndOfFade.
    // Nothing while not playing.
    virtual void FadeOut(TTimeValue iDuration) = 0;
    // Has the fade-out of iDuration seconds start by itself at the very sample where the
    // playing source reaches the item's iMarker position (ptFadeOut or ptHookFade); iDuration
    // below 0 arms none. The FadeOut that follows once the marker is told keeps that fade.
    // Sources that cannot place a fade at a sample ignore it: the FadeOut fades then.
    virtual void SetAutoFadeOut(TCuePositionType iMarker, TTimeValue iDuration) = 0;
    // To the item's hook-in (iHookMode) or cue-in.
    virtual void Reset(bool iHookMode) = 0;
    // Has the stopped source sound by itself at the very sample where iTrigger, playing on the
    // same output, passes its start-next point; a Start that follows takes over what already
    // sounds (a Start before that point starts it at once). False when the two cannot be
    // joined so (another output, a source of another kind, no start-next point): the caller
    // then starts it with Start as before. CancelStartWith drops the arrangement and leaves
    // the source stopped where it stood.
    virtual bool StartWith(const IAudioSourcePtr& iTrigger) = 0;
    virtual void CancelStartWith() = 0;
    // Whether the source can move to iDevice without being built again.
    virtual bool CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                                 const IPlaybackDeviceListPtr& iRegionDevices) = 0;
    virtual void ChangeDevice(const IPlaybackDevicePtr& iDevice,
                              const IPlaybackDeviceListPtr& iRegionDevices) = 0;
    // Makes the markers the source reports equal to those of iValue.
    virtual void SetCueData(const ICueDataPtr& iValue) = 0;
    // The length of the source's audio in seconds; raises "Source is not cueable" for a
    // source without a time line.
    virtual TTimeValue GetDuration() = 0;
    // Seconds from the start of the file; raises as GetDuration does.
    virtual TTimeValue GetPosition() = 0;
    virtual void SetPosition(TTimeValue iValue) = 0;
    virtual float GetPitch() = 0;
    virtual void SetPitch(float iValue) = 0;
    virtual float GetTempo() = 0;
    virtual void SetTempo(float iValue) = 0;
    virtual void SetVolumeEnvelope(const IEnvelopePtr& iValue) = 0;
    // Raises "Source does not support dynamic titles." without ascDynamicTitle.
    virtual QString GetDynamicTitle() = 0;
    // The source has a time line that cue positions refer to.
    virtual bool IsCueable() = 0;
    // Plays the first tenth of a second after iPosition over and over, without counting as
    // playing; CueModeOff lets it play on from where it is.
    virtual void CueModeOn(TTimeValue iPosition) = 0;
    virtual void CueModeOff() = 0;
};

// An item that wants to know when a logged playback of it starts.
class INotifyItemStarted : public virtual IInterface {
public:
    virtual void ItemStarted(const IAudioSourcePtr& iSource) = 0;
};
using INotifyItemStartedPtr = std::shared_ptr<INotifyItemStarted>;

// The source reached its end (no data).
inline const QString cAudioSourceEOF = QStringLiteral("AUDIOSOURCE_EOF");
// A fade-out started by FadeOut reached silence (no data).
inline const QString cAudioSourceEndOfFade = QStringLiteral("AUDIOSOURCE_ENDOFFADE");
// Playback passed an end-of-file warning marker of the cue data (no data).
inline const QString cAudioSourceCueDataEOFWarning = QStringLiteral("AUDIOSOURCE_CUEDATA_EOFWARNING");
// Playback passed one of the item's cue positions (data: the TCuePositionType ordinal).
inline const QString cAudioSourceMarker = QStringLiteral("AUDIOSOURCE_MARKER");
