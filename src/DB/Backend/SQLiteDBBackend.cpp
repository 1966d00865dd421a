#include "DB/Backend/SQLiteDBBackend.h"

ISQLPreparedStatementPtr TSQLiteDBBackend::PrepareInsert(const QString&, const QString& iSQL) {
    return Statement(iSQL);
}

qint64 TSQLiteDBBackend::ExecuteInsert(const ISQLPreparedStatementPtr& iStatement) {
    iStatement->ExecuteUpdatePrepared();
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral("SELECT last_insert_rowid()"))->ExecuteQueryPrepared();
    if (!rows->First())
        throw Exception(QStringLiteral("Cannot retrieve insert ID"));
    return rows->GetValue(1).toLongLong();
}
