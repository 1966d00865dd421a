#pragma once

#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "modules/BassWASAPI/BaseBassWASAPIPhysicalDevice.h"
#include "Platform/Sound/Devices/PulseInput.h"
#include "Platform/Sound/Render/SplitStream.h"

// A source of the server, a sink's monitor among them (named with " (loopback)"). Its one
// logical input ("WASAPI:<source name>") records all its effective channels; the recording
// runs from the first user to the last, and when the server converts the source's own format
// to the effective one, a warning says so.
class TBassWASAPIPhysicalRecordDevice : public TBaseBassWASAPIPhysicalDevice,
                                        public virtual IBassWASAPIPhysicalRecordDevice,
                                        public virtual IRecordDeviceAccess {
    ONDALIS_OBJECT(TBassWASAPIPhysicalRecordDevice, TBaseBassWASAPIPhysicalDevice)
public:
    TBassWASAPIPhysicalRecordDevice(IInstanceDataPtr iInstance, int iDeviceIndex, const TDeviceInfo& iInfo,
                                    QString iServer, bool iIsDefault);
    ~TBassWASAPIPhysicalRecordDevice() override;
    QString GetConfigSectionName() override;

    // Sub-device 0 only. The recording is handed out as a split that the logical input's
    // client streams are siblings of.
    TSoundChannelPtr AcquireRecordDevice(int iSubDevice) override;
    void ReleaseRecordDevice(int iSubDevice) override;
    // The meter made at the opening; empty while the source is closed.
    ILevelInfoPtr GetRecordLevelInfo(int iSubDevice) override;

protected:
    // Registers the logical input: it holds this one, so it must be owned first.
    void AfterConstruction() override;

private:
    int fUseCount = 0;
    TPulseInputPtr fInput;
    TSplitStreamPtr fRecording; // of fInput's channel
    ILevelInfoPtr fLevelInfo;
};
