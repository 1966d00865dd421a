/*
 * Fits the shared SQL backend to SQLite: inserts run unchanged, the new row's ID is read back
 * afterwards, and ID tables get a primary key.
 */
#pragma once

#include "DB/Backend/SQLDBBackend.h"

// The backend of the local database file.
class TSQLiteDBBackend : public TSQLDBBackend {
    ONDALIS_OBJECT(TSQLiteDBBackend, TSQLDBBackend)
public:
    using TSQLDBBackend::TSQLDBBackend;

    ISQLPreparedStatementPtr PrepareInsert(const QString& iIDColumn, const QString& iSQL) override;
    qint64 ExecuteInsert(const ISQLPreparedStatementPtr& iStatement) override;
    QString CreateIDTable() override;
    bool KeyedIDTables() const override { return true; }
};
