#pragma once

#include "Classes/Instance/Module.h"

class IWheatstoneModule : public virtual IModule {};

// The remotes of networked mixers and I/O units that run commands for their switch events.
class TWheatstoneModule : public TBaseModule, public virtual IWheatstoneModule {
    ONDALIS_OBJECT(TWheatstoneModule, TBaseModule,
                   ClassDescriptionAttribute("Wheatstone WheatNet-IP remote control"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
