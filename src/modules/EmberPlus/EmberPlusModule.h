#pragma once

#include "Classes/Instance/Module.h"

class IEmberPlusModule : public virtual IModule {};

// The consumer of the console protocol's parameter tree: its remote and parameter commands.
class TEmberPlusModule : public TBaseModule, public virtual IEmberPlusModule {
    ONDALIS_OBJECT(TEmberPlusModule, TBaseModule, ClassDescriptionAttribute("Ember+ Protocol"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
