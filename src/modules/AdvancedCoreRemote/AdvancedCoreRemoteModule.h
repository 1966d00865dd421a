/*
 * Declares the module that makes the serial remote available, together with an interface that adds
 * nothing to IModule.
 */
#pragma once

#include "Classes/Instance/Module.h"

class IAdvancedCoreRemoteModule : public virtual IModule {};

// The serial text remote.
class TAdvancedCoreRemoteModule : public TBaseModule, public virtual IAdvancedCoreRemoteModule {
    ONDALIS_OBJECT(TAdvancedCoreRemoteModule, TBaseModule, ClassDescriptionAttribute("Advanced Core Remote"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
