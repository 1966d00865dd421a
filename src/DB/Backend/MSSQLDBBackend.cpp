/*
 * Supplies the SQL Server forms of role lookup, insert IDs and temporary tables to the common
 * backend. An insert is prepared by PrepareInsert, bound by the caller and run by ExecuteInsert,
 * which asks the same connection for the new ID.
 */
#include "DB/Backend/MSSQLDBBackend.h"

TDBUserLevel TMSSQLDBBackend::GetUserLevel() {
    TReadLocker lock(*this);
    QStringList roles;
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral("SELECT USER_NAME(groupuid) FROM sys.sysmembers WHERE memberuid=USER_ID()"))
            ->ExecuteQueryPrepared();
    while (rows->Next())
        roles << rows->GetString(1);
    return LevelOfRoles(roles);
}

// The ID column goes unused, because @@IDENTITY needs no column name.
ISQLPreparedStatementPtr TMSSQLDBBackend::PrepareInsert(const QString&, const QString& iSQL) {
    return Statement(iSQL);
}

qint64 TMSSQLDBBackend::ExecuteInsert(const ISQLPreparedStatementPtr& iStatement) {
    iStatement->ExecuteUpdatePrepared();
    // @@IDENTITY belongs to the connection and changes with its next insert, so it is read
    // directly after the statement.
    const ISQLResultSetPtr rows = Statement(QStringLiteral("SELECT @@IDENTITY"))->ExecuteQueryPrepared();
    if (!rows->First())
        throw Exception(QStringLiteral("Cannot retrieve insert ID"));
    return rows->GetValue(1).toLongLong();
}

QString TMSSQLDBBackend::CreateTempTable() {
    QString name = TempTableName(QStringLiteral("#TEMP"));
    Statement(QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (idx INT)"))->ExecuteUpdatePrepared();
    return name;
}
