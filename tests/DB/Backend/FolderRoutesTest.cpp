/*
 * Builds a small folder tree through the backend's folder routes, fills it with items and
 * settings, and compares each answer with fixed JSON. The checks form one long sequence in which
 * later answers depend on the IDs, moves and memberships made earlier, so a step cannot be moved
 * or dropped alone. The same function runs on SQLite and on PostgreSQL; a flag tells it whether
 * the schema accepts settings that belong to no station.
 */
#include "DB/Backend/ItemBackendFixtures.h"

#include <gtest/gtest.h>

namespace {

// iGeneralRows: the schema lets a configuration value apply to every station (on the
// server the station is part of the key and cannot be NULL).
void ExpectFolderRoutes(TItemBackend& ioDB, bool iGeneralRows) {
    const auto request = [&](const char* iMethod, const QString& iPath, const QString& iJSON = QString(),
                             const QStringList& iParameters = {}) {
        return StorageForm(ioDB.Request(iMethod, iPath,
                                        iJSON.isEmpty() ? nullptr : ParsePersistentJSON(iJSON),
                                        TDBUserLevel::ulManager, Parameters(iParameters)));
    };
    const auto refusal = [&](const char* iMethod, const QString& iPath, const QString& iJSON,
                             TDBUserLevel iLevel = TDBUserLevel::ulManager) {
        return ioDB.Refusal(iMethod, iPath, ParsePersistentJSON(iJSON), iLevel);
    };
    // The three items differ only in ID and title; the folder listings below show these same
    // values.
    for (int i = 1; i <= 3; ++i)
        ioDB.Run(QString("INSERT INTO items (idx, title, artist, type, xmltype) VALUES (%1, 'T%1', 'A', "
                         "'Music', 'Dummy')")
                     .arg(i));

    // A parent that is no number is refused; none or one below 1 makes a top-level folder.
    EXPECT_EQ(refusal("POST", "/folders/", R"({"Name":"Rock","Parent":"' OR '1'='1"})"),
              "'' OR '1'='1' is not a valid integer value");
    // The answer gives Parent back as it was sent, "" when left out and "0" when 0. Both folders
    // still count as top-level in the tree below.
    EXPECT_EQ(request("POST", "/folders/", R"({"Name":"Rock"})"), R"({"_id":"1","Parent":"","Name":"Rock"})");
    EXPECT_EQ(request("POST", "/folders/", R"({"Name":"Pop","Parent":"0"})"),
              R"({"_id":"2","Parent":"0","Name":"Pop"})");
    // Live gets ID 3 below Rock, and Deep gets ID 4 below Live, so the chain is 1, 3, 4. The
    // refused moves below rely on it.
    request("POST", "/folders/", R"({"Name":"Live","Parent":"1"})");
    request("POST", "/folders/", R"({"Name":"Deep","Parent":"3"})");
    // Folders of one level come sorted by name: Pop stands before Rock although Rock was created
    // first.
    EXPECT_EQ(request("GET", "/folders/"),
              R"([{"_id":"2","Name":"Pop","Subfolders":[]},{"_id":"1","Name":"Rock","Subfolders":[)"
              R"({"_id":"3","Name":"Live","Subfolders":[{"_id":"4","Name":"Deep","Subfolders":[]}]}]}])");
    // With a parent given, only one level is listed and a count replaces the nested folders. Rock
    // shows 1, since Deep is a grandchild and is not counted.
    EXPECT_EQ(
        request("GET", "/folders/", "", {"parent=root"}),
        R"([{"_id":"2","Name":"Pop","SubfolderCount":0},{"_id":"1","Name":"Rock","SubfolderCount":1}])");

    // A folder cannot go below itself or its own subfolders; elsewhere it can.
    const QStringList before = TableChecksums(ioDB.fConnection);
    // Folder 4 lies below 3, which lies below 1. Putting 1 below 4 would close a ring that no
    // top-level folder leads to.
    EXPECT_EQ(refusal("PUT", "/folders/1", R"({"Parent":"4"})"), "A folder cannot be moved below itself");
    EXPECT_EQ(refusal("PUT", "/folders/1", R"({"Parent":"1"})"), "A folder cannot be moved below itself");
    // The name alone would be acceptable, so the checksums also show that it is not stored when
    // the parent is refused.
    EXPECT_EQ(refusal("PUT", "/folders/1", R"({"Name":"New","Parent":"x"})"),
              "'x' is not a valid integer value");
    EXPECT_EQ(refusal("PUT", "/folders/9", R"({"Name":"New"})"), "Invalid folder ID");
    EXPECT_EQ(refusal("POST", "/folders/", R"({"Name":"x"})", TDBUserLevel::ulDJ),
              "You must be Folder Manager to perform this operation");
    EXPECT_EQ(TableChecksums(ioDB.fConnection), before);
    // As a parent, "root" moves a folder to the top level. Deeper thereby leaves Live and survives
    // in the tree when folder 1 is deleted further down.
    request("PUT", "/folders/4", R"({"Name":"Deeper","Parent":"root"})");
    EXPECT_EQ(request("GET", "/folders/", "", {"parent=3"}), "[]");

    // Memberships.
    request("POST", "/folders/1/items/", R"(["1","2"])");
    // Item 3 comes first in the list and is new to the folder, so its membership has to be undone
    // when item 1 fails.
    EXPECT_NE(refusal("POST", "/folders/1/items/", R"(["3","1"])"), "no error") << "1 stands there already";
    EXPECT_EQ(request("GET", "/items/3/folders"), "[]") << "the batch was rolled back";
    request("PUT", "/items/3/folders", R"(["1","2"])");
    EXPECT_EQ(request("GET", "/items/3/folders"), R"(["1","2"])");
    // With a folder number only that membership goes and folder 2 keeps item 3; with "all" the
    // item leaves every folder.
    request("POST", "/delete/folders/1/items/", R"(["3"])");
    EXPECT_EQ(request("GET", "/items/3/folders"), R"(["2"])");
    request("POST", "/delete/folders/all/items/", R"(["3"])");
    EXPECT_EQ(request("GET", "/items/3/folders"), "[]");
    // An empty list takes item 1 out of folder 1. Folder 1 now holds item 2 alone, and items 1 and
    // 3 are the unsorted ones expected below.
    request("PUT", "/items/1/folders", "[]");
    EXPECT_EQ(request("GET", "/items/1/folders"), "[]");

    // The items of a folder with their restrictions and last use; folder 0 holds the
    // unsorted ones.
    // The hours of a week, one mark each.
    const QString hours = QString(84, 'x') + QString(84, '-');
    // Only item 2 gets a restriction row, for station 1, the station ioDB.Request uses.
    ioDB.Run(QString("INSERT INTO item_restrictions (item, station, hours, not_before) VALUES (2, 1, '%1', "
                     "'2026-01-01 00:00:00.000')")
                 .arg(hours));
    // One use on 1 March at 10:00, 14 hours before the reference time of the request below, which
    // is why it is reported as LastUse.
    ioDB.Run("INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES (1, 0, '2026-03-01 "
             "10:00:00.000', "
             "0, 2)");
    EXPECT_EQ(
        request("GET", "/folders/1/items/", "", {"reference=2026-03-02T00:00:00"}),
        QString(R"([{"_id":"2","Type":"Music","Artist":"A","Title":"T2","LastUse":"2026-03-01T10:00:00",)"
                R"("Restrictions":{"Hours":"%1","NotBefore":"2026-01-01T00:00:00"}}])")
            .arg(hours));
    // Items without a restriction row still carry Restrictions, with Hours empty and the two dates
    // left out; LastUse is empty without a use.
    EXPECT_EQ(
        request("GET", "/folders/0/items/"),
        R"([{"_id":"1","Type":"Music","Artist":"A","Title":"T1","LastUse":"","Restrictions":{"Hours":""}},)"
        R"({"_id":"3","Type":"Music","Artist":"A","Title":"T3","LastUse":"","Restrictions":{"Hours":""}}])");

    // Configuration: the station's rows are replaced, the general ones stay, and a
    // station's value wins over the general one.
    if (iGeneralRows) {
        // Closer has only this general value to fall back on, while Opener gets a station value
        // below that has to win.
        ioDB.Run(
            "INSERT INTO folder_config (folder, station, name, value) VALUES (1, NULL, 'Closer', 'general')");
        ioDB.Run(
            "INSERT INTO folder_config (folder, station, name, value) VALUES (1, NULL, 'Opener', 'general')");
    }
    // Only Opener leaves a row: Closer is empty, and Other is a number instead of a text. The
    // query asks for station 1, so the general rows do not count in it.
    request("PUT", "/folders/1/config/", R"({"Opener":"12","Closer":"","Other":5})");
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT name FROM folder_config WHERE station = 1"),
              QStringList{"Opener"});
    const IPersistentObjectPtr config = ioDB.Request("GET", "/folders/1/config/")->AsObject();
    EXPECT_EQ(config->FindString("Opener", "?"), "12");
    // The empty Closer stored nothing, so the general value shows through; without general rows
    // the default "?" comes back.
    EXPECT_EQ(config->FindString("Closer", "?"), iGeneralRows ? "general" : "?");
    // A folder ID that is no number reads as a folder without settings, not as an error.
    EXPECT_EQ(request("GET", "/folders/abc/config/"), "{}");

