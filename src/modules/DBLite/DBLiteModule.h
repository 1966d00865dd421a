#pragma once

#include "Classes/Instance/Module.h"

// The local mode of the music database: the connection to a SQLite database file and what
// works on a database of any kind (the hour template items and their rules, the exchange
// files of items).
class TDBLiteModule : public TBaseModule, public virtual IDBLiteModule {
    ONDALIS_OBJECT(TDBLiteModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "%s (local mode)" with the database's name.
    QString GetDescription() override;
    void Initialize() override;
};
