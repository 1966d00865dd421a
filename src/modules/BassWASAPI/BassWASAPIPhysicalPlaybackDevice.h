#pragma once

#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "modules/BassWASAPI/BaseBassWASAPIPhysicalDevice.h"
#include "Platform/Sound/Devices/PulseDevice.h"

// A sink of the server. Its logical outputs share one mixer of the effective format: the
// whole sink ("WASAPI:<sink name>"), and with more than two channels each stereo pair
// ("WASAPI:<sink name>:1/2" ...). The stream to the sink is opened for the first user and
// closed after the last; when the server converts the effective format to another one of
// the sink, a warning says so.
class TBassWASAPIPhysicalPlaybackDevice : public TBaseBassWASAPIPhysicalDevice,
                                          public virtual IBassWASAPIPhysicalPlaybackDevice,
                                          public virtual IBassMixerProvider,
                                          public virtual IPlaybackDeviceAccess {
    ONDALIS_OBJECT(TBassWASAPIPhysicalPlaybackDevice, TBaseBassWASAPIPhysicalDevice)
public:
    TBassWASAPIPhysicalPlaybackDevice(IInstanceDataPtr iInstance, int iDeviceIndex, const TDeviceInfo& iInfo,
                                      QString iServer, bool iIsDefault);
    ~TBassWASAPIPhysicalPlaybackDevice() override;

    QString GetConfigSectionName() override;

    // Sub-device 0 only.
    IBassMixerPtr GetMixer(int iSubDevice) override;
    bool IsMixerMuted(int) override { return false; }
    TMixerStreamPtr AcquirePlaybackDevice(int iSubDevice) override;
    void ReleasePlaybackDevice(int iSubDevice) override;
    // Empty while the sink is closed.
    ILevelInfoPtr GetPlaybackLevelInfo(int iSubDevice) override;

protected:
    // Registers the logical outputs: they hold this one, so it must be owned first.
    void AfterConstruction() override;

private:
    int fMixerUseCount = 0;
    TPulseDevicePtr fDevice;
    IBassMixerPtr fMixerInterface;
    ILevelInfoPtr fLevelInfo;
};
