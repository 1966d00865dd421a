#pragma once

#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/SQL/SQLConnection.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QDir>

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

// The scenes' station database: "station.kxdb" in iFolder with its storage "music" beside it
// (oStorage), the file and placeholder item classes registered, the connection unconnected.
inline std::shared_ptr<TDBConnectionLite> NewSceneStationDatabase(const IInstanceDataPtr& iInstance,
                                                                  const QString& iFolder, QString& oStorage) {
    oStorage = iFolder + QStringLiteral("/music");
    QDir().mkpath(oStorage);
    IFactory& factory = iInstance->GetFactory();
    factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(), 0);
    return NewSceneDatabase(iInstance, iFolder + QStringLiteral("/station.kxdb"), oStorage);
}
