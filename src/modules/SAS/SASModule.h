#pragma once

#include "Classes/Instance/Module.h"

class ISASModule : public virtual IModule {};

// The broadcast console remote over a serial line or TCP, and the actions that drive the
// console.
class TSASModule : public TBaseModule, public virtual ISASModule {
    ONDALIS_OBJECT(TSASModule, TBaseModule, ClassDescriptionAttribute("Lawo SAS Protocol"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
