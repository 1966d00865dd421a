#pragma once

#include "modules/BassASIO/BassASIOModuleInterface.h"
#include "modules/BassAudio/Module/BassAudioModuleInterface.h"

#include <vector>

// Makes the default JACK server (the one JACK_DEFAULT_SERVER names, else "default") a
// physical device when it answers at start; its logical outputs stay in the instance's list
// until the instance lets them go. Servers that start later are found at the next start. Its
// outputs are the audio module's devices: without that module it does not start.
class TBassASIOModule : public TBaseModule, public virtual IBassASIOModule {
    ONDALIS_OBJECT(TBassASIOModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "ASIO Audio".
    QString GetDescription() override;
    // "Module not found" when no module offers IBassAudioModule.
    void Initialize() override;
    void Finalize() override;
    int GetDeviceCount() override;
    IBassASIOPhysicalDevicePtr GetDevice(int iIndex) override;

private:
    IBassAudioModulePtr fBassModule;
    std::vector<IBassASIOPhysicalDevicePtr> fPhysicalDevices;
};
