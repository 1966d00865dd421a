#pragma once

#include "Classes/Instance/Module.h"

class IWMClientModule : public virtual IModule {};

// The remote driven by another program's window messages, with its dialog and its script
// functions.
class TWMClientModule : public TBaseModule, public virtual IWMClientModule {
    ONDALIS_OBJECT(TWMClientModule, TBaseModule, ClassDescriptionAttribute("Windows Message Client Remote"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
