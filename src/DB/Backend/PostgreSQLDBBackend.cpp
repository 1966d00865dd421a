/*
 * Supplies the PostgreSQL forms of role lookup and insert IDs to the common backend. PrepareInsert
 * and ExecuteInsert belong together: the first makes the insert return its ID as a row, the second
 * reads that row.
 */
#include "DB/Backend/PostgreSQLDBBackend.h"

TDBUserLevel TPostgreSQLDBBackend::GetUserLevel() {
    TReadLocker lock(*this);
    QStringList roles;
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral("SELECT r1.rolname FROM pg_roles r1, pg_roles r2, pg_auth_members am "
                                 "WHERE am.roleid=r1.oid AND am.member=r2.oid AND r2.rolname=USER"))
            ->ExecuteQueryPrepared();
    while (rows->Next())
        roles << rows->GetString(1);
    return LevelOfRoles(roles);
}

ISQLPreparedStatementPtr TPostgreSQLDBBackend::PrepareInsert(const QString& iIDColumn, const QString& iSQL) {
    // For the column idx the text ends in " RETURNING idx", so iSQL must be an insert without a
    // closing semicolon.
    return Statement(iSQL + QStringLiteral(" RETURNING %1").arg(iIDColumn));
}

qint64 TPostgreSQLDBBackend::ExecuteInsert(const ISQLPreparedStatementPtr& iStatement) {
    // Run as a query although it inserts, since RETURNING yields a result set.
    const ISQLResultSetPtr rows = iStatement->ExecuteQueryPrepared();
    if (!rows->First())
        throw Exception(QStringLiteral("Cannot retrieve insert ID"));
    return rows->GetValue(1).toLongLong();
}
