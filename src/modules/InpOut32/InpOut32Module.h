#pragma once

#include "Classes/Instance/Module.h"

class IInpOut32Module : public virtual IModule {};

// The I/O ports of the parallel ports for scripts.
class TInpOut32Module : public TBaseModule, public virtual IInpOut32Module {
    ONDALIS_OBJECT(TInpOut32Module, TBaseModule, ClassDescriptionAttribute("Parallel port I/O"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
