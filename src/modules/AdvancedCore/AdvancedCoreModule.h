#pragma once

#include "Classes/Instance/Module.h"

// The second module: makes the further playlist item types and actions known to the factory.
class TAdvancedCoreModule : public TBaseModule, public virtual IAdvancedCoreModule {
    ONDALIS_OBJECT(TAdvancedCoreModule, TBaseModule, ClassDescriptionAttribute("Advanced core"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
