#pragma once

#include "Classes/Instance/Module.h"

// The first module: makes the core classes of the system known to the factory, gives the
// instance its recycle bin and lets it run its standard action lists.
class TCoreModule : public TBaseModule {
    ONDALIS_OBJECT(TCoreModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "Core Module".
    QString GetDescription() override;
    void Initialize() override;
    // Lets go of the recycle bin: what it holds holds the instance.
    void Finalize() override;
};
