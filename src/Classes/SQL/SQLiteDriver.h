#pragma once

#include "Classes/SQL/SQLConnectionString.h"
#include "Classes/SQL/SQLDriver.h"

// The SQLite driver: opens the file named by "Database" with the options "Synchronous",
// "OpenMode", "SharedCache", "LockingMode" and "ForeignKeys" (on unless "Off").
std::shared_ptr<TSQLDriverConnection> OpenSQLiteDriverConnection(const TSQLConnectionString& iSettings);
