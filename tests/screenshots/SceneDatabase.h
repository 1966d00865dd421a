#pragma once

#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"

#include "Classes/SQL/SQLConnection.h"

// A new SQLite station database in iFilename with storage 1 "Music" at iStorage, and an
// unconnected connection to it.
inline std::shared_ptr<TDBConnectionLite>
NewSceneDatabase(const IInstanceDataPtr& iInstance, const QString& iFilename, const QString& iStorage) {
    QString databaseID;
    {
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(iFilename, QString(), QString());
        databaseID = SetupDatabase(sql, TDBDialect::ddLite);
        const auto insert =
            sql->PrepareStatement(QStringLiteral("INSERT INTO storages (idx, name, description, "
                                                 "defaultLocation) VALUES (1, 'Music', '', :location)"));
        insert->SetStringByName(QStringLiteral("location"), iStorage);
        insert->ExecuteUpdatePrepared();
    }
    auto connection = CreateObject<TDBConnectionLite>(iInstance);
    connection->SetFilename(iFilename);
    connection->SetDatabaseID(databaseID);
    return connection;
}
