#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "modules/BassAudio/Devices/BassNativePhysicalPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassNativeRecordDevice.h"

#include <optional>

// The audio module as the device modules and the settings pages find it in the module list.
class IBassAudioModule : public virtual IModule {
public:
    virtual TBassOptions GetOptions() = 0;
    virtual void SetOptions(TBassOptions iValue) = 0;
    // Milliseconds.
    virtual int GetDefaultRecordingPrebufferLength() = 0;
    virtual void SetDefaultRecordingPrebufferLength(int iValue) = 0;
    // One-based: 1 is the first listed output. ERangeError outside the list.
    virtual int GetPlaybackDeviceCount() = 0;
    virtual IBassNativePhysicalPlaybackDevicePtr GetPlaybackDevice(int iIndex) = 0;
    // Zero-based. ERangeError outside the list.
    virtual int GetRecordDeviceCount() = 0;
    virtual IBassNativeRecordDevicePtr GetRecordDevice(int iIndex) = 0;
    // Milliseconds: the update period with which the native outputs open; an output whose
    // buffer is shorter lowers it.
    virtual int GetUpdatePeriod() = 0;
    virtual void SetUpdatePeriod(int iValue) = 0;
    // How network streams are opened from now on; the user agent and the playlist following
    // are the module's own and stay.
    virtual TNetworkOptions GetNetworkOptions() = 0;
    virtual void SetNetworkOptions(const TNetworkOptions& iValue) = 0;
    // Bytes, as configured ("AsyncFileBuffer"); none when the configuration holds none.
    virtual std::optional<int> GetAsyncFileBuffer() = 0;
    // A copy of the names of the loaded format add-ons.
    virtual IStringsPtr GetPlugins() = 0;
};
using IBassAudioModulePtr = std::shared_ptr<IBassAudioModule>;
