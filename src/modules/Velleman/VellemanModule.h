#pragma once

#include "Classes/Instance/Module.h"

class IVellemanModule : public virtual IModule {};

// The USB experiment boards: their remote and its script functions.
class TVellemanModule : public TBaseModule, public virtual IVellemanModule {
    ONDALIS_OBJECT(TVellemanModule, TBaseModule, ClassDescriptionAttribute("Velleman USB Interface"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
