#pragma once

#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/UpdateObject.h"
#include "modules/BassAudio/Devices/BassDeviceTiming.h"
#include "modules/BassAudio/Devices/BassNativePlaybackDeviceOption.h"
#include "modules/BassAudio/Devices/NativeAudioBackend.h"

// How the logical outputs of a native output play: each source on the card's own mixer at
// its speaker pair ("Direct access"), or logical outputs on channel ranges of one mixer.
ONDALIS_ENUM(TBassNativePlaybackDeviceMode, "bndm", (bndmHardwareMixing, bndmSoftwareMixing),
             ("Direct access (hardware mixing)", "Software mixing"))

// One native output (number 1 and up): its settings ("bass", "Device %d"), the card opened
// for its first user and closed after its last, and the mixer its logical outputs share.
class IBassNativePhysicalPlaybackDevice : public virtual IUpdateObject {
public:
    virtual int GetDeviceIndex() = 0;
    virtual QString GetDeviceName() = 0;
    virtual QString GetSummary() = 0;
    virtual TBassNativePlaybackDeviceMode GetMode() = 0;
    virtual void SetMode(TBassNativePlaybackDeviceMode iValue) = 0;
    virtual int GetSampleRate() = 0;
    virtual void SetSampleRate(int iValue) = 0;
    virtual int GetBufferSize() = 0;
    virtual void SetBufferSize(int iValue) = 0;
    virtual int GetMixerBufferSize() = 0;
    virtual void SetMixerBufferSize(int iValue) = 0;
    virtual TBassNativePlaybackDeviceOptions GetOptions() = 0;
    virtual void SetOptions(TBassNativePlaybackDeviceOptions iValue) = 0;
    // Counted opening of the card; raises when it cannot be opened (the count stays).
    virtual void Acquire(std::uint32_t iExtraFlags) = 0;
    virtual void Release() = 0;
    // A hold that acquires at once and releases when the last reference goes.
    virtual IDeviceLockerPtr CreateLocker(std::uint32_t iExtraFlags) = 0;
    // The card's mixer; only while the device mixer exists.
    virtual TMixerStreamPtr GetMixerChannel() = 0;
    // Asks for a buffer of iSize ms for the next opening: the buffer length when it is above
    // the update period, else (with a warning) the period halved to iSize / 2.
    virtual void UseBufferSize(int iSize) = 0;
};
using IBassNativePhysicalPlaybackDevicePtr = std::shared_ptr<IBassNativePhysicalPlaybackDevice>;

class TBassNativePhysicalPlaybackDevice : public TUpdateObject,
                                          public virtual IBassNativePhysicalPlaybackDevice,
                                          public virtual IPlaybackDeviceAccess,
                                          public virtual IBassMixerProvider {
    ONDALIS_OBJECT(TBassNativePhysicalPlaybackDevice, TUpdateObject)
public:
    // More speakers than 7.1 are taken as 7.1: ALSA's plug-ins (default, dmix) take up to
    // 128 channels, which are no speakers.
    static constexpr int cMaxSpeakers = 8;

    TBassNativePhysicalPlaybackDevice(IInstanceDataPtr iInstance, INativeAudioBackendPtr iBackend,
                                      TBassDeviceTimingPtr iTiming, int iDeviceIndex, TDeviceInfo iInfo);
    ~TBassNativePhysicalPlaybackDevice() override;

    // Publishes the logical outputs in the instance's playback device list; a failure is
    // logged and leaves the output without (some of) them.
    void PublishDevices();

    int GetDeviceIndex() override { return fDeviceIndex; }
    QString GetDeviceName() override { return fDeviceName; }
    // "%s, SampleRate=%d, BufferSize=%d, MixerBufferSize=%d, Options=%s".
    QString GetSummary() override;
    // What the backend told of the output.
    const TDeviceInfo& GetInfo() const { return fInfo; }
    // The speakers of the output, as published.
    int GetSpeakerCount() const { return fSpeakers; }
    TBassNativePlaybackDeviceMode GetMode() override;
    void SetMode(TBassNativePlaybackDeviceMode iValue) override;
    int GetSampleRate() override;
    void SetSampleRate(int iValue) override;
    int GetBufferSize() override;
    void SetBufferSize(int iValue) override;
    int GetMixerBufferSize() override;
    void SetMixerBufferSize(int iValue) override;
    TBassNativePlaybackDeviceOptions GetOptions() override;
    void SetOptions(TBassNativePlaybackDeviceOptions iValue) override;
    void Acquire(std::uint32_t iExtraFlags) override;
    void Release() override;
    IDeviceLockerPtr CreateLocker(std::uint32_t iExtraFlags) override;
    TMixerStreamPtr GetMixerChannel() override;
    void UseBufferSize(int iSize) override;
    // Whether the card is open (tests).
    bool IsOpen();

    // Sub-device 0 only.
    TMixerStreamPtr AcquirePlaybackDevice(int iSubDevice) override;
    void ReleasePlaybackDevice(int iSubDevice) override;
    ILevelInfoPtr GetPlaybackLevelInfo(int iSubDevice) override;
    IBassMixerPtr GetMixer(int iSubDevice) override;
    bool IsMixerMuted(int) override { return false; }

private:
    void PublishMixerDevice(const QString& iID, const QString& iDisplayName, int iChannels, int iOffset);

    const INativeAudioBackendPtr fBackend;
    const TBassDeviceTimingPtr fTiming;
    const int fDeviceIndex;
    const TDeviceInfo fInfo;
    const QString fDeviceName;
    int fSpeakers = 0;
    TBassNativePlaybackDeviceMode fMode = TBassNativePlaybackDeviceMode::bndmHardwareMixing;
    int fSampleRate = 44100;
    int fBufferSize = 500;
    int fMixerBufferSize = 100;
    TBassNativePlaybackDeviceOptions fOptions{TBassNativePlaybackDeviceOption::bnpdoSampleFloat};
    int fUseCount = 0;
    TOutputDevicePtr fOutput;
    IBassMixerPtr fMixerInterface;
    int fMixerUseCount = 0;
    ILevelInfoPtr fLevelInfo;
};

// The display name of the native outputs' kind: "ALSA".
QString NativeDeviceKind();
