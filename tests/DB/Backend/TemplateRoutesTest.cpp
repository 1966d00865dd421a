/*
 * Drives the template, assignment and sub-playlist routes of a backend through ProcessRequest and
 * checks both the replies and the rows left in the tables. One shared routine holds all the steps,
 * and two tests run it, on a SQLite file and on a PostgreSQL server. The steps build on each
 * other: later checks count on the IDs, the second station and the assignments made earlier, so
 * moving or adding a step changes the expected values after it.
 */
#include "DB/Backend/ItemBackendFixtures.h"

#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"

#include <gtest/gtest.h>

namespace {

// Needs a newly created database, because the expected IDs and row counts are absolute: the first
// hour template must get ID 1.
void ExpectTemplateRoutes(TItemBackend& ioDB) {
    RegisterDBTemplateItemClasses(ioDB.fInstance->GetFactory());
    // The second station lets the deletion below show that it reaches assignments outside the
    // station of the request.
    ioDB.Run("INSERT INTO stations (idx, name) VALUES (2, 'Second')");
    // Requests run as administrator at station 1 unless a station is given, so the checks of
    // refused rights go through Refusal with a level of their own.
    const auto request = [&](const char* iMethod, const QString& iPath,
                             const IPersistentStoragePtr& iDocument = nullptr,
                             const QStringList& iParameters = {}, const QString& iStation = "1") {
        return ioDB.fBackend->ProcessRequest(iMethod, iPath, iStation, TDBUserLevel::ulAdmin, nullptr,
                                             iDocument, Parameters(iParameters), nullptr);
    };
    const auto json = [](const QString& iText) { return ParsePersistentJSON(iText); };

    // An hour template with one position comes back as it was sent, with its new ID.
    const auto hour = CreateObject<TDBTemplate>(ioDB.fInstance);
    hour->SetName("Morning");
    hour->SetDescription("Weekdays");
    const auto position = CreateObject<TDummyDBTemplateItem>(ioDB.fInstance);
    position->SetField("Duration", 180.0);
    hour->Add(position);
    const IPersistentObjectPtr created = request("POST", "/hourtemplates/", hour->Save(0))->AsObject();
    EXPECT_EQ(created->FindString("_id", "?"), "1");
    const IPersistentStoragePtr read = request("GET", "/hourtemplates/1");
    // The reply to the POST is the whole stored document, not just the ID, so it must equal what a
    // later GET reads.
    EXPECT_EQ(StorageForm(read), StorageForm(created));
    const auto loaded = CreateObject<TDBTemplate>(ioDB.fInstance);
    loaded->Load(read);
    EXPECT_EQ(loaded->GetName(), "Morning");
    EXPECT_EQ(loaded->GetDescription(), "Weekdays");
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetItem(0)->GetField("Duration").toDouble(), 180.0);
    EXPECT_EQ(ioDB.Refusal("GET", "/hourtemplates/7"), "Invalid ID: 7");

    // Music templates: name and description live in fields; an update of a missing row fails.
    const auto music = CreateObject<TDBMusicTemplate>(ioDB.fInstance);
    // The first POST makes row 1 and the second row 2. After row 1 is renamed to "C music" the
    // list must give 2 before 1, which is the order of the names and not of the IDs.
    music->SetField("Name", "b music");
    request("POST", "/musictemplates/", music->Save(0));
    music->SetField("Name", "A music");
    request("POST", "/musictemplates/", music->Save(0));
    music->SetField("Name", "C music");
    music->SetField("Description", "renamed");
    request("PUT", "/musictemplates/1", music->Save(0));
    EXPECT_EQ(
        StorageForm(request("GET", "/musictemplates/")),
        R"([{"_id":"2","Name":"A music","Description":""},{"_id":"1","Name":"C music","Description":"renamed"}])");
    EXPECT_EQ(ioDB.Refusal("PUT", "/musictemplates/9", music->Save(0)), "Invalid ID: 9");
    // Cuts the stored XML off inside its first tag, so reading the row must raise an error instead
    // of giving an empty template. The row itself stays and is the one deleted below.
    ioDB.Run("UPDATE musictemplates SET xmldata = '<TDBMusicTemplate' WHERE idx = 2");
    EXPECT_NE(ioDB.Refusal("GET", "/musictemplates/2"), "no error");

