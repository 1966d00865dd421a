/*
 * Declares where PostgreSQL departs from the common SQL backend: the role query and the way an
 * insert reports its new ID.
 */
#pragma once

#include "DB/Backend/SQLDBBackend.h"

// The backend of a PostgreSQL database.
class TPostgreSQLDBBackend : public TSQLDBBackend {
    ONDALIS_OBJECT(TPostgreSQLDBBackend, TSQLDBBackend)
public:
    using TSQLDBBackend::TSQLDBBackend;

    TDBUserLevel GetUserLevel() override;
    ISQLPreparedStatementPtr PrepareInsert(const QString& iIDColumn, const QString& iSQL) override;
    qint64 ExecuteInsert(const ISQLPreparedStatementPtr& iStatement) override;
};
