#pragma once

#include "Classes/SQL/SQLConnectionString.h"
#include "Classes/SQL/SQLDriver.h"

// The PostgreSQL driver over libpq: "Server", "Port", "Database", "User_name" and
// "Password" reach the client library as separate values, never as one spliced text.
std::shared_ptr<TSQLDriverConnection> OpenPGDriverConnection(const TSQLConnectionString& iSettings);
