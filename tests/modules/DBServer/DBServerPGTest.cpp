#include "modules/DBServer/DBServerFixtures.h"

#include "Classes/PGTestServer.h"
#include "Classes/TestSupport.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QStringList>

#include <latch>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The server of database iDatabase (of iDatabaseID) on PostgreSQL, listening on loopback, with
// the user "manager" (password "pw") at the manager's level.
struct TServedPG {
    std::shared_ptr<TDBConnectionProPG> Served;
    std::shared_ptr<TDBServerSlot> Slot;
};

TServedPG ServePG(const std::shared_ptr<TInstanceData>& iInstance, TPGTestServer& iServer,
                  const QString& iDatabase, const QString& iDatabaseID) {
    TServedPG result;
    result.Served = CreateObject<TDBConnectionProPG>(iInstance);
    result.Served->SetHost(QString("127.0.0.1:%1").arg(iServer.Port()));
    result.Served->SetDatabase(iDatabase);
    result.Served->SetDatabaseID(iDatabaseID);
    result.Served->SetUser("ondalis");
    result.Served->SetActiveSync();
    result.Slot = CreateObject<TDBServerSlot>(iInstance, ILocalDBConnectionPtr(result.Served));
    AddServerUser(iInstance, result.Slot->GetUsers(), "manager", "pw", TDBUserLevel::ulManager);
    result.Slot->SetPort(FreeLoopbackPort());
    result.Slot->SetBindAddress(QStringLiteral("127.0.0.1"));
    result.Slot->SetEnabled(true);
    result.Slot->SetActive(true);
    return result;
}

// A studio's client of iServed, logged in as "manager", not yet connected.
std::shared_ptr<TDBClientDatabase> ManagerClient(const std::shared_ptr<TInstanceData>& iInstance,
                                                 const TServedPG& iServed, const QString& iDatabaseID) {
    const auto client = CreateObject<TDBClientDatabase>(iInstance);
    client->SetHost("127.0.0.1");
    client->SetPort(iServed.Slot->GetPort());
    client->SetDatabaseID(iDatabaseID);
    client->SetUser("manager");
    client->SetPassword("pw");
    return client;
}

// A studio that reaches a PostgreSQL database through the server: what it stores, it and
// other studios read back, and a level the server's own login lacks is not granted.
TEST(DBServerPG, AClientStoresAndReadsItemsOfAPostgreSQLDatabaseThroughTheServer) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const QString database = server.CreateDatabase("dbserver_pg");
    QString databaseID;
    {
        const ISQLConnectionPtr sql = CreateSQLConnection(server.ConnectionString(database));
        databaseID = SetupDatabase(sql, TDBDialect::ddProPG);
    }
    QTemporaryDir dir;
    auto instance = MakeServerInstance(dir.path());
    {
        const TServedPG serving = ServePG(instance, server, database, databaseID);
        const auto& served = serving.Served;
        const auto& slot = serving.Slot;
        ASSERT_TRUE(slot->IsRunning()) << slot->GetLog().join("\n").toStdString();

        const auto client = ManagerClient(instance, serving, databaseID);
        ASSERT_NO_THROW(client->SetActiveSync());
        EXPECT_EQ(client->GetUserLevel(), TDBUserLevel::ulManager);

        const auto item = CreateObject<TDummyPlaylistItem>(instance);
        item->SetTitle("Ünïcødé \"quoted\" & more");
        item->SetDuration(61.5);
        IPlaylistItemPtr stored;
        ASSERT_NO_THROW(stored = client->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, ""));
        ASSERT_FALSE(stored->GetDatabaseID().isEmpty());
        const IPlaylistItemPtr again = served->CreatePlaylistItemEx(stored->GetDatabaseID(), false);
        EXPECT_EQ(again->GetTitle(), "Ünïcødé \"quoted\" & more");
        EXPECT_EQ(client->CreatePlaylistItemEx(stored->GetDatabaseID(), false)->GetDuration(), 61.5);

        // A container's entries are read by their positions, a column of PostgreSQL's INTEGER.
        const auto song = CreateObject<TFilePlaylistItem>(instance);
        song->SetFilename("http://radio.example/song.mp3");
        song->SetTitle("Song");
        const IPlaylistItemPtr storedSong = client->SavePlaylistItemEx(song, {TDBSaveOption::soAddItem}, "");
        const auto block = CreateObject<TContainerPlaylistItem>(instance);
        block->SetTitle("Block");
        block->GetPlaylist()->Add(storedSong->Clone());
        block->GetPlaylist()->Add(storedSong->Clone());
        IPlaylistItemPtr storedBlock;
        ASSERT_NO_THROW(storedBlock = client->SavePlaylistItemEx(block, {TDBSaveOption::soAddItem}, ""));
        IPlaylistItemPtr readBlock;
        ASSERT_NO_THROW(readBlock = client->CreatePlaylistItemEx(storedBlock->GetDatabaseID(), false));
        const auto entries = std::dynamic_pointer_cast<IContainerPlaylistItem>(readBlock);
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->GetPlaylist()->GetCount(), 2);
        EXPECT_EQ(entries->GetPlaylist()->GetItem(1)->GetTitle(), "Song");

        // The server's kept database connections break with a restart of the database: a
        // read right after it is answered all the same, on a connection made anew.
        ASSERT_TRUE(server.Stop());
        ASSERT_TRUE(server.Start());
        IPlaylistItemPtr afterRestart;
        EXPECT_NO_THROW(afterRestart = client->CreatePlaylistItemEx(storedSong->GetDatabaseID(), false));
        EXPECT_TRUE(afterRestart && afterRestart->GetTitle() == "Song");

        client->SetActive(false);
        slot->SetActive(false);
        served->SetActive(false);
    }
    ReleaseInstance(instance);
}

