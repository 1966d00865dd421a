#pragma once

#include "Classes/Object/Interface.h"

#include <QString>

// How the file manager turns a "dbserver:" name into an address: the instance's database
// list asks its database-server clients in list order, under its read lock.
class IDBUrlResolver : public virtual IInterface {
public:
    // True when a client knows the name; oResolvedURL is then the address it gave and
    // oServerURL the address of the database server that client talks to.
    virtual bool ResolveDBUrl(const QString& iURL, QString& oResolvedURL, QString& oServerURL) = 0;
};
using IDBUrlResolverPtr = std::shared_ptr<IDBUrlResolver>;
