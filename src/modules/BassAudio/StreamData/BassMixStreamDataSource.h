#pragma once

#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "modules/BassAudio/Mixing/MixerMatrix.h"
#include "modules/BassAudio/StreamData/BassStreamDataSource.h"

// Live stream data on a mixer output: its channel is in the output's mixer from creation to
// destruction, silent while the source does not play, and the mixer counts it as audible
// only while it plays.
class TBassMixStreamDataSource : public TBaseBassStreamDataSource {
    ONDALIS_OBJECT(TBassMixStreamDataSource, TBaseBassStreamDataSource)
public:
    TBassMixStreamDataSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                             IBassStreamDataPtr iStreamData, TTimeValue iDelay, IBassMixerPtr iMixer);

    bool CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                         const IPlaybackDeviceListPtr& iRegionDevices) override;
    void ChangeDevice(const IPlaybackDevicePtr& iDevice,
                      const IPlaybackDeviceListPtr& iRegionDevices) override;

protected:
    void PrepareChannel() override;
    TMixerStreamPtr MixerChannel() override { return fMixer->GetChannel(); }
    void DoPlugIn() override;
    void DoUnplug() override;
    void BeforeDestruction() override;

    IBassMixerPtr fMixer;

private:
    void AddToMixer();
};
