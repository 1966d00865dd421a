#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "modules/BassAudio/Devices/BassDeviceTiming.h"
#include "modules/BassAudio/Devices/BassNativePhysicalPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassNativeRecordDevice.h"
#include "modules/BassAudio/Devices/NativeAudioBackend.h"
#include "modules/BassAudio/Module/BassAudioModuleInterface.h"
#include "Platform/Sound/Devices/NullDevice.h"

#include <vector>

class TBassNoAudioMixer;

// The audio module: the process's audio settings ("bass"), the native outputs and inputs of
// the sound cards, the no-audio output and input, and the audio file extensions. It is the audio settings
// service (IBassManager) of the instance's client list while it is initialised, and the module
// that the device modules find by IBassAudioModule.
class TBassAudioModule : public TBaseModule, public virtual IBassAudioModule, public virtual IBassManager {
    ONDALIS_OBJECT(TBassAudioModule, TBaseModule)
public:
    // On the sound layer's native backend.
    explicit TBassAudioModule(const IInstanceDataPtr& iInstance);
    // iNoAudioClock: the clock of the no-audio output (driven in tests, which render it
    // through GetNoAudioMixer).
    TBassAudioModule(const IInstanceDataPtr& iInstance, INativeAudioBackendPtr iBackend,
                     TNullClock iNoAudioClock = TNullClock::ncRealTime);

    // The translated "WDM Audio".
    QString GetDescription() override;
    void Initialize() override;
    void Finalize() override;

    TBassOptions GetOptions() override;
    void SetOptions(TBassOptions iValue) override;
    int GetDefaultRecordingPrebufferLength() override;
    void SetDefaultRecordingPrebufferLength(int iValue) override;
    IBassMixerPlaybackDevicePtr GetNoPlaybackDevice() override;
    std::uint32_t GetCreateFlags(const IPlaylistItemPtr& iItem) override;
    TNetworkOptions GetNetworkOptions() override;
    void SetNetworkOptions(const TNetworkOptions& iValue) override;
    int GetUpdatePeriod() override;
    void SetUpdatePeriod(int iValue) override;
    std::optional<int> GetAsyncFileBuffer() override;

    int GetPlaybackDeviceCount() override;
    IBassNativePhysicalPlaybackDevicePtr GetPlaybackDevice(int iIndex) override;
    int GetRecordDeviceCount() override;
    IBassNativeRecordDevicePtr GetRecordDevice(int iIndex) override;
    // Empty: the decoder reads every format itself, no add-on is loaded.
    IStringsPtr GetPlugins() override;
    const TBassDeviceTimingPtr& GetTiming() const { return fTiming; }
    // While initialised.
    const std::shared_ptr<TBassNoAudioMixer>& GetNoAudioMixer() const { return fNoAudioMixer; }

private:
    void ApplyGeneralSettings();
    void EnumerateOutputs();
    void EnumerateInputs();
    void CreateNoAudioDevices();
    void ReportMissingAssignments();

    const INativeAudioBackendPtr fBackend;
    const TBassDeviceTimingPtr fTiming;
    const TNullClock fNoAudioClock;
    TBassOptions fOptions;
    int fDefaultRecordingPrebufferLength = 0;
    TNetworkOptions fNetworkOptions;
    std::optional<int> fAsyncFileBuffer;
    std::vector<std::shared_ptr<TBassNativePhysicalPlaybackDevice>> fPlaybackDevices;
    std::vector<std::shared_ptr<TBassNativeRecordDevice>> fRecordDevices;
    std::shared_ptr<TBassNoAudioMixer> fNoAudioMixer;
    IBassMixerPlaybackDevicePtr fNoPlaybackDevice;
};
