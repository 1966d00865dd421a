#pragma once

#include "modules/BassASIO/BassASIOModuleInterface.h"

#include <vector>

// Makes the default JACK server (the one JACK_DEFAULT_SERVER names, else "default") a
// physical device when it answers at start; its logical outputs stay in the instance's list
// until the instance lets them go. Servers that start later are found at the next start.
class TBassASIOModule : public TBaseModule, public virtual IBassASIOModule {
    ONDALIS_OBJECT(TBassASIOModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "ASIO Audio".
    QString GetDescription() override;
    void Initialize() override;
    int GetDeviceCount() override;
    IBassASIOPhysicalDevicePtr GetDevice(int iIndex) override;

private:
    std::vector<IBassASIOPhysicalDevicePtr> fPhysicalDevices;
};
