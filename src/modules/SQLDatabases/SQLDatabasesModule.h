#pragma once

#include "Classes/Instance/Module.h"

// What reads and writes SQL databases beside the music database: the other playout system's
// song table as a browser database, the SQL play log, and the SQL layer for scripts.
class TSQLDatabasesModule : public TBaseModule {
    ONDALIS_OBJECT(TSQLDatabasesModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "SQL Database Connections".
    QString GetDescription() override;
    void Initialize() override;
};
