#pragma once

#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/UpdateObject.h"
#include "modules/BassAudio/Devices/NativeAudioBackend.h"
#include "Platform/Sound/Render/SplitStream.h"

ONDALIS_ENUM(TBassNativeRecordDeviceOption, "bnrdo", (bnrdoSampleFloat),
             ("Use floating point data (BASS_SAMPLE_FLOAT)"))
using TBassNativeRecordDeviceOptions = TEnumSet<TBassNativeRecordDeviceOption>;

// One native input (number 0 and up): its settings ("bass", "Record Device %d"), its logical
// input "BASS:%d" in the instance's record device list, and the recording, which runs while
// the input has users. New settings take effect at the next start.
class IBassNativeRecordDevice : public virtual IUpdateObject {
public:
    // The input's own number, that of its settings section.
    virtual int GetDeviceIndex() = 0;
    virtual QString GetDeviceName() = 0;
    virtual int GetSampleRate() = 0;
    virtual void SetSampleRate(int iValue) = 0;
    virtual int GetChannels() = 0;
    virtual void SetChannels(int iValue) = 0;
    virtual TBassNativeRecordDeviceOptions GetOptions() = 0;
    virtual void SetOptions(TBassNativeRecordDeviceOptions iValue) = 0;
};
using IBassNativeRecordDevicePtr = std::shared_ptr<IBassNativeRecordDevice>;

class TBassNativeRecordDevice : public TUpdateObject,
                                public virtual IBassNativeRecordDevice,
                                public virtual IRecordDeviceAccess {
    ONDALIS_OBJECT(TBassNativeRecordDevice, TUpdateObject)
public:
    TBassNativeRecordDevice(IInstanceDataPtr iInstance, INativeAudioBackendPtr iBackend, int iDevice,
                            TDeviceInfo iInfo);
    ~TBassNativeRecordDevice() override;
    // Adds the logical input to the instance's record device list.
    void PublishDevice();

    int GetDeviceIndex() override { return fDevice; }
    QString GetDeviceName() override { return fDeviceName; }
    // "%s, Options=%s".
    QString GetSummary();
    int GetSampleRate() override;
    void SetSampleRate(int iValue) override;
    int GetChannels() override;
    void SetChannels(int iValue) override;
    TBassNativeRecordDeviceOptions GetOptions() override;
    void SetOptions(TBassNativeRecordDeviceOptions iValue) override;

    // Sub-device 0 only. The first user starts the recording (a failure leaves nothing
    // open); the last one stops it.
    TSoundChannelPtr AcquireRecordDevice(int iSubDevice) override;
    void ReleaseRecordDevice(int iSubDevice) override;
    // The meter of the recording; none while it does not run.
    ILevelInfoPtr GetRecordLevelInfo(int iSubDevice) override;
    // Whether the recording runs (tests).
    bool IsRecording();

private:
    const INativeAudioBackendPtr fBackend;
    const int fDevice;
    const TDeviceInfo fInfo;
    const QString fDeviceName;
    bool fSampleFloat = true;
    int fRecordChannels = 2; // of the published input
    int fSampleRate = 44100;
    int fChannels = 2;
    TBassNativeRecordDeviceOptions fOptions{TBassNativeRecordDeviceOption::bnrdoSampleFloat};
    int fUseCount = 0;
    TInputDevicePtr fInput;
    TSplitStreamPtr fRecording; // of fInput's channel
    ILevelInfoPtr fLevelInfo;
};