    // Deleting a folder leaves its subfolders out of the tree, though listed by parent.
    request("POST", "/folders/1/items/", R"(["1"])");
    request("DELETE", "/folders/1");
    EXPECT_EQ(request("GET", "/folders/"),
              R"([{"_id":"4","Name":"Deeper","Subfolders":[]},{"_id":"2","Name":"Pop","Subfolders":[]}])");
    // Live still names the deleted folder 1 as its parent, so no path from the top reaches it. Its
    // count is 0 because Deeper has moved to the top level.
    EXPECT_EQ(request("GET", "/folders/", "", {"parent=1"}),
              R"([{"_id":"3","Name":"Live","SubfolderCount":0}])");
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM item_folders WHERE folder = 1"),
              QStringList{"0"});
    // No station in the condition: the general rows of the deleted folder have to go too, not just
    // those of station 1.
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM folder_config"), QStringList{"0"});
    request("POST", "/folders/2/items/", R"(["1","3"])");
    // Here "all" stands in the item's place and empties one folder. The earlier memberships are
    // gone by now, so the whole table has to be empty.
    request("DELETE", "/folders/2/items/all");
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM item_folders"), QStringList{"0"});
}

TEST(FolderRoutes, FoldersFormATreeAndHoldItemsAndSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TItemBackend db(CreateSQLiteTestDatabase(dir.path()));
    ExpectFolderRoutes(db, true);
}

TEST(FolderRoutesPG, FoldersFormATreeAndHoldItemsAndSettings) {
    ONDALIS_REQUIRE_PG_SERVER();
    TItemBackend db(CreatePGTestDatabase("folder_routes"), true);
    ExpectFolderRoutes(db, false);
}

} // namespace
