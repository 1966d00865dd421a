/*
 * Writes hours of entries, hour attributes and play log records through the backend's playlist
 * routes, then reads them back as JSON or as loaded playlists. Four check functions share one
 * database per test and run in a fixed order. The first creates storage 3 and the first item and
 * leaves hour 10 of 2 March with a single 20-second entry; the second uses an hour of 3 March and
 * clears it again; the third counts on that hour 10; the last logs plays of item 1. Two tests run
 * the sequence, on SQLite and on PostgreSQL.
 */
#include "DB/Backend/ItemBackendFixtures.h"

#include "Classes/Routines/TimeTexts.h"
#include "Playlist/Model/Playlist.h"

#include <gtest/gtest.h>

namespace {

// Title, database ID, timing and fix time of each entry, in order.
QStringList Entries(const IPlaylistPtr& iPlaylist) {
    QStringList result;
    for (int i = 0; i < iPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr entry = iPlaylist->GetItem(i);
        const TTiming timing = entry->GetTiming();
        // A fix time is shown only for hard and soft timing. Other entries get "-", so a
        // comparison never depends on a fix time that has no meaning for them.
        const bool fixed = timing == TTiming::timHard || timing == TTiming::timSoft;
        // An entry without a database record has an empty second field, as in
        // "Inline||Soft|10:40:00|0". The last field is 1 for a customised entry and 0 otherwise.
        result << QString("%1|%2|%3|%4|%5")
                      .arg(entry->GetTitle(), entry->GetDatabaseID(), TEnum<TTiming>::ToKey(timing),
                           fixed ? TimeToISO(false, entry->GetFixTime()) : QString("-"))
                      .arg(entry->GetCustomized());
    }
    return result;
}

void ExpectHoursRoundTrip(TItemBackend& ioDB) {
    const IInstanceDataPtr instance = ioDB.fInstance;
    // The file item's name points into storage 3, so the storage is created before the item is
    // posted.
    ioDB.Run("INSERT INTO storages (idx, name) VALUES (3, 'Music')");
    const auto file = FullFileItem(instance);
    // Post only returns the new ID. It is set on the item by hand so that the clones below refer
    // to the stored record.
    const QString id = ioDB.Post(file);
    file->SetDatabaseID(id);

    const IPlaylistPtr hour = CreateObject<TPlaylist>(instance);
    // Timing is set on a clone, which leaves the file itself untouched for the two later clones.
    const auto stored = std::dynamic_pointer_cast<IPlaylistItem>(file->Clone());
    stored->SetTiming(TTiming::timHard);
    stored->SetFixTime(EncodeDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)));
    hour->Add(stored);
    // Never posted, so it has no database ID, and its title and duration can come only from the
    // hour itself.
    const auto inlineItem = CreateObject<TDummyPlaylistItem>(instance);
    inlineItem->SetTitle("Inline");
    inlineItem->SetDuration(20);
    inlineItem->SetTiming(TTiming::timSoft);
    inlineItem->SetFixTime(EncodeDateTime(QDate(2026, 3, 2), QTime(10, 40, 0)));
    hour->Add(inlineItem);
    // Refers to the same record as the first entry but is marked customised; the rename below
    // shows the difference.
    const auto customised = std::dynamic_pointer_cast<IPlaylistItem>(file->Clone());
    customised->SetTitle("My own title");
    customised->SetCustomized(true);
    hour->Add(customised);
    hour->Add(file->Clone());

    EXPECT_EQ(StorageForm(ioDB.Request("PUT", "/playlists/2026/3/2/10", hour->Save(0), TDBUserLevel::ulDJ)),
              "null");
    // Positions count from 0, so pos 3 is the fourth entry, the plain clone with normal timing.
    EXPECT_EQ(QueryColumn(ioDB.fConnection,
                          "SELECT COUNT(*) FROM playlist WHERE timing IS NULL AND fixtime IS "
                          "NULL AND pos = 3"),
              QStringList{"1"})
        << "a normal entry stores no timing and no fix time";

    // The stored record has changed meanwhile: a plain entry follows it, a customised one
    // keeps its own fields.
    ioDB.Run("UPDATE items SET title = 'Renamed' WHERE idx = " + id);
    const IPlaylistPtr read = CreateObject<TPlaylist>(instance);
    read->Load(ioDB.Request("GET", "/playlists/2026/3/2/10"));
    // Entries 1 and 4 take the new title from the record. The customised third keeps its own, and
    // the second has no record to follow. The ID is 1 because the file was the first item posted
    // to this database.
    EXPECT_EQ(Entries(read), (QStringList{"Renamed|1|Hard|10:15:30|0", "Inline||Soft|10:40:00|0",
                                          "My own title|1|Normal|-|1", "Renamed|1|Normal|-|0"}));
    // Ends this function when the count is wrong, since the next check reaches for the third
    // entry.
    ASSERT_EQ(read->GetCount(), 4);
    EXPECT_EQ(read->GetItem(2)->AsFile()->GetFilename(), "storage:///3/music/a.mp3");

    // The sub-playlist and the other hours are apart.
    const IPlaylistPtr other = CreateObject<TPlaylist>(instance);
    other->Load(ioDB.Request("GET", "/playlists/2026/3/2/10/1"));
    EXPECT_EQ(other->GetCount(), 0);
    // The PUT above named no sub-playlist, and its four entries are found under 0: leaving the
    // number out means the master playlist.
    EXPECT_EQ(StorageForm(ioDB.Request("GET", "/playlists/2026/3/2/10/0/count")), "4");
    EXPECT_EQ(StorageForm(ioDB.Request("GET", "/playlists/2026/3/2/11/0/count")), "0");

    // Writing it again replaces it; a document that cannot be loaded leaves it.
    const IPlaylistPtr shorter = CreateObject<TPlaylist>(instance);
    // This single 20-second entry is what hour 10 keeps; ExpectOverviewAndRanges later expects
    // exactly that count and duration.
    shorter->Add(inlineItem->Clone());
    ioDB.Request("PUT", "/playlists/2026/3/2/10/0", shorter->Save(0), TDBUserLevel::ulDJ);
    EXPECT_EQ(StorageForm(ioDB.Request("GET", "/playlists/2026/3/2/10/0/count")), "1");
    const QStringList before = TableChecksums(ioDB.fConnection);
    // The class is not registered, so the document fails to load. The checksums show that the old
    // entry was not removed before the failure.
    EXPECT_NE(ioDB.Refusal("PUT", "/playlists/2026/3/2/10",
                           ParsePersistentJSON(R"({"Items":[{"Class":"NoSuchClass"}]})"), TDBUserLevel::ulDJ),
              "no error");
    // The document is valid, so only the path can be the reason: hour 24, 30 February, month 13
    // and year 70000 do not exist.
    for (const char* path : {"/playlists/2026/3/2/24", "/playlists/2026/2/30/1", "/playlists/2026/13/1/0",
                             "/playlists/70000/1/1/0"})
        EXPECT_NE(ioDB.Refusal("PUT", path, shorter->Save(0), TDBUserLevel::ulDJ), "no error") << path;
    EXPECT_EQ(ioDB.Refusal("PUT", "/playlists/2026/3/2/10", shorter->Save(0), TDBUserLevel::ulStudio),
              "You must be DJ to perform this operation");
    EXPECT_EQ(TableChecksums(ioDB.fConnection), before);
    // Reading checks the hour as well: 24 raises an error and is not answered as an empty hour.
    EXPECT_EQ(ioDB.Refusal("GET", "/playlists/2026/3/2/24"), "Invalid argument to time encode");
    EXPECT_EQ(ioDB.Refusal("GET", "/playlists/2026/3/2/0"), "no error") << "hour 0 is the first of the day";
}

