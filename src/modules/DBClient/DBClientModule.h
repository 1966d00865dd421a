#pragma once

#include "Classes/Instance/Module.h"

// The network mode of the music database: the connection class that reaches a database
// server.
class TDBClientModule : public TBaseModule {
    ONDALIS_OBJECT(TDBClientModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "%s (Internet Client)" with the database's name.
    QString GetDescription() override;
    void Initialize() override;
};
