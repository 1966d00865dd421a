#pragma once

#include "Classes/Lists/Strings.h"
#include "modules/BassASIO/BassASIODeviceOption.h"

// One JACK server as the program plays on it: its physical ports divided into channel
// groups, each output group a logical output. The settings change what the next opening
// uses; the group texts take effect at the next start of the program.
class IBassASIOPhysicalDevice : public virtual IInterface {
public:
    virtual int GetDeviceIndex() = 0;
    virtual QString GetDeviceName() = 0;
    // The server's name ("default" for the default server): the stable part of the IDs of
    // its logical devices and of its configuration section.
    virtual QString GetServerName() = 0;
    virtual QString GetSummary() = 0;
    virtual int GetSampleRate() = 0;
    virtual void SetSampleRate(int iValue) = 0;
    virtual int GetBufferSize() = 0;
    virtual void SetBufferSize(int iValue) = 0;
    virtual TBassASIODeviceOptions GetOptions() = 0;
    virtual void SetOptions(TBassASIODeviceOptions iValue) = 0;
    virtual QString GetOutputChannelGroups() = 0;
    virtual void SetOutputChannelGroups(const QString& iValue) = 0;
    virtual QString GetInputChannelGroups() = 0;
    virtual void SetInputChannelGroups(const QString& iValue) = 0;
    // Copies: one name per physical port, the server's port names.
    virtual IStringsPtr GetOutputChannelNames() = 0;
    virtual IStringsPtr GetInputChannelNames() = 0;
    // Opens the server's client for the first user; each call is taken back by one Release.
    virtual void Acquire() = 0;
    virtual void Release() = 0;
};
using IBassASIOPhysicalDevicePtr = std::shared_ptr<IBassASIOPhysicalDevice>;
