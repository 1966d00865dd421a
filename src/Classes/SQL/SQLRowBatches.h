#pragma once

#include "Classes/SQL/SQLInterface.h"

#include <cstddef>
#include <functional>

// Runs the query of iStatement and hands its rows to iBatch in result sets of at most iRows
// rows each, as they are read, so that a long result is never held whole (on a driver that
// reads a result in parts: SQLite, PostgreSQL; elsewhere the whole result comes as one set).
// An empty result comes as one empty set. What iBatch throws ends the query. While the rows
// come, iBatch must not use the statement's own connection: a server's connection is still
// busy sending them.
void QueryInBatches(const ISQLPreparedStatementPtr& iStatement, std::size_t iRows,
                    const std::function<void(const ISQLResultSetPtr& iRows)>& iBatch);
