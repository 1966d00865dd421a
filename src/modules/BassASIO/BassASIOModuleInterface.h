#pragma once

#include "Classes/Instance/Module.h"
#include "modules/BassASIO/BassASIOPhysicalDeviceInterface.h"

// The JACK servers the program plays on, one physical device each, in the order found.
class IBassASIOModule : public virtual IModule {
public:
    virtual int GetDeviceCount() = 0;
    // ERangeError for an index outside the list.
    virtual IBassASIOPhysicalDevicePtr GetDevice(int iIndex) = 0;
};
using IBassASIOModulePtr = std::shared_ptr<IBassASIOModule>;
