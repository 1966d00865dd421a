#pragma once

#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Playlist/Cues/CueData.h"

#include <cstdint>
#include <vector>

// The common part of every audio source: the item, the device, the settings a source keeps
// (options, volume, amplification, tempo, pitch, region), its own copy of the item's cue
// data, the play log of each start and stop, the item's start and stop actions, the logging
// of track markers reached, and the queue of the source's event messages. What sounds is
// left to the subclasses through the protected Do operations, which run under the source's
// update lock; the cue data shares that lock.
class TBaseAudioSource : public TUpdateObject, public virtual IAudioSource {
    ONDALIS_OBJECT(TBaseAudioSource, TUpdateObject)
public:
    // Stopped, with the item's plain cue data class.
    TBaseAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID);

    IPlaylistItemPtr GetItem() override { return fItem; }
    quint8 GetRegion() override;
    void SetRegion(quint8 iValue) override;
    TAudioSourceCapabilities GetCapabilities() override { return {}; }
    TAudioSourceOptions GetOptions() override;
    void SetOptions(TAudioSourceOptions iValue) override;
    float GetAmplification() override;
    void SetAmplification(float iValue) override;
    float GetVolume() override;
    void SetVolume(float iValue) override;
    bool GetIsPlaying() override;
    void Start() override;
    void Pause() override;
    void Stop() override;
    void FadeOut(TTimeValue iDuration) override;
    void Reset(bool iHookMode) override;
    // Sources of their own timing start when they are told to.
    bool StartWith(const IAudioSourcePtr&) override { return false; }
    void SetAutoFadeOut(TCuePositionType, TTimeValue) override {}
    void CancelStartWith() override {}
    bool CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                         const IPlaybackDeviceListPtr& iRegionDevices) override;
    void ChangeDevice(const IPlaybackDevicePtr& iDevice,
                      const IPlaybackDeviceListPtr& iRegionDevices) override;
    void SetCueData(const ICueDataPtr& iValue) override;
    TTimeValue GetDuration() override;
    TTimeValue GetPosition() override;
    void SetPosition(TTimeValue iValue) override;
    float GetPitch() override;
    void SetPitch(float iValue) override;
    float GetTempo() override;
    void SetTempo(float iValue) override;
    void SetVolumeEnvelope(const IEnvelopePtr& iValue) override;
    QString GetDynamicTitle() override;
    bool IsCueable() override { return GetCapabilities().Contains(TAudioSourceCapability::ascCueable); }
    void CueModeOn(TTimeValue) override {}
    void CueModeOff() override {}

protected:
    // Subclasses hand in their own form of the cue data (the class the source's markers take).
    TBaseAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                     std::shared_ptr<TCueData> iCueData);

    virtual void DoStart() {}
    virtual void DoPause() {}
    virtual void DoStop() {}
    virtual void DoFadeOut(TTimeValue) {}
    // A cueable item: to its hook-in or cue-in.
    virtual void DoReset(bool iHookMode);
    virtual void DoCuePositionsChanged() {}
    virtual void DoSetVolume(float) {}
    virtual void DoSetAmplification(float) {}
    virtual void DoSetTempo(float) {}
    virtual void DoSetPitch(float) {}
    virtual void DoSetOptions(TAudioSourceOptions iValue) { fOptions = iValue; }
    virtual TTimeValue DoGetDuration();
    virtual TTimeValue DoGetPosition();
    virtual void DoSetPosition(TTimeValue iValue);
    virtual QString DoGetDynamicTitle();
    virtual void DoSetVolumeEnvelope(const IEnvelopePtr&) {}
    // The end of the audio and the end of a fade: a playing source stops (and ends its play
    // log entry); the message goes out in any case. Call with the update lock held.
    virtual void DoEOF();
    virtual void DoEndOfFade();

    // A marker of the cue data was reached: an EOF warning is announced, a track marker
    // gets a play log entry of its own. Call with the update lock held.
    void CueItemReached(const ICueDataItemPtr& iCueItem);
    // Whether the play log hears of this source's item.
    bool Logs();
    // Whether this source reports its item's playback (the play log's start and stop, the
    // item's start and stop lists): not where a source it carries plays the same item and
    // reports that playback itself.
    virtual bool ReportsOwnPlayback() { return true; }
    // Sent to the observers after the change message of the update in progress.
    void QueueMessage(const QString& iMessageType, const TVariantArray& iData = {});

    void AfterConstruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void SendChangeNotification() override;

    const IPlaylistItemPtr fItem;
    QString fPlaybackDeviceID;
    TAudioSourceOptions fOptions;
    std::uint64_t fStartTime = 0;
    std::vector<IBaseMessagePtr> fPendingMessages;
    const std::shared_ptr<TCueData> fCueData;
    bool fIsPlaying = false;
    float fVolume = 0;
    float fAmplification = 0;
    float fTempo = 0;
    float fPitch = 0;
    quint8 fRegion = 0;
    QString fPlaybackUniqueID;
    IFilePlaylistItemPtr fCurrentTrackMarkerItem;
    std::uint64_t fCurrentTrackMarkerItemStartTS = 0;
    QString fCurrentTrackMarkerItemPlaybackUniqueID;

private:
    // Stores a changed value and applies it.
    void ChangeSetting(float& ioField, float iValue, void (TBaseAudioSource::*iApply)(float));
    void LogStop();
    void StopTrackMarkerLog();
    IFilePlaylistItemPtr CreateTrackMarkerItem(const ITrackCueDataItemPtr& iMarker);
};
