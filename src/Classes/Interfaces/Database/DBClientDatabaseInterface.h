#pragma once

#include "Classes/Lists/DatabaseList.h"
#include "Classes/Routines/DateTime.h"

// A database reached through a database server, which also serves the files of its items
// ("dbserver:" + the database's ID + ":" + folder + ":" + path).
class IDBClientDatabase : public virtual IDatabase {
public:
    // For a name of this database: the file's modification date as the server gives it;
    // false for another database's name or when the server has no date.
    virtual bool GetFileDate(const QString& iFilename, TDateTime& oDate) = 0;
    // For a name of this database: its download address on the server, with the login as
    // the address's user information; false for another database's name.
    virtual bool ResolveDBUrl(const QString& iFilename, QString& oURL) = 0;
    // The address of the server itself ("http(s)://host:port/db").
    virtual QString GetServerURL() = 0;
    // The certificate (or its authority) that HTTPS to the server trusts besides the
    // system's store; empty for none.
    virtual QString GetSSLCAFile() = 0;
};
using IDBClientDatabasePtr = std::shared_ptr<IDBClientDatabase>;
