/*
 * Sends list, search and name requests to the backend over a small data set and compares the
 * answers with written-out results. AddListItems fills the database once, then the Expect helpers
 * work on the same rows through one TItemBackend. Their order matters: ExpectFilters and
 * ExpectEntriesAndNames count on the four starting items, while ExpectPieces adds 1100 more and so
 * comes after them. SQLite and PostgreSQL go through the same steps, and the PostgreSQL test then
 * adds checks of letter case and of the ID tables that lists leave on the connection.
 */
#include "DB/Backend/ItemBackendFixtures.h"

#include "Classes/Routines/TimeTexts.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace {

// Four items that differ in exactly what the filters look at: an empty and a NULL artist,
// a NULL type, folders, attributes and campaigns around the midnight the clock stands at.
void AddListItems(TItemBackend& ioDB) {
    // A fixed clock keeps the campaign and last-use results the same on every run. The campaign
    // limits and playlist slots below are all chosen around this instant.
    ioDB.fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 3, 2)); });
    ioDB.Run("INSERT INTO storages (idx, name) VALUES (3, 'Music')");
    ioDB.Run("INSERT INTO items (idx, title, artist, type, duration, xmltype, storage, filename, externalid, "
             "color) VALUES (1, 'T1', '', 'Music', 210, 'File', 3, 'a.mp3', 'EX1', '#102030')");
    // The durations sit close around 3:30, which is 210 seconds: 210 and 210.99 fall within that
    // second, 211 is just past it and 209.99 just before it.
    ioDB.Run("INSERT INTO items (idx, title, artist, type, duration, xmltype) VALUES "
             "(2, 'T2', NULL, NULL, 210.99, 'Dummy')");
    ioDB.Run("INSERT INTO items (idx, title, artist, type, duration, xmltype) VALUES "
             "(3, 'T3', 'Band', 'Jingle', 211, 'Dummy')");
    // The title starts with 'A' so that a search for 'T' misses this item, and so that it sorts
    // ahead of 'T3', which has the same artist.
    ioDB.Run("INSERT INTO items (idx, title, artist, type, duration, xmltype, storage, filename) VALUES "
             "(4, 'A4', 'Band', NULL, 209.99, 'File', 3, 'b.mp3')");
    ioDB.Run("INSERT INTO folders (idx, name) VALUES (1, 'F')");
    ioDB.Run("INSERT INTO item_folders (item, folder) VALUES (1, 1)");
    ioDB.Run("INSERT INTO item_folders (item, folder) VALUES (3, 1)");
    // Year goes in before Genre although answers are expected to give Genre first, so an answer in
    // order of insertion would be noticed.
    ioDB.Run("INSERT INTO item_attributes (item, name, value) VALUES (1, 'Year', '1999')");
    ioDB.Run("INSERT INTO item_attributes (item, name, value) VALUES (1, 'Genre', 'Pop')");
    ioDB.Run("INSERT INTO item_attributes (item, name, value) VALUES (3, 'Genre', 'Rock')");
    // 'Rockabilly' begins with 'Rock', which separates the exact value filter from the prefix
    // filter: value=Rock must miss this item and prefix=Rock must find it.
    ioDB.Run("INSERT INTO item_attributes (item, name, value) VALUES (4, 'Genre', 'Rockabilly')");
    ioDB.Run("INSERT INTO item_cuemarkers (item, type, value) VALUES (1, 'CueIn', 0.5)");
    // Ends at the midnight: no longer current. Begins at it: current. Open: current.
    // Begins a second later: not yet.
    ioDB.Run(
        "INSERT INTO item_campaigns (item, campaign, not_after) VALUES (1, 1, '2026-03-02 00:00:00.000')");
    ioDB.Run(
        "INSERT INTO item_campaigns (item, campaign, not_before) VALUES (3, 1, '2026-03-02 00:00:00.000')");
    ioDB.Run("INSERT INTO item_campaigns (item, campaign) VALUES (4, 1)");
    ioDB.Run(
        "INSERT INTO item_campaigns (item, campaign, not_before) VALUES (2, 1, '2026-03-02 00:00:01.000')");
    // Two slots before the clock and one after it. The last use must be the later of the first
    // two, 23:00, and the next use 05:00.
    ioDB.Run("INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES "
             "(1, 0, '2026-03-01 22:00:00.000', 0, 1)");
    ioDB.Run("INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES "
             "(1, 0, '2026-03-01 23:00:00.000', 0, 1)");
    ioDB.Run("INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES "
             "(1, 0, '2026-03-02 05:00:00.000', 0, 1)");
}

