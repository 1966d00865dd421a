#pragma once

#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassNativePhysicalPlaybackDevice.h"

// A logical output of a native output in direct access: one speaker pair of the card, whose
// sources play on the card's own mixer at that pair's channels (pair 0: the card's first
// channels, its default speakers). Its sources move to any other output of the same kind.
class IBassNativeDirectPlaybackDevice : public virtual IBassMixerPlaybackDevice {
public:
    virtual IBassNativePhysicalPlaybackDevicePtr GetPhysicalDevice() = 0;
    virtual int GetSpeakers() = 0;
};
using IBassNativeDirectPlaybackDevicePtr = std::shared_ptr<IBassNativeDirectPlaybackDevice>;

class TBassNativeDirectPlaybackDevice : public TBassMixerPlaybackDevice,
                                        public virtual IBassNativeDirectPlaybackDevice {
    ONDALIS_OBJECT(TBassNativeDirectPlaybackDevice, TBassMixerPlaybackDevice)
public:
    // ID "BASS:%d:%d" (output number, speaker pair), class "BASS".
    TBassNativeDirectPlaybackDevice(IInstanceDataPtr iInstance,
                                    std::shared_ptr<TBassNativePhysicalPlaybackDevice> iPhysicalDevice,
                                    int iSpeakers);

    IBassNativePhysicalPlaybackDevicePtr GetPhysicalDevice() override { return fPhysicalDevice; }
    int GetSpeakers() override { return fSpeakers; }
    QString GetSummary() override { return fPhysicalDevice->GetSummary(); }

    // Each asks the output for its "BufferSize" first.
    IAudioSourcePtr BuildFileSource(const IPlaylistItemPtr& iItem, const QString& iFilename) override;
    IAudioSourcePtr BuildFileDataSource(const IPlaylistItemPtr& iItem, const IFileDataPtr& iData) override;

private:
    const std::shared_ptr<TBassNativePhysicalPlaybackDevice> fPhysicalDevice;
    const int fSpeakers;
};
