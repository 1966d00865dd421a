#pragma once

#include "Classes/Instance/Module.h"

class ITomveraModule : public virtual IModule {};

// The broadcast console remote that works through the console maker's control library.
class TTomveraModule : public TBaseModule, public virtual ITomveraModule {
    ONDALIS_OBJECT(TTomveraModule, TBaseModule, ClassDescriptionAttribute("VELMAR Tomvera"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
