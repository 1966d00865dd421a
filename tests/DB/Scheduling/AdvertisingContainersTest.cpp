/*
 * Builds an advertising hour on a real database, sends it through that database and a playlist
 * file, and checks that a refresh changes a container when its bookings have changed and leaves it
 * alone otherwise. Each test prepares a database, keeps the ID it gets back, and hands a
 * connection of the matching kind to one shared routine that holds the checks. The order matters:
 * the connection joins the instance's list before it goes active and is deactivated before the
 * instance is released.
 */
#include "DB/Scheduling/AdvertisingContainers.h"
#include "DB/Scheduling/AdvertisingFixtures.h"

#include "DB/Access/DBConnectionLite.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/Backend/ItemBackendFixtures.h"

#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/PGTestServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Monday, 2 March 2026, 07:00.
const TDateTime cBlockSlot = EncodeDateTime(QDate(2026, 3, 2), QTime(7, 0));

// A spot whose file lies on a web server, as a database without storages keeps it.
QString NewSpot(const IInstanceDataPtr& iInstance, const IDBConnectionPtr& iDB, const QString& iTitle) {
    const auto item = CreateObject<TFilePlaylistItem>(iInstance);
    item->SetTitle(iTitle);
    item->SetFilename("https://ads.example/" + QString(iTitle).replace(' ', '-') + ".mp3");
    item->SetDuration(30);
    // The ID exists only after saving; Book needs it for its request path.
    return iDB->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, QString())->GetDatabaseID();
}

// Books the item in block 1 of the slot's hour on the connection's station; the priority
// fixes the order of spots that are otherwise placed at random.
void Book(const IDBConnectionPtr& iDB, const QString& iItem, int iPriority) {
    TDBCampaign campaign;
    campaign.Priority = iPriority;
    campaign.Stations->Add(iDB->GetStation());
    // Weekday 1, hour 7, block 1: the cell that cBlockSlot, a Monday at 07:00, falls into.
    campaign.SetEntry(1, 7, 1, true);
    auto campaigns = std::make_shared<TPersistentArray>();
    // Saved without its item, which the request path names instead.
    campaigns->Add(campaign.Save(false));
    iDB->ProcessRequest("PUT", QString("/items/%1/campaigns").arg(iItem), campaigns, nullptr, nullptr);
}

IAdContainerPlaylistItemPtr AdContainerAt(const IPlaylistPtr& iPlaylist, int iIndex) {
    return std::dynamic_pointer_cast<IAdContainerPlaylistItem>(iPlaylist->GetItem(iIndex));
}

