/*
 * Turns the settings into an ID, a caption and a connection string, and opens the connection from
 * that string. DoConnect leaves the result in fConnection, on which the base class runs its
 * statements.
 */
#include "modules/SQLDatabases/BaseConfigurableZeosDatabase.h"

#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

QString TBaseConfigurableZeosDatabase::GetUniqueID() {
    TReadLocker lock(*this);
    // Host "db1" and database "radio" give the class ID followed by ":db1:radio". Protocol and
    // user take no part, so objects that differ just in these share an ID.
    return GetObjectClassID() + QLatin1Char(':') + fHost + QLatin1Char(':') + fDatabase;
}

QString TBaseConfigurableZeosDatabase::GetDefaultCaption() {
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fHost);
}

QString TBaseConfigurableZeosDatabase::ConnectionString() {
    TReadLocker lock(*this);
    // Holds pointers to the fields, not copies, so the read lock must last until the string is
    // joined.
    const std::pair<const char*, const QString*> pairs[] = {{"DriverID", &fProtocol},
                                                            {"Server", &fHost},
                                                            {"Database", &fDatabase},
                                                            {"User_name", &fUser},
                                                            {"Password", &fPassword}};
    QStringList parts;
    for (const auto& [key, value] : pairs)
        parts << QLatin1String(key) + QLatin1Char('=') + QuoteConnectionStringValue(*value);
    return parts.join(QLatin1Char(';'));
}

void TBaseConfigurableZeosDatabase::DoConnect() {
    // Connecting comes before the update lock: other threads are not held up meanwhile, and if it
    // raises, fConnection stays as it was.
    ISQLConnectionPtr connection = CreateSQLConnection(ConnectionString());
    TUpdateLocker lock(*this);
    fConnection = std::move(connection);
}
