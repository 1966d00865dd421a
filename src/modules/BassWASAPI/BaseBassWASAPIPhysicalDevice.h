#pragma once

#include "modules/BassWASAPI/BassWASAPIPhysicalDeviceInterface.h"
#include "Platform/Sound/Devices/OutputDevice.h"

// What sinks and sources share: the identity the server reports and the settings of
// category "bass", section GetConfigSectionName. The effective format is fixed at creation:
// in shared mode the device's own, in exclusive mode the configured one.
class TBaseBassWASAPIPhysicalDevice : public TUpdateObject, public virtual IBassWASAPIPhysicalDevice {
    ONDALIS_OBJECT(TBaseBassWASAPIPhysicalDevice, TUpdateObject)
public:
    // iInfo: the device as the server iServer (empty: the default server) lists it.
    // iDefaultBufferSize: milliseconds, when the configuration has none.
    TBaseBassWASAPIPhysicalDevice(IInstanceDataPtr iInstance, int iDeviceIndex, const TDeviceInfo& iInfo,
                                  QString iServer, bool iIsDefault, int iDefaultBufferSize);

    int GetDeviceIndex() override { return fDeviceIndex; }
    QString GetDeviceName() override { return fDeviceName; }
    QString GetDeviceID() override { return fDeviceID; }
    bool GetIsDefault() override { return fIsDefault; }
    int GetSharedSampleRate() override { return fSharedSampleRate; }
    int GetSharedChannels() override { return fSharedChannels; }
    QString GetSummary() override;
    TWASAPIMode GetMode() override { return GetLocked(fMode); }
    void SetMode(TWASAPIMode iValue) override { SetLocked(fMode, iValue); }
    int GetSampleRate() override { return GetLocked(fSampleRate); }
    void SetSampleRate(int iValue) override { SetLocked(fSampleRate, iValue); }
    int GetChannels() override { return GetLocked(fChannels); }
    void SetChannels(int iValue) override { SetLocked(fChannels, iValue); }
    int GetBufferSize() override { return GetLocked(fBufferSize); }
    void SetBufferSize(int iValue) override { SetLocked(fBufferSize, iValue); }
    int GetUpdatePeriod() override { return GetLocked(fUpdatePeriod); }
    void SetUpdatePeriod(int iValue) override { SetLocked(fUpdatePeriod, iValue); }
    TWASAPIOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TWASAPIOptions iValue) override { SetLocked(fOptions, iValue); }

protected:
    // The settings; called by the subclass, whose section name is known only then.
    void ReadSettings();
    // The buffer of an opening at iSampleRate, from the buffer size and update period.
    TDeviceBuffer OpeningBuffer(int iSampleRate);

    const int fDeviceIndex;
    const QString fServer;
    const bool fIsDefault;
    QString fDeviceName;
    QString fDeviceID;
    int fSharedSampleRate;
    int fSharedChannels;
    TWASAPIMode fMode = TWASAPIMode::wmShared;
    int fSampleRate = 0;
    int fChannels = 0;
    int fBufferSize;
    int fUpdatePeriod = 0;
    TWASAPIOptions fOptions;
    TWASAPIMode fEffectiveMode = TWASAPIMode::wmShared;
    int fEffectiveSampleRate = 0;
    int fEffectiveChannels = 0;
};
