#pragma once

#include "Classes/Interfaces/Playout/SourceControlOption.h"
#include "Classes/Interfaces/Playout/SourceControlState.h"
#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/DateTime.h"

#include <QString>

#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;

// The control that plays one item's audio source for a player, a cart player or a
// pre-listen, and turns what the source reports into its start-next point, its fades and its
// end. Getters read under the control's read lock, setters and commands run inside an update.
// Times are seconds, volumes decibels.
class ISourceControl : public virtual IUpdateObject {
public:
    virtual IPlaylistItemPtr GetItem() = 0;
    virtual IAudioSourcePtr GetSource() = 0;
    virtual bool IsCueable() = 0;
    virtual bool IsPlaying() = 0;
    // The source's duration when the control was made; 0 for an item without a time line.
    virtual TTimeValue GetDuration() = 0;
    virtual TTimeValue GetPosition() = 0;
    // Cueable items only; an ended control becomes paused there.
    virtual void SetPosition(TTimeValue iValue) = 0;
    virtual TSourceControlState GetState() = 0;
    virtual TSourceControlOptions GetOptions() = 0;
    virtual void SetOptions(TSourceControlOptions iValue) = 0;
    // Station time of the last start.
    virtual TDateTime GetStartTime() = 0;
    virtual TTimeValue GetStartPosition() = 0;
    // The monotonic millisecond tick count of the last start.
    virtual qint64 GetStartTickCount() = 0;
    virtual float GetVolume() = 0;
    virtual void SetVolume(float iValue) = 0;
    // Seconds before the end at which "SOURCECONTROL_EOFWARNING" goes out; 0: none.
    virtual TTimeValue GetEOFWarning() = 0;
    virtual void SetEOFWarning(TTimeValue iValue) = 0;
    // The control's own fade length; 0 or less: not set.
    virtual TTimeValue GetFadeDuration() = 0;
    virtual void SetFadeDuration(TTimeValue iValue) = 0;
    // Seconds since the last start, whatever the position.
    virtual TTimeValue GetPlaybackDuration() = 0;
    virtual bool IsAfterStartNext() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // A manual fade, only while playing.
    virtual void FadeOut() = 0;
    // Plays the last iDuration seconds before the item's end (a negative iDuration: the
    // instance's end-monitor length); cueable items only.
    virtual void EndMon(TTimeValue iDuration) = 0;
};
using ISourceControlPtr = std::shared_ptr<ISourceControl>;

// What a source control announces besides its change message ("SOURCECONTROL_CHANGE").
inline const QString cSourceControlFade = QStringLiteral("SOURCECONTROL_FADE");
inline const QString cSourceControlStartNext = QStringLiteral("SOURCECONTROL_STARTNEXT");
inline const QString cSourceControlEOFWarning = QStringLiteral("SOURCECONTROL_EOFWARNING");
// Data: the seconds played since the last start.
inline const QString cSourceControlEOF = QStringLiteral("SOURCECONTROL_EOF");
// Data: the item, the pre-listen count after the change.
inline const QString cPFLSourceControlStart = QStringLiteral("PFLSOURCECONTROL_START");
inline const QString cPFLSourceControlStop = QStringLiteral("PFLSOURCECONTROL_STOP");
// Data: the item, the external pre-listen count after the change.
inline const QString cExtPFLSourceControlStart = QStringLiteral("EXTPFLSOURCECONTROL_START");
inline const QString cExtPFLSourceControlStop = QStringLiteral("EXTPFLSOURCECONTROL_STOP");
