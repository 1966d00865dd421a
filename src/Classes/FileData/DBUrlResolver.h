#pragma once

#include "Classes/Object/Interface.h"

#include <QString>

// How the file manager turns a "dbserver:" name into an address: the instance's database
// list asks its database-server clients in list order, under its read lock.
class IDBUrlResolver : public virtual IInterface {
public:
    // True when a client knows the name; oResolvedURL is then the address it gave,
    // oServerURL the address of the database server that client talks to, and oCAFile the
    // certificate that HTTPS to that server trusts besides the system's store (or empty).
    virtual bool ResolveDBUrl(const QString& iURL, QString& oResolvedURL, QString& oServerURL,
                              QString& oCAFile) = 0;
};
using IDBUrlResolverPtr = std::shared_ptr<IDBUrlResolver>;