// Keeps the order of the answer, for checks of sorting. An entry without an ID shows up as "?"
// instead of being dropped.
QStringList IDsOf(const IPersistentStoragePtr& iList) {
    QStringList ids;
    const IPersistentArrayPtr list = iList->AsArray();
    for (int i = 0; i < list->GetCount(); ++i)
        ids << list->GetItem(i)->AsObject()->FindString("_id", "?");
    return ids;
}

// Sorts as text, so expected lists have to be written in text order. For the one-digit IDs used
// with it here that is the numeric order too.
QStringList SortedIDs(const IPersistentStoragePtr& iList) {
    QStringList ids = IDsOf(iList);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Asks with the lowest rights on purpose: the list routes have to answer a read-only login.
IPersistentStoragePtr Get(TItemBackend& ioDB, const QString& iPath, const QStringList& iParameters) {
    return ioDB.Request("GET", iPath, nullptr, TDBUserLevel::ulReadOnly, Parameters(iParameters));
}

void ExpectFilters(TItemBackend& ioDB) {
    struct TCase {
        QString Path;
        QStringList Parameters;
        QStringList IDs;
    };
    // Each case names the path, its parameters and the IDs expected. An empty artist finds the
    // empty text of item 1 but not the NULL of item 2, while a type that is unknown finds the
    // items whose type is NULL. A plain duration covers its whole second, so 3:30 finds 210 and
    // 210.99, but '>' compares with exactly 210 and therefore still finds 210.99.
    const std::vector<TCase> cases = {
        {"/items/", {}, {"1", "2", "3", "4"}},
        {"/items/", {"folder=unsorted"}, {"2", "4"}},
        {"/items/", {"folder=1"}, {"1", "3"}},
        {"/items/", {"artist="}, {"1"}},
        {"/items/", {"artist=Band"}, {"3", "4"}},
        {"/items/", {"attribute=Genre"}, {"1", "3", "4"}},
        {"/items/", {"attribute=Genre", "value=Rock"}, {"3"}},
        {"/items/", {"attribute=Genre", "prefix=Rock"}, {"3", "4"}},
        {"/items/", {"storage=3"}, {"1", "4"}},
        {"/items/", {"type=Music"}, {"1"}},
        {"/items/", {"type=Unknown"}, {"2", "4"}},
        {"/items/", {"type=NoSuchType"}, {"2", "4"}},
        {"/items/", {"class=File"}, {"1", "4"}},
        {"/items/", {"withcampaign=all"}, {"1", "2", "3", "4"}},
        {"/items/", {"withcampaign=current"}, {"3", "4"}},
        // The first filter in the order of testing wins.
        {"/items/", {"type=Music", "folder=unsorted"}, {"2", "4"}},
        // A path's ID restricts the filtered list.
        {"/items/3", {"folder=1"}, {"3"}},
        {"/items/2", {"folder=1"}, {}},
        {"/search", {"term=3:30", "fields=Duration"}, {"1", "2"}},
        {"/search", {"term=>=3:30", "fields=Duration"}, {"1", "2", "3"}},
        {"/search", {"term=<3:30", "fields=Duration"}, {"4"}},
        {"/search", {"term=> 3:30", "fields=Duration"}, {"2", "3"}},
        {"/search", {"term=soon", "fields=Duration"}, {}},
        {"/search", {"term=band", "fields=Artist"}, {"3", "4"}},
        {"/search", {"term=band", "fields=-"}, {}},
        {"/search/3", {"term=band", "fields=Artist"}, {"3"}},
        {"/search", {"term=ock", "fields=AllAttributes"}, {"3", "4"}},
        {"/search", {"term=ex", "fields=ExternalID,Title"}, {"1"}},
        {"/search", {"term=T"}, {"1", "2", "3"}},
        {"/search", {"term=1"}, {"1"}},
        // Wildcards and quotes in the term are only data.
        {"/search", {"term=' OR 1=1 --", "fields=Artist,Title"}, {}},
    };
    for (const TCase& c : cases) {
        // Names the request in the failure message, since the comparison below is one line shared
        // by the whole table.
        SCOPED_TRACE((c.Path + " " + c.Parameters.join('&')).toStdString());
        EXPECT_EQ(SortedIDs(Get(ioDB, c.Path, c.Parameters)), c.IDs);
    }
    // The table above ignores order, so sorting is checked here. Both items have the artist
    // 'Band', which leaves the title to decide: 'A4' comes before 'T3'.
    EXPECT_EQ(IDsOf(Get(ioDB, "/items/", {"artist=Band"})), (QStringList{"4", "3"}))
        << "by artist, then title";
    // A folder that is neither a number nor 'unsorted' is refused, not answered with an empty
    // list.
    EXPECT_EQ(ioDB.Refusal("GET", "/items/", nullptr, TDBUserLevel::ulReadOnly, Parameters({"folder=x"})),
              "'x' is not a valid integer value");
}

// Has to run before ExpectPieces, whose additional Genre values and items would change the value
// list and the item count checked here.
void ExpectEntriesAndNames(TItemBackend& ioDB) {
    // One entry whole, members in their order; one without attributes or markers.
    const IPersistentStoragePtr list = Get(ioDB, "/items/1", {"folder=1"});
    EXPECT_EQ(
        StorageForm(list),
        R"([{"_id":"1","ExternalID":"EX1","Title":"T1","Artist":"","Type":"Music","Duration":210,"Color":"#102030",)"
        R"("Storage":"3","Filename":"a.mp3","Class":"File","LastUse":"2026-03-01T23:00:00",)"
        R"("NextUse":"2026-03-02T05:00:00","Attributes":{"Genre":"Pop","Year":"1999"},"Markers":{"CueIn":0.5}}])");
    // The type parameter turns this into a list request, so the answer is an array even for one
    // ID. Without parameters the same path gives the record itself.
    const IPersistentObjectPtr plain =
        Get(ioDB, "/items/2", {"type=Unknown"})->AsArray()->GetItem(0)->AsObject();
    // The default "?" tells a missing member from an empty one: a NULL type and a last use that
    // never was are present as empty texts, whereas attributes and markers are left out
    // altogether.
    EXPECT_EQ(plain->FindString("Type", "?"), "");
    EXPECT_EQ(plain->FindString("LastUse", "?"), "");
    EXPECT_FALSE(plain->FindValue("Attributes"));
    EXPECT_FALSE(plain->FindValue("Markers"));

    // Genre is stored for three items and still listed once.
    EXPECT_EQ(StorageForm(Get(ioDB, "/attributes/", {})), R"(["Genre","Year"])");
    EXPECT_EQ(StorageForm(Get(ioDB, "/attributevalues/", {"attribute=Genre"})),
              R"(["Pop","Rock","Rockabilly"])");
    EXPECT_EQ(StorageForm(Get(ioDB, "/attributevalues/", {"attribute=Genre", "prefix=Ro"})),
              R"(["Rock","Rockabilly"])");
    EXPECT_EQ(StorageForm(Get(ioDB, "/items/1/attributes", {})), R"({"Genre":"Pop","Year":"1999"})");
    // With the reference at 23:30 the slot at 23:00 is the latest one before it. The slot at 05:00
    // lies after the reference and must not count.
    EXPECT_EQ(StorageForm(Get(ioDB, "/titles/", {"get=lastuse", "reference=2026-03-01T23:30:00"})),
              R"([{"Name":"T1","LastUse":"2026-03-01T23:00:00"}])");
    EXPECT_EQ(StorageForm(Get(ioDB, "/artists/", {"get=lastuse"})), "[]") << "no reference, no last use";
    EXPECT_EQ(ioDB.Refusal("GET", "/titles/", nullptr, TDBUserLevel::ulReadOnly, Parameters({})),
              "Invalid parameters");
    // The requests above are reads, so the table must still hold the four items it began with.
    EXPECT_EQ(QueryColumn(ioDB.fConnection, "SELECT COUNT(*) FROM items"), QStringList{"4"});
}

// The list in pieces as the caller gets it: the pieces, and the answer left over.
struct TPieces {
    std::vector<IPersistentArrayPtr> Pieces;
    IPersistentStoragePtr Answer;
    // Puts the pieces together in the order they arrived, so that the result can be compared with
    // an answer given in one go.
    IPersistentArrayPtr Whole() const {
        auto whole = std::make_shared<TPersistentArray>();
        for (const IPersistentArrayPtr& piece : Pieces)
            for (int i = 0; i < piece->GetCount(); ++i)
                whole->Add(piece->GetItem(i));
        return whole;
    }
    QString Joined() const { return StorageForm(Whole()); }
};

// Takes pieces until iTaken of them have arrived. With 1 the callback stores the first piece,
// finds 1 < 1 false and asks for no more. With 1000 it goes on to the end of the lists used here.
TPieces GetInPieces(TItemBackend& ioDB, const QString& iPath, const QStringList& iParameters, int iTaken) {
    TPieces result;
    // For a list the pieces carry the entries and this answer stays an empty array. A request that
    // yields no list leaves its whole result here.
    result.Answer = ioDB.fBackend->ProcessRequestInChunks(
        iPath, "1", TDBUserLevel::ulReadOnly, nullptr, Parameters(iParameters),
        [&](const IPersistentArrayPtr& iPiece) {
            result.Pieces.push_back(iPiece);
            return static_cast<int>(result.Pieces.size()) < iTaken;
        },
        nullptr);
    return result;
}

// A list handed over in pieces joins up to the whole answer, and stops where the caller
// says so; more items than fit one piece, some with attributes and markers, and enough for
// the first piece of a search to be read along the list's order.
void ExpectPieces(TItemBackend& ioDB) {
    // One transaction around the inserts spares a commit for every row.
    ioDB.fConnection->BeginTransaction();
    // IDs run from 10 to 1109, clear of the four starting items and of the IDs 5 to 8 added later.
    // Titles fall while IDs rise, from 'Many 1990' to 'Many 891', so the order of insertion cannot
    // pass for the order of titles.
    for (int i = 10; i < 1110; ++i) {
        ioDB.Run(QString("INSERT INTO items (idx, title, artist, xmltype) VALUES (%1, 'Many %2', 'Crowd %3', "
                         "'Dummy')")
                     .arg(i)
                     .arg(2000 - i)
                     .arg(i % 7));
        // QString::arg replaces every %1 at once, so item 12 gets the value 'G12'. Being divisible
        // by 4 as well, it also gets a marker.
        if (i % 3 == 0)
            ioDB.Run(QString("INSERT INTO item_attributes (item, name, value) VALUES (%1, 'Genre', 'G%1')")
                         .arg(i));
        if (i % 4 == 0)
            ioDB.Run(
                QString("INSERT INTO item_cuemarkers (item, type, value) VALUES (%1, 'CueIn', %1)").arg(i));
    }
    ioDB.fConnection->CommitTransaction();
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"/search", {"term=Many", "fields=Title"}},
        {"/search", {"term=1"}}, // title, ID and attribute: many items match more than one way
        {"/search", {"term=T"}},
        {"/search", {"term=nothing at all"}},
        {"/items/", {}},
        {"/items/", {"folder=1"}},
        {"/items/3", {"artist=Band"}},
    };
    for (const auto& [path, parameters] : cases) {
        SCOPED_TRACE((path + " " + parameters.join('&')).toStdString());
        const TPieces pieces = GetInPieces(ioDB, path, parameters, 1000);
        // The list given in one go serves as the reference, so order and content must both agree,
        // also where nothing matches.
        EXPECT_EQ(pieces.Joined(), StorageForm(Get(ioDB, path, parameters)));
        EXPECT_EQ(StorageForm(pieces.Answer), "[]");
        const QStringList ids = IDsOf(pieces.Whole());
        // Item 12 matches the term '1' by its title 'Many 1988', its ID and its attribute 'G12'.
        // Collecting the matches without removing repeats would make the set smaller than the
        // list.
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << "each item once";
    }
    // Makes sure that the term really gives a long list: IDs 10 to 1000 alone have titles from
    // 'Many 1990' to 'Many 1000', which is 991 matches.
    EXPECT_GT(IDsOf(Get(ioDB, "/search", {"term=1"})).size(), 1000);
    const TPieces all = GetInPieces(ioDB, "/search", {"term=Many", "fields=Title"}, 1000);
    // With a single piece the stop tested next would prove nothing, so the test ends here in that
    // case.
    ASSERT_GT(all.Pieces.size(), 1U);
    const TPieces first = GetInPieces(ioDB, "/search", {"term=Many", "fields=Title"}, 1);
    ASSERT_EQ(first.Pieces.size(), 1U) << "no piece after the caller said stop";
    EXPECT_EQ(StorageForm(first.Pieces[0]), StorageForm(all.Pieces[0]));

    // Interrupted while its caller takes the first piece, the search fails at the statement
    // after it; interrupted before it ran, at its first. The next request answers in full.
    const auto interrupt = std::make_shared<TDBRequestInterrupt>();
    // Lives outside the lambda and counts over both searches, which shows whether the second one
    // handed out a piece.
    int taken = 0;
    const auto search = [&] {
        ioDB.fBackend->ProcessRequestInChunks(
            "/search", "1", TDBUserLevel::ulReadOnly, nullptr, Parameters({"term=Many", "fields=Title"}),
            [&](const IPersistentArrayPtr&) {
                ++taken;
                interrupt->Interrupt();
                // Asks for more, so that the search ends because of the interrupt and not because
                // the caller had enough.
                return true;
            },
            interrupt);
    };
    EXPECT_THROW(search(), ESQLInterrupted);
    EXPECT_EQ(taken, 1);
    // The interrupt object stays set after the first search. The second one therefore fails before
    // its first piece, and the count remains at 1.
    EXPECT_THROW(search(), ESQLInterrupted);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(GetInPieces(ioDB, "/search", {"term=Many", "fields=Title"}, 1000).Joined(), all.Joined());
    EXPECT_EQ(StorageForm(GetInPieces(ioDB, "/config/", {}, 1000).Answer),
              StorageForm(Get(ioDB, "/config/", {})))
        << "an answer that is no list comes whole";
}

