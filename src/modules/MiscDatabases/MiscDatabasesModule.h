#pragma once

#include "Classes/Instance/Module.h"

// The browser databases that need no SQL server: the on-the-fly folder database and the
// music player's library, with their settings pages.
class TMiscDatabasesModule : public TBaseModule {
    ONDALIS_OBJECT(TMiscDatabasesModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Miscellaneous Database Connections".
    QString GetDescription() override;
    void Initialize() override;
};
