#pragma once

#include "Classes/SQL/SQLInterface.h"

#include <QStringList>

// The first column of every row of the query, as text.
inline QStringList QueryColumn(const ISQLConnectionPtr& iConnection, const QString& iSQL) {
    QStringList result;
    const ISQLResultSetPtr rows = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    while (rows->Next())
        result << rows->GetString(1);
    return result;
}