// Studios that write at once, each over a connection of its own, lose none of their writes:
// every item each of them added is stored under an ID of its own with what it was given, read
// back at once through the server and at the end straight from the database.
TEST(DBServerPG, WritesOfManyConnectionsAtOnceAreAllKept) {
    ONDALIS_REQUIRE_PG_SERVER();
    constexpr int cStudios = 20;
    constexpr int cWrites = 10;
    TPGTestServer& server = TPGTestServer::Shared();
    const QString database = server.CreateDatabase("dbserver_pg_writes");
    const ISQLConnectionPtr sql = CreateSQLConnection(server.ConnectionString(database));
    const QString databaseID = SetupDatabase(sql, TDBDialect::ddProPG);
    QTemporaryDir dir;
    auto instance = MakeServerInstance(dir.path());
    {
        const TServedPG serving = ServePG(instance, server, database, databaseID);
        const auto& served = serving.Served;
        const auto& slot = serving.Slot;
        ASSERT_TRUE(slot->IsRunning()) << slot->GetLog().join("\n").toStdString();

        std::vector<std::shared_ptr<TDBClientDatabase>> clients;
        for (int c = 0; c < cStudios; ++c) {
            const auto client = ManagerClient(instance, serving, databaseID);
            ASSERT_NO_THROW(client->SetActiveSync());
            clients.push_back(client);
        }
        // The IDs each studio was given, in the order of its writes, and what went wrong.
        std::vector<QStringList> ids(cStudios), problems(cStudios);
        std::latch start(cStudios);
        std::vector<std::thread> studios;
        for (int c = 0; c < cStudios; ++c)
            studios.emplace_back([&, c] {
                const auto& client = clients[std::size_t(c)];
                start.arrive_and_wait();
                for (int w = 0; w < cWrites; ++w) {
                    const QString title = QString("Studio %1 write %2").arg(c).arg(w);
                    try {
                        const auto item = CreateObject<TDummyPlaylistItem>(instance);
                        item->SetTitle(title);
                        const QString id =
                            client->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, "")->GetDatabaseID();
                        ids[std::size_t(c)] << id;
                        const QString read = client->CreatePlaylistItemEx(id, false)->GetTitle();
                        if (read != title)
                            problems[std::size_t(c)] << title + " was read back as " + read;
                    } catch (const std::exception& error) {
                        problems[std::size_t(c)] << title + ": " + QString::fromUtf8(error.what());
                    }
                }
            });
        for (std::thread& studio : studios)
            studio.join();

        // What the database holds under an ID, or why it holds nothing there.
        const auto storedTitle = [&](const QString& iID) {
            try {
                return served->CreatePlaylistItemEx(iID, false)->GetTitle();
            } catch (const std::exception& error) {
                return "(" + QString::fromUtf8(error.what()) + ")";
            }
        };
        std::set<QString> distinct;
        for (int c = 0; c < cStudios; ++c) {
            EXPECT_TRUE(problems[std::size_t(c)].isEmpty())
                << problems[std::size_t(c)].join("\n").toStdString();
            ASSERT_EQ(ids[std::size_t(c)].size(), cWrites) << "studio " << c;
            for (int w = 0; w < cWrites; ++w) {
                const QString& id = ids[std::size_t(c)][w];
                EXPECT_TRUE(distinct.insert(id).second) << "ID " << id.toStdString() << " was given twice";
                EXPECT_EQ(storedTitle(id), QString("Studio %1 write %2").arg(c).arg(w))
                    << "ID " << id.toStdString();
            }
        }
        const ISQLResultSetPtr count =
            sql->PrepareStatement("SELECT COUNT(*) FROM items")->ExecuteQueryPrepared();
        ASSERT_TRUE(count->Next());
        EXPECT_EQ(count->GetString(1).toInt(), cStudios * cWrites);

        for (const auto& client : clients)
            client->SetActive(false);
        slot->SetActive(false);
        served->SetActive(false);
    }
    ReleaseInstance(instance);
}

} // namespace
