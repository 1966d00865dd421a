#pragma once

#include "Classes/Instance/Module.h"

// Adds the import of DRS2006 metadata into the music database.
class TDRS2006Module : public TBaseModule {
    ONDALIS_OBJECT(TDRS2006Module, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "DRS2006 Database Import".
    QString GetDescription() override;
    void Initialize() override;
};
