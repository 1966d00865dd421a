#pragma once

#include "Classes/Instance/Module.h"

// The network mode of the music database: the connections to a PostgreSQL or SQL Server
// database, the sub-playlist template items and the album and rotation lists of another
// playout system.
class TDBProModule : public TBaseModule {
    ONDALIS_OBJECT(TDBProModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "%s (network mode)" with the database's name.
    QString GetDescription() override;
    void Initialize() override;
};
