#pragma once

#include "Classes/Instance/Module.h"

class IDHDModule : public virtual IModule {};

// The console remote of the RM4200D family and the actions that drive the console.
class TDHDModule : public TBaseModule, public virtual IDHDModule {
    ONDALIS_OBJECT(TDHDModule, TBaseModule,
                   ClassDescriptionAttribute("Remote interface for DHD mixing consoles"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
