/*
 * Turns a stored host and database, plus a login given per call, into a ready database backend.
 * CreateBackend in the shared base copies the settings, passes them with the login to the
 * subclass's OpenConnection, and hands the connection it gets to the subclass's NewBackend. The
 * PostgreSQL and SQL Server subclasses differ in the connection string they build and the backend
 * class they create. Host and database are shared with the setters, so CreateBackend copies them
 * under the object's lock.
 */
#include "DB/Access/DBConnectionPro.h"

#include "DB/Backend/MSSQLDBBackend.h"
#include "DB/Backend/PostgreSQLDBBackend.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QRegularExpression>

QString TDBConnectionPro::GetHost() {
    return GetLocked(fHost);
}

void TDBConnectionPro::SetHost(const QString& iValue) {
    SetLocked(fHost, iValue);
}

QString TDBConnectionPro::GetDatabase() {
    return GetLocked(fDatabase);
}

void TDBConnectionPro::SetDatabase(const QString& iValue) {
    SetLocked(fDatabase, iValue);
}

// The new queue is built before the assignment lets go of one already held in fMessageQueue.
void TDBConnectionPro::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TThreadMessageQueue>(fInstance, fMyClassName, TThreadPriority::tpLower);
}

// The login comes in as arguments and is kept in no field here, so each call can use a different
// user.
IDBBackendPtr TDBConnectionPro::CreateBackend(const QString& iUser, const QString& iPassword) {
    QString host, database, extra;
    {
        // One lock covers all three reads, so a setter running in between cannot pair the old host
        // with the new database. It ends with the block, before the connection is opened, so
        // setters need not wait for the server.
        TReadLocker lock(*this);
        host = fHost;
        database = fDatabase;
        extra = fExtraConnectionOptions;
    }
    return NewBackend(OpenConnection(host, database, iUser, iPassword, extra));
}

void TDBConnectionPro::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseLocalDBConnection::DoGetConfig(iValues);
    iValues->WriteString(QStringLiteral("Host"), fHost);
    iValues->WriteString(QStringLiteral("Database"), fDatabase);
}

// The present value is passed as the default of each read, so a configuration without the key
// leaves that field as it was.
void TDBConnectionPro::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseLocalDBConnection::DoSetConfig(iValues);
    fHost = iValues->ReadString(QStringLiteral("Host"), fHost);
    fDatabase = iValues->ReadString(QStringLiteral("Database"), fDatabase);
}

// ---- PostgreSQL ------------------------------------------------------------------------------

QString TDBConnectionProPG::ConnectionString(const QString& iHost, const QString& iDatabase,
                                             const QString& iUser, const QString& iPassword,
                                             const QString& iExtraOptions) {
    // The greedy first group leaves only the digits after the last colon for the port: "db1:5433"
    // gives "db1" and 5433.
    static const QRegularExpression cHostAndPort(QStringLiteral("^(.*):(\\d+)$"));
    QString server = iHost;
    int port = 5432;
    if (const QRegularExpressionMatch match = cHostAndPort.match(iHost); match.hasMatch()) {
        bool ok = false;
        const int number = match.captured(2).toInt(&ok);
        // A number that is no valid port is not split off: "db1:70000" keeps the whole text as the
        // server and port 5432. For digits too long for an int, toInt clears ok, with the same
        // result.
        if (ok && number > 0 && number <= 65535) {
            server = match.captured(1);
            port = number;
        }
    }
    return QStringLiteral("DriverID=PG;Server=%1;Port=%2;Database=%3;User_name=%4;Password=%5;%6")
        .arg(QuoteConnectionStringValue(server))
        .arg(port)
        .arg(QuoteConnectionStringValue(iDatabase), QuoteConnectionStringValue(iUser),
             QuoteConnectionStringValue(iPassword), iExtraOptions);
}

// Static, so a connection can also be opened from plain values without a configured
// TDBConnectionProPG object.
ISQLConnectionPtr TDBConnectionProPG::CreateConnection(const QString& iHost, const QString& iDatabase,
                                                       const QString& iUser, const QString& iPassword,
                                                       const QString& iExtraOptions) {
    return CreateSQLConnection(ConnectionString(iHost, iDatabase, iUser, iPassword, iExtraOptions));
}

// Gives CreateBackend a virtual way to the static method, which cannot itself be overridden.
ISQLConnectionPtr TDBConnectionProPG::OpenConnection(const QString& iHost, const QString& iDatabase,
                                                     const QString& iUser, const QString& iPassword,
                                                     const QString& iExtraOptions) {
    return CreateConnection(iHost, iDatabase, iUser, iPassword, iExtraOptions);
}

IDBBackendPtr TDBConnectionProPG::NewBackend(const ISQLConnectionPtr& iConnection) {
    return CreateObject<TPostgreSQLDBBackend>(fInstance, iConnection);
}

// ---- SQL Server ------------------------------------------------------------------------------

QString TDBConnectionProMSSQL::ConnectionString(const QString& iHost, const QString& iDatabase,
                                                const QString& iUser, const QString& iPassword,
                                                const QString& iExtraOptions) {
    // A null user counts as empty too. A user with an empty password takes the second form, where
    // the Password key is still written.
    if (iUser.isEmpty())
        return QStringLiteral("DriverID=MSSQL;Server=%1;Database=%2;OSAuthent=True;%3")
            .arg(QuoteConnectionStringValue(iHost), QuoteConnectionStringValue(iDatabase), iExtraOptions);
    // All values go in with a single arg call, so a "%1" inside a password is not taken for a
    // placeholder. The extra options are appended unquoted, because they are key=value text
    // themselves.
    return QStringLiteral("DriverID=MSSQL;Server=%1;Database=%2;User_name=%3;Password=%4;%5")
        .arg(QuoteConnectionStringValue(iHost), QuoteConnectionStringValue(iDatabase),
             QuoteConnectionStringValue(iUser), QuoteConnectionStringValue(iPassword), iExtraOptions);
}

ISQLConnectionPtr TDBConnectionProMSSQL::CreateConnection(const QString& iHost, const QString& iDatabase,
                                                          const QString& iUser, const QString& iPassword,
                                                          const QString& iExtraOptions) {
    return CreateSQLConnection(ConnectionString(iHost, iDatabase, iUser, iPassword, iExtraOptions));
}

ISQLConnectionPtr TDBConnectionProMSSQL::OpenConnection(const QString& iHost, const QString& iDatabase,
                                                        const QString& iUser, const QString& iPassword,
                                                        const QString& iExtraOptions) {
    return CreateConnection(iHost, iDatabase, iUser, iPassword, iExtraOptions);
}

// CreateBackend calls this with the connection that OpenConnection returned, so the two overrides
// of a subclass must fit the same server type.
IDBBackendPtr TDBConnectionProMSSQL::NewBackend(const ISQLConnectionPtr& iConnection) {
    return CreateObject<TMSSQLDBBackend>(fInstance, iConnection);
}
