#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/BassManagerInterface.h"
#include "modules/BassAudio/BassNativePhysicalPlaybackDevice.h"
#include "modules/BassAudio/BassNativeRecordDevice.h"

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
    // A copy of the names of the loaded format add-ons.
    virtual IStringsPtr GetPlugins() = 0;
};
using IBassAudioModulePtr = std::shared_ptr<IBassAudioModule>;