// Each plain entry of an hour reads as its stored record does alone, whether the hour's
// other items have attributes, cue markers and cue data or none of them.
void ExpectHourEntriesAreTheirRecords(TItemBackend& ioDB) {
    const IInstanceDataPtr instance = ioDB.fInstance;
    const auto full = FullFileItem(instance, "storage:///3/music/full.mp3");
    // FullFileItem already brings one cue data item; this second one makes the count of 2 expected
    // below.
    full->GetCueData()->Add(CreateObject<TTrackCueDataItem>(instance));
    const auto bare = CreateObject<TFilePlaylistItem>(instance);
    bare->SetFilename("storage:///3/music/bare.mp3");
    bare->SetTitle("Bare");
    const auto tagged = CreateObject<TDummyPlaylistItem>(instance);
    tagged->SetTitle("Tagged");
    // Added with b before A on purpose of the check below: they come back as A=1, b=2, not in the
    // order of adding.
    tagged->GetAttributes()->Add("b=2");
    tagged->GetAttributes()->Add("A=1");
    const IPlaylistPtr hour = CreateObject<TPlaylist>(instance);
    QStringList ids;
    for (const IPlaylistItemPtr& item :
         {IPlaylistItemPtr(bare), IPlaylistItemPtr(full), IPlaylistItemPtr(tagged)}) {
        ids << ioDB.Post(item);
        // Ties each item to its record, so that the clones put into the hour are plain entries of
        // stored items.
        item->SetDatabaseID(ids.last());
    }
    // The bare item stands first and last, around the two that have extra data. Attributes or cues
    // that slipped from one entry to another would show in it.
    for (const int i : {0, 1, 2, 0})
        hour->Add((i == 0   ? IPlaylistItemPtr(bare)
                   : i == 1 ? IPlaylistItemPtr(full)
                            : IPlaylistItemPtr(tagged))
                      ->Clone());
    ioDB.Request("PUT", "/playlists/2026/3/3/8", hour->Save(0), TDBUserLevel::ulDJ);

    const IPlaylistPtr read = CreateObject<TPlaylist>(instance);
    read->Load(ioDB.Request("GET", "/playlists/2026/3/3/8"));
    ASSERT_EQ(read->GetCount(), 4);
    // Pairs of a position in the hour and an index into ids; the fourth entry is the bare item
    // again, hence {3, 0}.
    for (const auto& [entry, id] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}})
        EXPECT_EQ(StorageForm(read->GetItem(entry)->Save(0)),
                  StorageForm(ioDB.Request("GET", "/items/" + ids[id])))
            << "entry " << entry;
    EXPECT_EQ(Lines(read->GetItem(2)->GetAttributes()), (QStringList{"A=1", "b=2"}));
    EXPECT_EQ(read->GetItem(1)->GetCueData()->GetCount(), 2);
    // 180 is the start-next position set by FullFileItem, so cue markers have made the trip
    // through the hour as well.
    EXPECT_EQ(read->GetItem(1)->GetCuePosition(TCuePositionType::ptStartNext), 180);
    EXPECT_EQ(read->GetItem(0)->GetCueData()->GetCount(), 0);
    // Takes the whole of 3 March out again; the three posted items stay in the database.
    ioDB.Request("DELETE", "/playlists/", nullptr, TDBUserLevel::ulDJ,
                 Parameters({"from=2026-03-03T00:00:00", "to=2026-03-04T00:00:00"}));
}

