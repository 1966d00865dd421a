/*
 * Drives one backend through the restriction and campaign routes and compares the compact JSON
 * answers, and some table contents, with fixed texts. One function holds all the checks, and two
 * tests run it, on a new SQLite database and on PostgreSQL. The steps build on each other:
 * stations and items are inserted first, the campaigns written next are read back by date, and the
 * refused documents are then measured against checksums of those same rows.
 */
#include "DB/Backend/ItemBackendFixtures.h"

#include <gtest/gtest.h>

namespace {

void ExpectRestrictionsAndCampaigns(TItemBackend& ioDB) {
    // Calls ProcessRequest itself because ioDB.Request fixes the station at "1", and the station
    // has to vary here. An empty iJSON sends no document at all, which the PUTs below use to clear
    // an item.
    const auto request = [&](const char* iMethod, const QString& iPath, const QString& iJSON = QString(),
                             const QString& iStation = "1", const QStringList& iParameters = {}) {
        return StorageForm(ioDB.fBackend->ProcessRequest(
            iMethod, iPath, iStation, TDBUserLevel::ulManager, nullptr,
            iJSON.isEmpty() ? nullptr : ParsePersistentJSON(iJSON), Parameters(iParameters), nullptr));
    };
    ioDB.Run("INSERT INTO stations (idx, name) VALUES (2, 'Second')");
    for (int i = 1; i <= 3; ++i)
        ioDB.Run(QString("INSERT INTO items (idx, title, xmltype) VALUES (%1, 'T%1', 'Dummy')").arg(i));

    // Restrictions are per station; all members empty leaves no row.
    const QString hours = QString(168, 'x');
    request("PUT", "/items/1/restrictions",
            QString(R"({"Hours":"%1","NotBefore":"2026-01-01T00:00:00"})").arg(hours));
    request("PUT", "/items/1/restrictions", R"({"NotAfter":"2026-02-01T00:00:00"})", "2");
    EXPECT_EQ(request("GET", "/items/1/restrictions"),
              QString(R"({"Hours":"%1","NotBefore":"2026-01-01T00:00:00"})").arg(hours));
    EXPECT_EQ(request("GET", "/items/1/restrictions", "", "2"), R"({"NotAfter":"2026-02-01T00:00:00"})");
    request("PUT", "/items/1/restrictions", R"({"Hours":"","NotBefore":"","NotAfter":""})", "2");
    EXPECT_EQ(request("GET", "/items/1/restrictions", "", "2"), "{}");
    // A PUT without a document clears station 1. The count covers the whole table, so it also
    // shows that station 2's row of empty members is gone.
    request("PUT", "/items/1/restrictions", "", "1");
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM item_restrictions"), QStringList{"0"});

    // Campaigns are numbered by their place and come back as sent, without numbers.
    const QString first = R"({"Description":"Spring","Position":"first","Priority":3,"Reminder":"2",)"
                          R"("NotBefore":"2026-03-02T00:00:00","Enabled":false,"Stations":["1","2"],)"
                          R"("Regions":[1,3],"Entries":[{"Weekday":1,"Hour":7,"Block":2}]})";
    const QString second =
        R"({"Description":"Open","Position":"","Priority":0,"NotAfter":"2026-03-02T00:00:00",)"
        R"("Stations":["1"],"Entries":[{"Hour":8}]})";
    request("PUT", "/items/1/campaigns", "[" + first + "," + second + "]");
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT campaign FROM item_campaigns ORDER BY campaign"),
              (QStringList{"1", "2"}));
    // The second campaign left out Enabled, Regions and its entry's Weekday and Block; they come
    // back as true, [], 0 and 0.
    EXPECT_EQ(
        request("GET", "/items/1/campaigns"),
        "[" + first + "," +
            R"({"Description":"Open","Position":"","Priority":0,"NotAfter":"2026-03-02T00:00:00",)"
            R"("Enabled":true,"Stations":["1"],"Regions":[],"Entries":[{"Weekday":0,"Hour":8,"Block":0}]}])");
    // This campaign has no dates and no station, so the date queries below would show it if the
    // station were not required.
    request("PUT", "/items/3/campaigns", R"([{"Description":"Nowhere"}])");

    // Current at the midnight: the one that begins then is, the one that ends then is not,
    // and one without a station never is.
    EXPECT_EQ(request("GET", "/campaigns/", "", "1", {"date=2026-03-02"}),
              R"([{"Item":"1",)" + first.mid(1) + "]");
    // On 1 March only "Open" is current at station 1, as "Spring" begins a day later.
    EXPECT_EQ(request("GET", "/campaigns/", "", "1", {"date=2026-03-01"}).count("\"Item\""), 1);
    EXPECT_EQ(request("GET", "/campaigns/", "", "2", {"date=2026-03-01"}), "[]");
    EXPECT_EQ(ioDB.Refusal("GET", "/campaigns/"), "Invalid filter");

    // A bad member rolls the whole replacement back.
    const QStringList before = TableChecksums(ioDB.fConnection);
    // 4294967296 is 2^32, one more than 32 bits hold; the last two documents name a station or an
    // hour twice.
    for (const char* bad :
         {R"([{"Stations":["x"]}])", R"([{"Reminder":"y"}])", R"([{"Priority":4294967296}])",
          R"([{"Stations":["1","1"]}])", R"([{"Entries":[{"Hour":1},{"Hour":1}]}])"})
        EXPECT_NE(ioDB.Refusal("PUT", "/items/1/campaigns", ParsePersistentJSON(bad)), "no error") << bad;
    // Without a document this PUT would clear the campaigns, so the checksums also show that the
    // level was checked first.
    EXPECT_EQ(ioDB.Refusal("PUT", "/items/1/campaigns", nullptr, TDBUserLevel::ulDJ),
              "You must be Manager to perform this operation");
    EXPECT_EQ(TableChecksums(ioDB.fConnection), before);
    request("PUT", "/items/1/campaigns");
    EXPECT_EQ(request("GET", "/items/1/campaigns"), "[]");
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM item_campaign_stations"), QStringList{"0"});
}

TEST(CampaignRoutes, RestrictionsAndCampaignsAreKeptPerItemAndStation) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after dir, so the backend and its connection are gone before the folder is removed.
    TItemBackend db(CreateSQLiteTestDatabase(dir.path()));
    ExpectRestrictionsAndCampaigns(db);
}

TEST(CampaignRoutesPG, RestrictionsAndCampaignsAreKeptPerItemAndStation) {
    ONDALIS_REQUIRE_PG_SERVER();
    TItemBackend db(CreatePGTestDatabase("campaign_routes"), true);
    ExpectRestrictionsAndCampaigns(db);
}

} // namespace
