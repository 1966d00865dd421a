#pragma once

#include "Classes/Instance/Module.h"
#include "modules/BassWASAPI/BassWASAPIPhysicalDeviceInterface.h"

// The sinks and sources of the PulseAudio (or PipeWire) server, in the server's order.
class IBassWASAPIModule : public virtual IModule {
public:
    virtual int GetPhysicalPlaybackDeviceCount() = 0;
    virtual IBassWASAPIPhysicalPlaybackDevicePtr GetPhysicalPlaybackDevice(int iIndex) = 0;
    virtual int GetPhysicalRecordDeviceCount() = 0;
    virtual IBassWASAPIPhysicalRecordDevicePtr GetPhysicalRecordDevice(int iIndex) = 0;
};
using IBassWASAPIModulePtr = std::shared_ptr<IBassWASAPIModule>;
