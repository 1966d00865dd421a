#include "modules/DBServer/DBServerFixtures.h"

#include "Classes/PGTestServer.h"
#include "Classes/TestSupport.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <gtest/gtest.h>

namespace {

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
        const auto served = CreateObject<TDBConnectionProPG>(instance);
        served->SetHost(QString("127.0.0.1:%1").arg(server.Port()));
        served->SetDatabase(database);
        served->SetDatabaseID(databaseID);
        served->SetUser("ondalis");
        served->SetActiveSync();
        const auto slot = CreateObject<TDBServerSlot>(instance, ILocalDBConnectionPtr(served));
        AddServerUser(instance, slot->GetUsers(), "manager", "pw", TDBUserLevel::ulManager);
        slot->SetPort(FreeLoopbackPort());
        slot->SetBindAddress(QStringLiteral("127.0.0.1"));
        slot->SetEnabled(true);
        slot->SetActive(true);
        ASSERT_TRUE(slot->IsRunning()) << slot->GetLog().join("\n").toStdString();

        const auto client = CreateObject<TDBClientDatabase>(instance);
        client->SetHost("127.0.0.1");
        client->SetPort(slot->GetPort());
        client->SetDatabaseID(databaseID);
        client->SetUser("manager");
        client->SetPassword("pw");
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

} // namespace