TEST(ItemListRoutes, FiltersAndSearchesFindExactlyTheirItems) {
    // Declared before the backend and so destroyed after it: the database is closed by the time
    // its folder is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TItemBackend db(CreateSQLiteTestDatabase(dir.path()));
    AddListItems(db);
    ExpectFilters(db);
    ExpectEntriesAndNames(db);
    ExpectPieces(db);
}

// Repeats the SQLite steps on a PostgreSQL server and goes on with what depends on its collation
// and its temporary tables.
TEST(ItemListRoutesPG, FiltersAndSearchesFindExactlyTheirItems) {
    ONDALIS_REQUIRE_PG_SERVER();
    TItemBackend db(CreatePGTestDatabase("item_lists"), true);
    AddListItems(db);
    ExpectFilters(db);
    ExpectEntriesAndNames(db);
    ExpectPieces(db);
    // The case of a text does not hide it from the server's search.
    db.Run("INSERT INTO items (idx, title, artist, xmltype) VALUES (5, 'T5', 'BAND', 'Dummy')");
    EXPECT_EQ(SortedIDs(Get(db, "/search", {"term=band", "fields=Artist"})), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(SortedIDs(Get(db, "/search", {"term=ROCK", "fields=AllAttributes"})), (QStringList{"3", "4"}));
    // Beyond ASCII the search folds letter case exactly as the server's ILIKE does in the
    // database's collation, wildcards of the term included: no more, no less.
    db.Run("INSERT INTO items (idx, title, artist, xmltype) VALUES (6, 'T6', 'ÄRZTE', 'Dummy')");
    db.Run("INSERT INTO items (idx, title, artist, xmltype) VALUES (7, 'T7', 'Straße', 'Dummy')");
    db.Run("INSERT INTO items (idx, title, artist, xmltype) VALUES (8, 'T8', 'ärzte', 'Dummy')");
    // Whether 'ß' and 'SS' count as equal is left to the server's collation. The expected IDs are
    // therefore asked of the server and not written down.
    for (const QString term : {"ärzte", "ÄRZTE", "STRASSE", "STRAßE", "_rz%E"}) {
        // Runs on the backend's own connection, so both sides see the same database and collation.
        // The 1100 'Crowd' artists match none of the terms, which leaves one-digit IDs whose
        // numeric order is also the text order of SortedIDs.
        const ISQLPreparedStatementPtr server = db.fConnection->PrepareStatement(
            "SELECT idx FROM items WHERE artist ILIKE :pattern ORDER BY idx");
        server->SetStringByName("pattern", "%" + term + "%");
        QStringList expected;
        for (const ISQLResultSetPtr rows = server->ExecuteQueryPrepared(); rows->Next();)
            expected << rows->GetString(1);
        EXPECT_EQ(SortedIDs(Get(db, "/search", {"term=" + term, "fields=Artist"})), expected)
            << term.toStdString();
    }
    // The lists' ID tables stay with the connection for the next list, empty, and no more of
    // them than one list uses at a time.
    const auto idTables = [&] {
        // Finds the tables by the form of their name, 'temp' and sixteen hexadecimal digits. The
        // sorting makes two calls comparable.
        return QueryColumn(
            db.fConnection,
            "SELECT tablename FROM pg_tables WHERE tablename ~ '^temp[0-9a-f]{16}$' ORDER BY 1");
    };
    const QStringList kept = idTables();
    EXPECT_LE(kept.size(), 2);
    GetInPieces(db, "/search", {"term=Many"}, 1000);
    Get(db, "/search", {"term=T"});
    // The same names after two more lists mean that the tables were used again, neither dropped
    // nor joined by new ones.
    EXPECT_EQ(idTables(), kept);
    for (const QString& table : kept)
        EXPECT_EQ(QueryColumn(db.fConnection, "SELECT COUNT(*) FROM " + table), QStringList{"0"});
}

} // namespace
