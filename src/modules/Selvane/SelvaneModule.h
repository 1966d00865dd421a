#pragma once

#include "Classes/Instance/Module.h"

class ISelvaneModule : public virtual IModule {};

// The broadcast console remote that works through the console maker's network library.
class TSelvaneModule : public TBaseModule, public virtual ISelvaneModule {
    ONDALIS_OBJECT(TSelvaneModule, TBaseModule, ClassDescriptionAttribute("VELMAR Selvane"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
