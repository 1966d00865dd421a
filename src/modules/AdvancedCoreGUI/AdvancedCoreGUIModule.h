#pragma once

#include "Classes/Instance/Module.h"

class IAdvancedCoreGUIModule : public virtual IModule {};

// The module of the playout GUI's further screen objects: the countdown to the next event
// and the talk timer.
class TAdvancedCoreGUIModule : public TBaseModule, public virtual IAdvancedCoreGUIModule {
    ONDALIS_OBJECT(TAdvancedCoreGUIModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "Advanced Core GUI Module".
    QString GetDescription() override;
    void Initialize() override;
};
