#pragma once

#include "Classes/Instance/Module.h"

class IWindowsJoystickModule : public virtual IModule {};

// Game controllers as remotes.
class TWindowsJoystickModule : public TBaseModule, public virtual IWindowsJoystickModule {
    ONDALIS_OBJECT(TWindowsJoystickModule, TBaseModule,
                   ClassDescriptionAttribute("Windows Joystick Interface"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