void ExpectOverviewAndRanges(TItemBackend& ioDB) {
    const auto request = [&](const char* iMethod, const QString& iPath, const QStringList& iParameters,
                             const IPersistentStoragePtr& iDocument = nullptr) {
        return StorageForm(
            ioDB.Request(iMethod, iPath, iDocument, TDBUserLevel::ulDJ, Parameters(iParameters)));
    };
    // One full day, from midnight to midnight; the end itself is outside the range.
    const QStringList range = {"from=2026-03-02T00:00:00", "to=2026-03-03T00:00:00"};
    // Hour 10 holds one entry of 20 s (from the test before); hour 12 only attributes.
    request("PUT", "/playlists/2026/3/2/12/0/attributes", {},
            ParsePersistentJSON(R"({"Show":"Noon","Topic":"2"})"));
    request("PUT", "/playlists/2026/3/2/10/0/attributes", {}, ParsePersistentJSON(R"({"Show":"Morning"})"));
    EXPECT_EQ(request("GET", "/playlists/2026/3/2/12/0/attributes", {}), R"({"Show":"Noon","Topic":"2"})");
    // Attribute values have to be texts; the number 1 is refused, and the overview below still
    // shows the earlier attributes of hour 12.
    EXPECT_EQ(ioDB.Refusal("PUT", "/playlists/2026/3/2/12/0/attributes", ParsePersistentJSON(R"({"n":1})"),
                           TDBUserLevel::ulDJ),
              "Invalid upload document type");
    // An hour is listed when it has entries or attributes: hour 12 appears with 0 entries and 0
    // seconds, and hours with neither are left out.
    EXPECT_EQ(
        request("GET", "/playlists/", range),
        R"([{"Time":"2026-03-02T10:00:00","ItemCount":1,"Duration":20,"Attributes":{"Show":"Morning"}},)"
        R"({"Time":"2026-03-02T12:00:00","ItemCount":0,"Duration":0,"Attributes":{"Show":"Noon","Topic":"2"}}])");
    // Hour 12 begins exactly at the end of this range and hour 10 before its start, so nothing is
    // left.
    EXPECT_EQ(request("GET", "/playlists/", {"from=2026-03-02T11:00:00", "to=2026-03-02T12:00:00"}), "[]")
        << "the end of the range is not in it";

    // A sub-playlist's range keeps the hours' attributes; the master's removes them.
    request("DELETE", "/playlists/", range + QStringList{"subplaylist=1"});
    EXPECT_EQ(request("GET", "/playlists/2026/3/2/10/0/count", {}), "1");
    EXPECT_EQ(request("GET", "/playlists/2026/3/2/12/0/attributes", {}), R"({"Show":"Noon","Topic":"2"})");
    request("DELETE", "/playlists/", range);
    EXPECT_EQ(request("GET", "/playlists/", range), "[]");
}