    // Assignments: one per weekday and hour; a failure rolls the whole replacement back.
    QStringList week;
    // Fills all 7 * 24 = 168 slots. Even hours get template 1 and odd hours template 2, which
    // makes 84 assignments for each.
    for (int day = 1; day <= 7; ++day)
        for (int h = 0; h < 24; ++h)
            week << QString(R"({"Day":%1,"Hour":%2,"Template":"%3"})").arg(day).arg(h).arg(1 + (h % 2));
    request("PUT", "/musictemplateassignments/0", json("[" + week.join(',') + "]"));
    request("PUT", "/musictemplateassignments/0", json(R"([{"Day":1,"Hour":5,"Template":"1"}])"), {}, "2");
    request("PUT", "/hourtemplateassignments/0", json(R"([{"Day":2,"Hour":3,"Template":"1"}])"));
    const QStringList before = TableChecksums(ioDB.fConnection);
    // The bad lists are a slot given twice, a template ID that is no number, and a day of 2^32,
    // which would turn into 0 if it were cut to 32 bits. The first list begins with a valid entry,
    // so the checksums also show that nothing of it was kept.
    for (const char* bad :
         {R"([{"Day":1,"Hour":1,"Template":"1"},{"Day":1,"Hour":1,"Template":"2"}])",
          R"([{"Day":1,"Hour":1,"Template":"x"}])", R"([{"Day":4294967296,"Template":"1"}])"})
        EXPECT_NE(ioDB.Refusal("PUT", "/musictemplateassignments/0", json(bad)), "no error") << bad;
    EXPECT_EQ(TableChecksums(ioDB.fConnection), before);
    EXPECT_EQ(request("GET", "/musictemplateassignments/0", nullptr, {"day=2"})->AsArray()->GetCount(), 24);
    // Hour 3 is odd, hence template 2.
    EXPECT_EQ(StorageForm(request("GET", "/musictemplateassignments/0", nullptr, {"day=2", "hour=3"})),
              R"([{"Day":2,"Hour":3,"Template":"2"}])");
    EXPECT_EQ(StorageForm(request("GET", "/musictemplateassignments/1")), "[]");

    // Deleting a music template takes its assignments at every station, and nothing else.
    request("DELETE", "/musictemplates/2");
    // 168 assignments at station 1 and one at station 2 make 169; without the 84 of template 2, 85
    // are left. The one at station 2 uses template 1 and stays.
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM musictemplate_assignment"),
              QStringList{"85"});
    EXPECT_EQ(
        QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM musictemplate_assignment WHERE template = 2"),
        QStringList{"0"});
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM template_assignment"), QStringList{"1"});
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM musictemplates"), QStringList{"1"});

    // Sub-playlists: the master first, its name translated and its target kept in the
    // configuration.
    EXPECT_EQ(StorageForm(request("GET", "/subplaylists/")),
              R"([{"Name":"Master Playlist","Group":"","TargetDuration":3600}])");
    // The first entry stands for the master, whatever its name: "x" is not stored. The second PUT
    // leaves out "C", which must then be gone, as a PUT replaces the whole list. "B" shows the
    // defaults, an empty group and a target of 0.
    request(
        "PUT", "/subplaylists/",
        json(R"([{"Name":"x"},{"Name":"A","Group":"g","TargetDuration":1800},{"Name":"B"},{"Name":"C"}])"));
    request(
        "PUT", "/subplaylists/",
        json(
            R"([{"Name":"x","TargetDuration":3000},{"Name":"A","Group":"g","TargetDuration":1800},{"Name":"B"}])"));
    EXPECT_EQ(
        StorageForm(request("GET", "/subplaylists/")),
        R"([{"Name":"Master Playlist","Group":"","TargetDuration":3000},)"
        R"({"Name":"A","Group":"g","TargetDuration":1800},{"Name":"B","Group":"","TargetDuration":0}])");
    const QStringList kept = TableChecksums(ioDB.fConnection);
    // A list without the master entry is refused, and so is a valid one from a manager; neither
    // may change a table.
    EXPECT_NE(ioDB.Refusal("PUT", "/subplaylists/", json("[]")), "no error");
    EXPECT_EQ(ioDB.Refusal("PUT", "/subplaylists/", json(R"([{"Name":"x"}])"), TDBUserLevel::ulManager),
              "You must be Administrator to perform this operation");
    EXPECT_EQ(TableChecksums(ioDB.fConnection), kept);
}

TEST(TemplateRoutes, TemplatesAssignmentsAndSubPlaylistsAreKept) {
    // Declared before the database, so it is destroyed after it and the directory outlives the
    // connection to the file in it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TItemBackend db(CreateSQLiteTestDatabase(dir.path()));
    ExpectTemplateRoutes(db);
}

TEST(TemplateRoutesPG, TemplatesAssignmentsAndSubPlaylistsAreKept) {
    ONDALIS_REQUIRE_PG_SERVER();
    TItemBackend db(CreatePGTestDatabase("template_routes"), true);
    ExpectTemplateRoutes(db);
}

} // namespace
