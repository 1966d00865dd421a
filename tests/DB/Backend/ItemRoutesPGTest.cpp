/*
 * Tests the item routes on a PostgreSQL server, where several sessions can work on one database at
 * the same time. Posting, looking up and deleting go through a single TItemBackend. The two larger
 * tests bring in competition: two backends on threads of their own rewrite the same item while a
 * third connection reads it, and a child process is killed in the middle of a bulk deletion. In
 * both the database must hold one complete state, never a part of a change.
 */
#include "DB/Backend/HostileRequests.h"
#include "DB/Backend/ItemBackendFixtures.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include "TargetPaths.h"

namespace {

TEST(ItemRoutesPG, ItemsRoundTripAndFilesAreFoundWhateverTheirCase) {
    ONDALIS_REQUIRE_PG_SERVER();
    TItemBackend db(CreatePGTestDatabase("items_routes"), true);
    db.Run("INSERT INTO storages (idx, name) VALUES (3, 'Music')");
    // The two names are chosen against each other: read as a LIKE pattern, 'a_b.mp3' would also
    // match 'axb.mp3'. They differ in letter case from the lookups below as well.
    const auto file = FullFileItem(db.fInstance, "storage:///3/Music/A_B.mp3");
    const QString id = db.Post(file);
    // The stored item knows its ID while the posted object does not yet. Without this line the two
    // texts could not be equal.
    file->SetDatabaseID(id);
    EXPECT_EQ(StorageForm(db.Request("GET", "/items/" + id)), StorageForm(file->Save(0)));
    const QString other = db.Post(FullFileItem(db.fInstance, "storage:///3/music/axb.mp3"));

    const auto lookup = [&](const char* iFilename) {
        const IPersistentStoragePtr found =
            db.Request("GET", "/reverselookup", nullptr, TDBUserLevel::ulReadOnly,
                       StringsOf({"storage=3", qPrintable(QString("filename=") + iFilename)}));
        return found->GetType() == TPersistentType::ptNull ? QString("null")
                                                           : found->AsObject()->FindString("DatabaseID", "");
    };
    EXPECT_EQ(lookup("music/a_b.MP3"), id);
    EXPECT_EQ(lookup("music/a_b.mp3"), id);
    EXPECT_EQ(lookup("music/axb.mp3"), other);
    // The percent sign has to be taken literally. As a wildcard it would find both files.
    EXPECT_EQ(lookup("music/a%"), "null");

    // The deletion list holds one valid ID and one bad element. Equal checksums afterwards show
    // that the valid one was not deleted on the way to the failure.
    const QStringList before = TableChecksums(db.fConnection);
    EXPECT_NE(db.Refusal("POST", "/delete/items/", ParsePersistentJSON(QString(R"(["%1","x"])").arg(id))),
              "no error");
    EXPECT_EQ(TableChecksums(db.fConnection), before);
    EXPECT_EQ(
        StorageForm(db.Request("POST", "/delete/items/", ParsePersistentJSON(QString(R"(["%1"])").arg(id)))),
        R"(["storage:///3/Music/A_B.mp3"])");
    EXPECT_EQ(QueryColumn(db.fConnection, "SELECT COUNT(*) FROM items"), QStringList{"1"});
    // The ID table a deletion works with must be gone afterwards, also after the deletion that
    // failed.
    EXPECT_EQ(
        QueryColumn(db.fConnection, "SELECT COUNT(*) FROM pg_tables WHERE tablename ~ '^temp[0-9a-f]{16}$'"),
        QStringList{"0"});
}

TEST(ItemRoutesPG, HostileInputFailsEveryRouteAndChangesNothing) {
    ONDALIS_REQUIRE_PG_SERVER();
    TItemBackend db(CreatePGTestDatabase("items_hostile"), true);
    db.Run("INSERT INTO storages (idx, name) VALUES (3, 'Music')");
    ExpectHostileRequestsChangeNothing(db);
}

// The row and the side tables of one item, read in one snapshot: every part must name the
// same writer.
QStringList WritersOfItem(const ISQLConnectionPtr& iConnection, const QString& iID) {
    // The transaction is what makes the five reads one look, provided that the connection is set
    // to serializable as the reader below is. Otherwise a writer could commit between two of the
    // queries and a mixture would be reported that was never stored.
    iConnection->BeginTransaction();
    QStringList writers = QueryColumn(iConnection, "SELECT title FROM items WHERE idx = " + iID) +
                          QueryColumn(iConnection, "SELECT artist FROM items WHERE idx = " + iID) +
                          QueryColumn(iConnection, "SELECT comment FROM items WHERE idx = " + iID) +
                          QueryColumn(iConnection, "SELECT value FROM item_attributes WHERE item = " + iID) +
                          QueryColumn(iConnection, "SELECT filename FROM item_icons WHERE item = " + iID);
    iConnection->CommitTransaction();
    // Cuts each value to its writer: 'A17' and 'A.png' both become 'A'. An item in one piece
    // leaves a single letter, a mixture two, and a missing item none.
    for (QString& writer : writers)
        writer = writer.left(1);
    writers.removeDuplicates();
    return writers;
}

TEST(ItemRoutesPG, TwoInstancesEditingOneItemNeverLeaveAMixture) {
    ONDALIS_REQUIRE_PG_SERVER();
    const ISQLConnectionPtr setup = CreatePGTestDatabase("items_conflict");
    const QString connectionString = TPGTestServer::Shared().ConnectionString("items_conflict");
    setup->PrepareStatement("INSERT INTO storages (idx, name) VALUES (3, 'Music')")->ExecuteUpdatePrepared();
    // Each backend has a connection of its own, so the two writers meet in the server and not in
    // this process.
    std::vector<std::unique_ptr<TItemBackend>> instances;
    instances.reserve(2);
    for (int i = 0; i < 2; ++i)
        instances.push_back(std::make_unique<TItemBackend>(CreateSQLConnection(connectionString), true));
    // Every part of the item names its writer by the first letter.
    const auto itemOf = [](const IInstanceDataPtr& iInstance, const QString& iLetter, int iRound) {
        auto item = FullFileItem(iInstance);
        item->SetTitle(iLetter + QString::number(iRound));
        item->SetArtist(iLetter);
        item->SetComment(iLetter);
        item->GetAttributes()->Clear();
        for (const char* name : {"One", "Two", "Three"})
            item->GetAttributes()->Add(QString(name) + "=" + iLetter + QString::number(iRound));
        item->SetIconFilename(iLetter + ".png");
        return item;
    };
    // The first state is written by 'I', a letter neither thread uses, so the final check for 'A'
    // or 'B' also proves that it was replaced.
    const QString id = instances[0]->Post(itemOf(instances[0]->fInstance, "I", 0));

    constexpr int cRounds = 40;
    std::atomic<int> running = 2;
    // Each thread touches its own element of these vectors, and the main thread reads them after
    // the join, so they need no lock. The counter of running threads is shared and therefore
    // atomic.
    std::vector<int> written(2, 0);
    std::vector<QStringList> unexpected(2);
    std::vector<std::thread> writers;
    writers.reserve(2);
    // The number is captured by value because the loop variable changes, and ends, while the
    // threads are still running.
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([&, w] {
            TItemBackend& db = *instances[std::size_t(w)];
            const QString letter = w == 0 ? "A" : "B";
            for (int round = 0; round < cRounds; ++round) {
                const QString failure =
                    db.Refusal("PUT", "/items/" + id, itemOf(db.fInstance, letter, round)->Save(0));
                // A serialization failure or a deadlock is a permitted outcome for the loser of a
                // round, which is not tried again. Other refusals are kept and reported after the
                // join.
                if (failure == "no error")
                    ++written[std::size_t(w)];
                else if (!failure.contains("could not serialize") && !failure.contains("deadlock"))
                    unexpected[std::size_t(w)] << failure;
            }
            --running;
        });
    // Look while they write, and once more when they are done.
    const ISQLConnectionPtr reader = CreateSQLConnection(connectionString);
    reader->SetIsolationLevel(TSQLIsolationLevel::ilSerializable);
    int looks = 0;
    QStringList mixture;
    while (running > 0 && mixture.isEmpty()) {
        const QStringList seen = WritersOfItem(reader, id);
        if (seen.size() != 1)
            mixture = seen;
        ++looks;
    }
    // Joined before the first ASSERT that follows, since an early return with a joinable thread
    // would terminate the program.
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_TRUE(mixture.isEmpty()) << mixture.join(",").toStdString();
    const QStringList last = WritersOfItem(reader, id);
    ASSERT_EQ(last.size(), 1);
    EXPECT_TRUE(last.first() == "A" || last.first() == "B") << last.first().toStdString();
    for (int w = 0; w < 2; ++w) {
        EXPECT_TRUE(unexpected[std::size_t(w)].isEmpty())
            << unexpected[std::size_t(w)].join("\n").toStdString();
        EXPECT_GT(written[std::size_t(w)], 0) << "writer " << w << " never won";
    }
    EXPECT_GT(looks, 0);
    // Every update brings three attributes. More rows would mean that an update added to the old
    // ones instead of replacing them.
    EXPECT_EQ(QueryColumn(setup, "SELECT COUNT(*) FROM item_attributes WHERE item = " + id),
              QStringList{"3"});
}

TEST(ItemRoutesPG, ABulkDeletionKilledHalfWayLeavesEveryItem) {
    ONDALIS_REQUIRE_PG_SERVER();
    const ISQLConnectionPtr db = CreatePGTestDatabase("items_kill");
    // The number is large so that the deletion is still at work when the kill arrives.
    constexpr int cItems = 20000;
    const auto run = [&](const QString& iSQL) { db->PrepareStatement(iSQL)->ExecuteUpdatePrepared(); };
    run(QString("INSERT INTO items (idx, title, xmltype) SELECT g, 'item ' || g, 'Dummy' "
                "FROM generate_series(1, %1) g")
            .arg(cItems));
    run(QString("INSERT INTO item_attributes (item, name, value) SELECT g, 'Genre', 'Rock' "
                "FROM generate_series(1, %1) g")
            .arg(cItems));
    const QStringList before = TableChecksums(db);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess child;
    child.start(
        ONDALIS_BACKEND_BULK_CHILD,
        {folder.path(), TPGTestServer::Shared().ConnectionString("items_kill"), QString::number(cItems)});
    ASSERT_TRUE(child.waitForStarted());
    // Waits for a complete line, as the output may arrive in parts. Each wait is limited to 60
    // seconds, and the child's error output explains a failure.
    while (!child.canReadLine())
        ASSERT_TRUE(child.waitForReadyRead(60000))
            << "the child never got ready: " << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine(), QByteArray("ready\n"));
    // The request has begun to write once its transaction holds an ID.
    const QString writing =
        "SELECT COUNT(*) FROM pg_stat_activity WHERE backend_xid IS NOT NULL AND datname = "
        "'items_kill' AND pid <> pg_backend_pid()";
    // Killing the child before it has written would leave nothing to roll back, so the test waits
    // until one other session holds a transaction ID.
    ASSERT_TRUE(
        WaitUntil([&] { return QueryColumn(db, writing) == QStringList{"1"}; }, std::chrono::seconds(60)));
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_FALSE(child.readAll().contains("done")) << "the request ended before the kill";
    // The server rolls the dead session back once it sees the socket close.
    ASSERT_TRUE(
        WaitUntil([&] { return QueryColumn(db, writing) == QStringList{"0"}; }, std::chrono::seconds(60)));
    // Equal checksums cover the items and their attributes together, so a half-finished deletion
    // in either would show.
    EXPECT_EQ(TableChecksums(db), before);
}

} // namespace
