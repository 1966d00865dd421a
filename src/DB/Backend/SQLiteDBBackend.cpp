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

QString TSQLiteDBBackend::CreateIDTable() {
    // Keyed by the ID, a list of the table's IDs in another order (the first piece of a
    // search by artist and title) walks that order's index and looks each ID up, where a
    // plain table has the engine gather every ID first.
    QString name = TempTableName(QStringLiteral("temp"));
    Statement(QStringLiteral("CREATE TEMPORARY TABLE ") + name + QStringLiteral(" (idx INTEGER PRIMARY KEY)"))
        ->ExecuteUpdatePrepared();
    return name;
}
