#pragma once

#include "Classes/Instance/Module.h"

// The database server's own classes: the server users that its slots read from their
// configuration.
class TDBServerModule : public TBaseModule {
    ONDALIS_OBJECT(TDBServerModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "%s (Server)" with the database's name.
    QString GetDescription() override;
    void Initialize() override;
};
