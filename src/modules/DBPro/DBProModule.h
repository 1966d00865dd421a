#pragma once

#include "Classes/Instance/Module.h"

// The network mode of the music database: the connections to a PostgreSQL or SQL Server
// database and the sub-playlist template items.
class TDBProModule : public TBaseModule {
    ONDALIS_OBJECT(TDBProModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "%s (network mode)" with the database's name.
    QString GetDescription() override;
    void Initialize() override;
};
