#pragma once

#include "Classes/Object/Interface.h"

#include <QString>

#include <utility>
#include <vector>

// One connection to the database of a database log interface, named by a connection
// definition string ("DriverID=SQLite;Database=/var/log/plays.db"). The program's SQL
// layer takes its place once it exists; until then SQLite files are reached directly.
class ILogDatabaseConnection : public virtual IInterface {
public:
    // Prepares iSQL (one statement), binds every value by its name as text and runs it;
    // EMessage on any failure, a name that the statement lacks included.
    virtual void ExecuteUpdate(const QString& iSQL, const std::vector<std::pair<QString, QString>>& iValues) = 0;
};
using ILogDatabaseConnectionPtr = std::shared_ptr<ILogDatabaseConnection>;

// Opens the connection; EMessage for a driver that cannot be reached or a database that
// cannot be opened.
ILogDatabaseConnectionPtr OpenLogDatabaseConnection(const QString& iURL);

// The value of a key of a connection definition string (keys without regard to case).
QString ConnectionStringValue(const QString& iURL, const QString& iKey);
// The connection definition string with the value of its "Password" key hidden.
QString MaskConnectionStringPassword(const QString& iURL);
