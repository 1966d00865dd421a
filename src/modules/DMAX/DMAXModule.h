#pragma once

#include "Classes/Instance/Module.h"

class IDMAXModule : public virtual IModule {};

// The remote of a mixing console on a serial line: its faders' keys and levels run commands.
class TDMAXModule : public TBaseModule, public virtual IDMAXModule {
    ONDALIS_OBJECT(TDMAXModule, TBaseModule, ClassDescriptionAttribute("Barth D.MAX Serial Interface"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
