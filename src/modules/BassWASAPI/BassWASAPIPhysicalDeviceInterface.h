#pragma once

#include "Classes/Object/UpdateObject.h"
#include "modules/BassWASAPI/WASAPIMode.h"
#include "modules/BassWASAPI/WASAPIOption.h"

// A sink or source of the PulseAudio (or PipeWire) server. Buffer size, update period and
// options take effect at the next opening; mode, sample rate and channel count at the next
// start of the program.
class IBassWASAPIPhysicalDevice : public virtual IUpdateObject {
public:
    virtual int GetDeviceIndex() = 0;
    virtual QString GetDeviceName() = 0;
    // The server's name of the sink or source: the stable part of the logical IDs and of
    // the configuration section.
    virtual QString GetDeviceID() = 0;
    virtual bool GetIsDefault() = 0;
    // The server's own format of the device.
    virtual int GetSharedSampleRate() = 0;
    virtual int GetSharedChannels() = 0;
    virtual QString GetConfigSectionName() = 0;
    virtual QString GetSummary() = 0;
    virtual TWASAPIMode GetMode() = 0;
    virtual void SetMode(TWASAPIMode iValue) = 0;
    virtual int GetSampleRate() = 0;
    virtual void SetSampleRate(int iValue) = 0;
    virtual int GetChannels() = 0;
    virtual void SetChannels(int iValue) = 0;
    virtual int GetBufferSize() = 0;
    virtual void SetBufferSize(int iValue) = 0;
    virtual int GetUpdatePeriod() = 0;
    virtual void SetUpdatePeriod(int iValue) = 0;
    virtual TWASAPIOptions GetOptions() = 0;
    virtual void SetOptions(TWASAPIOptions iValue) = 0;
};
using IBassWASAPIPhysicalDevicePtr = std::shared_ptr<IBassWASAPIPhysicalDevice>;

class IBassWASAPIPhysicalPlaybackDevice : public virtual IBassWASAPIPhysicalDevice {};
using IBassWASAPIPhysicalPlaybackDevicePtr = std::shared_ptr<IBassWASAPIPhysicalPlaybackDevice>;

class IBassWASAPIPhysicalRecordDevice : public virtual IBassWASAPIPhysicalDevice {};
using IBassWASAPIPhysicalRecordDevicePtr = std::shared_ptr<IBassWASAPIPhysicalRecordDevice>;
