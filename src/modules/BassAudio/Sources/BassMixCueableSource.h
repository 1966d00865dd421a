#pragma once

#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "modules/BassAudio/Mixing/MixerMatrix.h"
#include "modules/BassAudio/Sources/BassCueableSource.h"

// A file (a local path or a network address) or an item's file data as a decoding channel
// that joins its output's mixer while it plays and leaves it while it pauses or stops.
// It counts as playing while it is in the mixer, in cue mode too. It moves to another
// mixer output without being built again.
class TBassMixCueableSource : public TBaseBassCueableSource {
    ONDALIS_OBJECT(TBassMixCueableSource, TBaseBassCueableSource)
public:
    // Stopped at the start of the file. A name that is neither a local file nor a network
    // address raises "Invalid file location type".
    TBassMixCueableSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                          const QString& iURL, IBassMixerPtr iMixer);
    TBassMixCueableSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                          const IFileDataPtr& iData, IBassMixerPtr iMixer);

    bool GetIsPlaying() override;
    // With a trigger of this kind playing in the same mixer: the mixer starts this source at the
    // trigger's start-next frame, inside the pass.
    bool StartWith(const IAudioSourcePtr& iTrigger) override;
    void CancelStartWith() override;
    // Onto any mixer output; a source in the mixer goes on playing there at its position.
    bool CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                         const IPlaybackDeviceListPtr& iRegionDevices) override;
    void ChangeDevice(const IPlaybackDevicePtr& iDevice,
                      const IPlaybackDeviceListPtr& iRegionDevices) override;

protected:
    void PrepareChannel() override;
    std::uint32_t ExtraSyncFlags() override { return soMixTime; }
    TMixerStreamPtr MixerChannel() override { return fMixer->GetChannel(); }
    void DoStart() override;
    void DoPause() override;
    void DoStop() override;
    TTimeValue DoGetPosition() override;
    void DoSetPosition(TTimeValue iValue) override;
    void BeforeDestruction() override;

    IBassMixerPtr fMixer;
    bool fPluggedIn = false;
    std::uint32_t fFlags = 0;
    // 0, msfDownmix or msfMatrix (with fMatrix): how the channel joins the mixer.
    std::uint32_t fMatrixFlags = 0;
    TFloatArray fMatrix;

private:
    TBassMixCueableSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                          IBassMixerPtr iMixer);
    void PlugIn();
    void Unplug();
    // What a source that starts with this one needs: the mixer it plays in, its channel and the
    // frame of its start-next point. False while it is not in a mixer or has no such point.
    bool StartNextPoint(TMixerStreamPtr& oMixer, TSoundChannelPtr& oChannel, std::uint64_t& oFrame);
    // Under the update lock: takes the channel out of the mixer where it waited for its
    // trigger, back at the position it waited at.
    void CancelScheduledStart();

    // The trigger's channel while the mixer holds this one for a start at its start-next point.
    TSoundChannelPtr fStartsWith;
    std::uint64_t fWaitingAt = 0;
};
