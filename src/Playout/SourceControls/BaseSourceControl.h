#pragma once

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Playlist/Cues/CueData.h"

// Plays one item's audio source: builds it on the device, starts, pauses, stops, seeks and
// fades it, and turns its end, the end of its fade, the markers it passes and the end-of-file
// warning into the control's own messages. Its messages are handled on the dispatcher's
// thread under its own lock, which comes before its source's: the source never takes it,
// so the control may call its source with its lock held. It reads its item only for short
// steps and never holds the item's lock while it calls the source.
class TBaseSourceControl : public TUpdateObject, public virtual ISourceControl, public virtual ILevelInfo {
    ONDALIS_OBJECT(TBaseSourceControl, TUpdateObject)
public:
    // A failure to build the source propagates: there is no control then.
    TBaseSourceControl(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, const IPlaybackDevicePtr& iDevice,
                       const IPlaybackDeviceListPtr& iRegionDevices);

    IPlaylistItemPtr GetItem() override { return fItem; }
    IAudioSourcePtr GetSource() override { return fSource; }
    bool IsCueable() override { return fIsCueable; }
    bool IsPlaying() override;
    TTimeValue GetDuration() override { return GetLocked(fDuration); }
    TTimeValue GetPosition() override;
    void SetPosition(TTimeValue iValue) override;
    TSourceControlState GetState() override { return GetLocked(fState); }
    TSourceControlOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TSourceControlOptions iValue) override;
    TDateTime GetStartTime() override { return GetLocked(fStartTime); }
    TTimeValue GetStartPosition() override { return GetLocked(fStartPosition); }
    qint64 GetStartTickCount() override { return GetLocked(fStartTickCount); }
    float GetVolume() override { return GetLocked(fVolume); }
    void SetVolume(float iValue) override;
    TTimeValue GetEOFWarning() override { return GetLocked(fEOFWarning); }
    void SetEOFWarning(TTimeValue iValue) override;
    TTimeValue GetFadeDuration() override { return GetLocked(fFadeDuration); }
    void SetFadeDuration(TTimeValue iValue) override;
    TTimeValue GetPlaybackDuration() override;
    bool IsAfterStartNext() override { return GetLocked(fAfterStartNext); }
    void Play() override;
    void Pause() override;
    void Stop() override;
    void FadeOut() override;
    void EndMon(TTimeValue iDuration) override;

    int GetLevelChannelCount() override;
    bool GetLevels(TLevelArray& oLevels) override;

    // The run-time cue point of the end-of-file warning, for those who show it.
    std::shared_ptr<TEOFWarningCueDataItem> GetEOFWarningCueDataItem() const {
        return fEOFWarningCueDataItem;
    }

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

    // Hooks of the kinds, called inside the control's update.
    virtual void DoStarted() {}
    virtual void DoStopped() {}
    virtual void HandleMarker(TCuePositionType iType);

    // The cue data with the warning point, the amplification, tempo, pitch and envelope of the
    // item passed to the source. Call inside an update.
    void UpdateSourceSettings();
    void StartFade(bool iAutomatic);
    // The length of a fade-out that starts at iPosition (iAutomatic: at a marker).
    TTimeValue FadeLength(bool iAutomatic, TTimeValue iPosition);
    // The automatic fade-out, when on, is armed on the source to start at its marker's sample.
    void ArmAutoFade();
    void ReportEnd(bool iPauseSource);
    void RestartLoop();
    void HandleSourceEOF();
    void HandleEndOfFade();
    void SetState(TSourceControlState iValue);
    bool LoopsByItself();
    bool HookMode() const { return fOptions.Contains(TSourceControlOption::scoHookMode); }

    IAudioSourcePtr fSource;
    ILevelInfoPtr fSourceLevelInfo;
    const IPlaylistItemPtr fItem;
    bool fIsCueable = false;
    TSourceControlState fState = TSourceControlState::scsStopped;
    TSourceControlOptions fOptions;
    TTimeValue fEOFWarning = 0;
    std::shared_ptr<TEOFWarningCueDataItem> fEOFWarningCueDataItem;
    TTimeValue fDuration = 0;
    TDateTime fStartTime = 0;
    TTimeValue fStartPosition = 0;
    qint64 fStartTickCount = 0;
    float fVolume = 0;
    bool fAfterStartNext = false;
    TTimeValue fFadeDuration = 0;
};
