#pragma once

#include "Classes/Instance/Module.h"

class IDurnokModule : public virtual IModule {};

// The remote of a broadcast console whose channels and on-air signals run commands.
class TDurnokModule : public TBaseModule, public virtual IDurnokModule {
    ONDALIS_OBJECT(TDurnokModule, TBaseModule, ClassDescriptionAttribute("VELMAR Durnok"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
