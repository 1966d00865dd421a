#pragma once

#include "Classes/Instance/Module.h"

class IAxiaModule : public virtual IModule {};

// The remote that listens to the GPO ports of networked consoles and GPIO nodes.
class TAxiaModule : public TBaseModule, public virtual IAxiaModule {
    ONDALIS_OBJECT(TAxiaModule, TBaseModule, ClassDescriptionAttribute("Axia LiveWire remote control"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
