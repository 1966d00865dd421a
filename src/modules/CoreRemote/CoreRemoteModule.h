#pragma once

#include "Classes/Instance/Module.h"

class ICoreRemoteModule : public virtual IModule {};

// The hotkey remotes: the program's own shortcuts and the system-wide ones.
class TCoreRemoteModule : public TBaseModule, public virtual ICoreRemoteModule {
    ONDALIS_OBJECT(TCoreRemoteModule, TBaseModule, ClassDescriptionAttribute("Core Remote Mechanisms"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
