#pragma once

#include "Classes/SQL/SQLInterface.h"

#include <QStringList>

// Opens a connection described by a connection string whose "DriverID" names the driver
// ("SQLite"; "PG" and "ODBC" where built in). Every failure to open raises ESQLError with
// the driver's message. The connection's transactions are serializable until it is told
// otherwise.
ISQLConnectionPtr CreateSQLConnection(const QString& iConnectionString);

// Clears oDrivers and adds the ID of every driver the layer knows, one per line.
void ListSQLDrivers(QStringList& oDrivers);
