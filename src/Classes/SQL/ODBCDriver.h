#pragma once

#include "Classes/SQL/SQLConnectionString.h"
#include "Classes/SQL/SQLDriver.h"

// The ODBC driver over the unixODBC driver manager. It serves SQL Server ("MSSQL", through
// FreeTDS unless "ODBCDriver" names another ODBC driver) and connections whose ODBC string
// the user writes ("ODBC").

// The ODBC connection string of a "MSSQL" connection: "Server", "Database", "User_name" and
// "Password" as SERVER, DATABASE, UID and PWD, in braces where a value holds ";", so that no
// value can end its pair and add one of its own (a value that would need braces and holds
// "}" raises ESQLError); with "OSAuthent" "True" the server checks the account of the
// process and no login is passed. The keys the layer does not know pass on as they are.
QString MSSQLODBCConnectionString(const TSQLConnectionString& iSettings);

// The ODBC connection string of an "ODBC" connection: every pair but "DriverID", a value
// braced where ODBC would otherwise split it.
QString ODBCConnectionString(const TSQLConnectionString& iSettings);

// Opens the ODBC connection; iDriverID is the ID the statements' conditional marks test.
std::shared_ptr<TSQLDriverConnection> OpenODBCDriverConnection(const QString& iDriverID,
                                                               const QString& iODBCConnectionString);
