#pragma once

#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "modules/BassAudio/Sources/BassCueData.h"
#include "Platform/Sound/Devices/OutputDevice.h"
#include "Playlist/Sources/BaseAudioSource.h"

#include <atomic>

// A source that plays one channel of the sound library.
class IBassAudioSource : public virtual IAudioSource {
public:
    virtual TSoundChannelPtr GetChannel() = 0;
};
using IBassAudioSourcePtr = std::shared_ptr<IBassAudioSource>;

// The base of the sources on one channel: volume, amplification, fades, levels, and the
// library's callbacks turned into the source's events. Subclasses open fChannel in their
// constructors; PrepareChannel finishes it once the object is complete (the most derived
// override runs) and raises when the channel did not open, which fails the creation.
class TBaseBassSource : public TBaseAudioSource, public virtual IBassAudioSource, public virtual ILevelInfo {
    ONDALIS_OBJECT(TBaseBassSource, TBaseAudioSource)
public:
    TBaseBassSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID);

    TSoundChannelPtr GetChannel() override;
    int GetLevelChannelCount() override { return 2; }
    bool GetLevels(TLevelArray& oLevels) override;
    void SetAutoFadeOut(TCuePositionType iMarker, TTimeValue iDuration) override;

protected:
    // Reads the channel's format, installs the amplification and the stall report, and applies
    // the item's cue positions.
    virtual void PrepareChannel();
    // Drops decoded audio so that a new effect or sync applies at once; nothing in the base.
    virtual void RefreshChannelBuffer() {}
    // Options added to the position syncs that post to the source.
    virtual std::uint32_t ExtraSyncFlags() { return 0; }
    // The mixer stream that pulls the channel while fMixed: levels are read as it mixes them.
    virtual TMixerStreamPtr MixerChannel() { return nullptr; }

    // A channel that plays by itself on fOutput; a decoding channel that a mixer pulls has
    // none, and these do nothing for it.
    void ChannelPlay();
    void ChannelPause();
    void ChannelStop();
    // A sync on the channel; the library's refusal raises "BASS_ChannelSetSync: error %s".
    TSyncId SetCheckedSync(TSyncType iType, std::uint32_t iOptions, TSyncProc iProc);
    // A new run of the source, before it sounds: no fade runs yet, and the end of an armed
    // fade-out will be told (the rendering thread, which starts that fade, sets no sync).
    void BeginRun();
    // Moves the channel; a position it cannot take is left alone, as the library leaves it.
    void TrySetPosition(std::uint64_t iFrame);
    // Remembers why the channel could not be opened: the library's error, raised by
    // PrepareChannel, and the system log line "Error opening %s: %s".
    void OpenFailed(const QString& iLocation, const ESoundError& iError);

    void DoStart() override;
    void DoPause() override;
    void DoStop() override;
    void DoFadeOut(TTimeValue iDuration) override;
    void DoSetVolume(float iValue) override;
    void DoSetAmplification(float iValue) override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    IInterfacePtr fDeviceLocker;
    TSoundChannelPtr fChannel;
    TChannelInfo fChannelInfo;
    IBassManagerPtr fManager;
    bool fMixed = false;
    TOutputDevicePtr fOutput;
    TSyncId fEOFSync = 0;
    TSyncId fEndOfFadeOutSync = 0;
    TSyncId fStallSync = 0;
    const TBassCallbackInfoPtr fCallbackInfo;
    TDspId fAmplificationFX = 0;
    const std::shared_ptr<std::atomic<float>> fAmplificationGain;
    const std::shared_ptr<TBassCueData> fBassCueData;

private:
    TBaseBassSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                    std::shared_ptr<TBassCueData> iCueData);

    // The library's error code of the failed opening; 0 when none failed.
    std::int64_t fOpenError = 0;
};
