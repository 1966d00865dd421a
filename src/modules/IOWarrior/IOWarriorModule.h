#pragma once

#include "Classes/Instance/Module.h"

class IIOWarriorModule : public virtual IModule {};

// The GPIO boards on USB: their remote and its script functions.
class TIOWarriorModule : public TBaseModule, public virtual IIOWarriorModule {
    ONDALIS_OBJECT(TIOWarriorModule, TBaseModule, ClassDescriptionAttribute("IOWarrior Interface"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
