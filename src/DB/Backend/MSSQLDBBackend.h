#pragma once

#include "DB/Backend/SQLDBBackend.h"

// The backend of a SQL Server database.
class TMSSQLDBBackend : public TSQLDBBackend {
    ONDALIS_OBJECT(TMSSQLDBBackend, TSQLDBBackend)
public:
    using TSQLDBBackend::TSQLDBBackend;

    TDBUserLevel GetUserLevel() override;
    ISQLPreparedStatementPtr PrepareInsert(const QString& iIDColumn, const QString& iSQL) override;
    qint64 ExecuteInsert(const ISQLPreparedStatementPtr& iStatement) override;
    // "#TEMP" and 16 hexadecimal digits: SQL Server keeps a table of such a name to the
    // connection.
    QString CreateTempTable() override;
};
