#pragma once

#include "modules/SQLDatabases/BaseZeosDatabase.h"

// A browser database whose SQL connection is made from its own settings.
class IConfigurableZeosDatabase : public virtual IDatabase {};

// Opens its connection from five settings: the driver ("Protocol", an ID of the SQL layer's
// drivers), host, database, user and password. The password is stored through the
// configuration's password functions. Each value goes into the connection string quoted, so
// that no value can add keys of its own to it.
class TBaseConfigurableZeosDatabase : public TBaseZeosDatabase, public virtual IConfigurableZeosDatabase {
    ONDALIS_OBJECT(TBaseConfigurableZeosDatabase, TBaseZeosDatabase)
    ONDALIS_PERSISTENT_FIELDS(TBaseConfigurableZeosDatabase,
                              PersistentString(&TBaseConfigurableZeosDatabase::fProtocol, "Protocol"),
                              PersistentString(&TBaseConfigurableZeosDatabase::fHost, "Host"),
                              PersistentString(&TBaseConfigurableZeosDatabase::fDatabase, "Database"),
                              PersistentString(&TBaseConfigurableZeosDatabase::fUser, "User"),
                              PersistentPassword(&TBaseConfigurableZeosDatabase::fPassword, "Password"))
public:
    using TBaseZeosDatabase::TBaseZeosDatabase;

    QString GetUniqueID() override;
    // The connection string of the settings.
    QString ConnectionString();

protected:
    QString GetDefaultCaption() override;
    void DoConnect() override;

    QString fProtocol;
    QString fHost;
    QString fDatabase;
    QString fUser;
    QString fPassword;
};
