#pragma once

#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/SQL/SQLConnection.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QDir>
#include <QStringList>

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

// Jingles of the voice "Station Voice" in the folder, their files under "jingles" of the
// storage, each 3 seconds longer than the one before, from 4.5 seconds.
inline void SaveSceneJingles(const IInstanceDataPtr& iInstance,
                             const std::shared_ptr<TDBConnectionLite>& iConnection, const QString& iStorage,
                             const QString& iFolder, const QStringList& iTitles) {
    int n = 0;
    for (const QString& title : iTitles) {
        const auto item = CreateObject<TFilePlaylistItem>(iInstance);
        item->SetTitle(title);
        item->SetArtist(QStringLiteral("Station Voice"));
        item->SetItemType(TPlaylistItemType::pitJingle);
        item->SetDuration(4.5 + 3 * n++);
        item->SetFilename(iStorage + QStringLiteral("/jingles/%1.mp3").arg(title));
        iConnection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, iFolder);
    }
}