// A generated hour keeps its advertising container through the database and playlist files,
// and refreshing it takes in the bookings made since.
void ExpectContainersRefreshFromTheBookings(const std::shared_ptr<TInstanceData>& iInstance,
                                            const IDBConnectionPtr& iDB, const QString& iFolder) {
    // The database list deactivates what it takes in while it is not active itself.
    iInstance->GetDatabases()->Add(iDB);
    iDB->SetActiveSync();
    TDBAdvertisingConfig config;
    // With no container title set, this name becomes the container's title in the expected texts.
    config.Block(1).Name = "News break";
    iDB->SetStationConfigValue("AdvertisingConfig", config.ToJSON());
    const QString first = NewSpot(iInstance, iDB, "First spot");
    // Saved now but booked only after the first refresh, so that its booking is the one change the
    // refresh has to find.
    const QString second = NewSpot(iInstance, iDB, "Second spot");
    Book(iDB, first, 1);

    const IPlaylistPtr hour = CreateObject<TPlaylist>(iInstance);
    // The song puts the container at index 1 and must stay out of the count of inspected
    // containers.
    const auto song = CreateObject<TDummyPlaylistItem>(iInstance);
    song->SetTitle("Song");
    hour->Add(song);
    hour->Append(TDBAdvertisingScheduler(iInstance, iDB).GetAdBlock(1, cBlockSlot), false);
    EXPECT_EQ(DescribeBlock(hour), "Song, [News break: First spot]");
    const QString hash = AdContainerAt(hour, 1)->GetPlaylist()->GetHash(int(pidMetadata));

    // Through the database and through a playlist file, with the same content hash.
    iDB->SavePlaylist(cBlockSlot, 0, hour);
    const IPlaylistPtr stored = iDB->GetPlaylistEx(cBlockSlot, iDB->GetStation(), 0);
    ASSERT_EQ(DescribeBlock(stored), "Song, [News break: First spot]");
    const QString file = iFolder + "/hour.kxp";
    // Written from the copy read back, so the loaded playlist has been through both forms of
    // storage.
    stored->SaveToFile(file);
    const IPlaylistPtr loaded = CreateObject<TPlaylist>(iInstance);
    loaded->LoadFromFile(file);
    for (const IPlaylistPtr& copy : {stored, loaded}) {
        const IAdContainerPlaylistItemPtr container = AdContainerAt(copy, 1);
        ASSERT_NE(container, nullptr);
        // These three fields tie a container to its database, slot and block; a refresh looks for
        // the database named in AdDatabase, as the last step below shows.
        EXPECT_EQ(container->GetField("AdDatabase").toString(), iDB->GetUniqueID());
        EXPECT_EQ(container->GetField("AdSlot").toDouble(), cBlockSlot);
        EXPECT_EQ(container->GetField("AdBlock").toInt(), 1);
        EXPECT_EQ(container->GetPlaylist()->GetHash(int(pidMetadata)), hash);
    }

    // No refresh reports -1, so a count left unwritten would fail the comparison.
    int inspected = -1;
    int changed = -1;
    UpdateAdvertisingContainers(iInstance, loaded, nullptr, inspected, changed);
    EXPECT_EQ(std::pair(inspected, changed), std::pair(1, 0));
    // Priority 2 places the second spot after the first one's 1.
    Book(iDB, second, 2);
    UpdateAdvertisingContainers(iInstance, loaded, nullptr, inspected, changed);
    EXPECT_EQ(std::pair(inspected, changed), std::pair(1, 1));
    EXPECT_EQ(DescribeBlock(loaded), "Song, [News break: First spot, Second spot]");
    // The change is reported once: the container now matches the bookings, so the same refresh
    // finds nothing to do.
    UpdateAdvertisingContainers(iInstance, loaded, nullptr, inspected, changed);
    EXPECT_EQ(std::pair(inspected, changed), std::pair(1, 0));

    // A container of a database that is not configured here stops the refresh.
    AdContainerAt(loaded, 1)->SetField("AdDatabase", "OndalisDB:elsewhere");
    try {
        UpdateAdvertisingContainers(iInstance, loaded, nullptr, inspected, changed);
        ADD_FAILURE() << "refreshed a container of an unknown database";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown database: OndalisDB:elsewhere");
    }
    // The failed call set both counts anew: the 1 inspected before is gone, and the container that
    // failed is not counted.
    EXPECT_EQ(std::pair(inspected, changed), std::pair(0, 0));
    iInstance->GetDatabases()->Remove(iDB);
}

TEST(AdvertisingContainers, RefreshFromTheBookingsOfASQLiteDatabase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString databaseID;
    {
        // The preparing connection lives only in this scope, so it is let go before the connection
        // under test opens the same file.
        const ISQLConnectionPtr sql =
            TDBConnectionLite::CreateConnection(dir.filePath("music.kxdb"), QString(), QString());
        databaseID = SetupDatabase(sql, TDBDialect::ddLite);
    }
    auto instance = MakeAdvertisingInstance(0, dir.path());
    {
        const auto lite = CreateObject<TDBConnectionLite>(instance);
        lite->SetFilename(dir.filePath("music.kxdb"));
        lite->SetDatabaseID(databaseID);
        ExpectContainersRefreshFromTheBookings(instance, lite, dir.path());
        lite->SetActive(false);
    }
    ReleaseInstance(instance);
}

TEST(AdvertisingContainers, RefreshFromTheBookingsOfAPostgreSQLDatabase) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    // The server is shared, so the test works in a database of its own.
    const QString database = server.CreateDatabase("advertising_refresh");
    QString databaseID;
    {
        const ISQLConnectionPtr sql = CreateSQLConnection(server.ConnectionString(database));
        databaseID = SetupDatabase(sql, TDBDialect::ddProPG);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto instance = MakeAdvertisingInstance(0, dir.path());
    {
        const auto pg = CreateObject<TDBConnectionProPG>(instance);
        pg->SetHost(QString("127.0.0.1:%1").arg(server.Port()));
        pg->SetDatabase(database);
        pg->SetDatabaseID(databaseID);
        pg->SetUser("ondalis");
        ExpectContainersRefreshFromTheBookings(instance, pg, dir.path());
        pg->SetActive(false);
    }
    ReleaseInstance(instance);
}

} // namespace