void ExpectPlayLog(TItemBackend& ioDB) {
    // Sends at Studio level, which is too low for writing an hour but enough for the log. A
    // backend error becomes the returned text, so success and refusal are compared in the same
    // way.
    const auto post = [&](const char* iPath, const QString& iJSON, const QString& iStation = "1") {
        try {
            ioDB.fBackend->ProcessRequest("POST", iPath, iStation, TDBUserLevel::ulStudio, nullptr,
                                          ParsePersistentJSON(iJSON), nullptr, nullptr);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString("no error");
    };
    EXPECT_EQ(
        post("/playlistlog/start",
             R"({"Time":"2026-03-02T10:00:05","Station":"1","Studio":"A","Item":"1","PlaybackID":"p1"})"),
        "no error");
    // Logged second but an hour earlier than p1, so the answer below can only be right if it is
    // sorted by time. Without a Station the record belongs to the station of the request.
    EXPECT_EQ(post("/playlistlog/start",
                   R"({"Time":"2026-03-02T09:00:00","Studio":"B","Item":"1","PlaybackID":"p0"})"),
              "no error");
    // The stop finds its start by PlaybackID: p1 gets the duration 187.5, while p0 is never
    // stopped and is listed without one.
    EXPECT_EQ(post("/playlistlog/stop", R"({"Duration":187.5,"Item":"1","PlaybackID":"p1"})"), "no error");
    // A stop without a matching start is accepted and adds nothing; the log below still has two
    // records.
    EXPECT_EQ(post("/playlistlog/stop", R"({"Duration":3,"Item":"1","PlaybackID":"never"})"), "no error");
    // A studio of one station cannot write into another's log.
    EXPECT_EQ(post("/playlistlog/start", R"({"Time":"2026-03-02T10:00:00","Station":"2","Item":"1"})"),
              "Invalid station");
    EXPECT_NE(post("/playlistlog/start", R"({"Time":"2026-03-02T10:00:00","Item":"x"})"), "no error");
    EXPECT_EQ(StorageForm(ioDB.Request("GET", "/playlistlog/", nullptr, TDBUserLevel::ulReadOnly,
                                       Parameters({"item=1"}))),
              R"([{"Time":"2026-03-02T09:00:00","Studio":"B","PlaybackID":"p0"},)"
              R"({"Time":"2026-03-02T10:00:05","Studio":"A","PlaybackID":"p1","Duration":187.5}])");
    // Without an item the log is refused as a whole instead of being returned in full.
    EXPECT_EQ(ioDB.Refusal("GET", "/playlistlog/"), "Invalid filter");
}

TEST(HourPlaylistRoutes, HoursRoundTripAndTheOverviewAndPlayLogAnswer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TItemBackend db(CreateSQLiteTestDatabase(dir.path()));
    // The order counts: this call expects its item to get ID 1, and the overview check relies on
    // the hour 10 it leaves behind.
    ExpectHoursRoundTrip(db);
    ExpectHourEntriesAreTheirRecords(db);
    ExpectOverviewAndRanges(db);
    ExpectPlayLog(db);
}

TEST(HourPlaylistRoutesPG, HoursRoundTripAndTheOverviewAndPlayLogAnswer) {
    ONDALIS_REQUIRE_PG_SERVER();
    // The name is this test's own on the shared server, and true selects the PostgreSQL backend to
    // match the connection.
    TItemBackend db(CreatePGTestDatabase("hour_playlists"), true);
    ExpectHoursRoundTrip(db);
    ExpectHourEntriesAreTheirRecords(db);
    ExpectOverviewAndRanges(db);
    ExpectPlayLog(db);
}

} // namespace
