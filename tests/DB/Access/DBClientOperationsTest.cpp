/*
 * Runs the client operations of the local connection against a real database file: saving, filing,
 * deleting, hour playlists, reverse lookup and searches. Many checks come in pairs, one on the
 * requests the connection logged and one on what a later read returns. The log is cleared after
 * the preparation where a test counts requests. Searches fill a playlist from another thread, so
 * those tests keep the search handler and wait until it is inactive before reading the result.
 */
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/Object/Exceptions.h"
#include "DB/Access/DBRequestErrors.h"

#include "Classes/LogFixtures.h"
#include "Playlist/Model/Playlist.h"

#include <gtest/gtest.h>

namespace {

class DBClientOperationsTest : public LiteConnectionFixture {
protected:
    // The items a search of the titles for iText found, once it ended.
    IPlaylistPtr FoundByTitle(const QString& iText) {
        // The handler stays in a local variable during the wait, because letting go of it breaks
        // off a running search. The playlist is read by the callers once the search is inactive,
        // so its count no longer changes.
        const auto result = CreateObject<TPlaylist>(fInstance);
        const IDatabaseSearchHandlerPtr search =
            fConnection->SearchItems(iText, {TDatabaseSearchField::dbsfTitle}, result);
        EXPECT_TRUE(WaitUntil([&] { return !search->IsActive(); }));
        return result;
    }
};

TEST_F(DBClientOperationsTest, AFileItemAddedIntoAFolderIsPostedThenFiledAndComesBackAsACopyWithItsNewID) {
    const auto item = LooseFileItem("Song", fStorage + "/pop/a.mp3");
    // Leaves just the requests of the save in the log, so that the count of two and the indexes
    // below hold.
    fConnection->ClearRequests();

    const IPlaylistItemPtr saved =
        fConnection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, QStringLiteral("12"));

    const std::vector<TPassedRequest> requests = fConnection->Requests();
    // An ASSERT, as the lines below index both entries and would read past the end of a shorter
    // list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Text(), "POST /items/");
    EXPECT_EQ(requests[1].Text(), "POST /folders/12/items/");
    // The stored name is the storage URL, not the local path.
    EXPECT_TRUE(requests[0].Document.contains("storage:///1/pop/a.mp3"))
        << requests[0].Document.toStdString();
    const QString id = saved->GetDatabaseID();
    // The second request carries the ID that came out of the first, which is why the item has to
    // be posted before it can be filed in folder 12.
    EXPECT_EQ(requests[1].Document, QString(R"(["%1"])").arg(id));
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(saved->GetDatabase(), fConnection->GetUniqueID());
    EXPECT_EQ(saved->AsFile()->GetFilename(), fStorage + "/pop/a.mp3");
    // The caller's item is left as it was.
    EXPECT_NE(saved, IPlaylistItemPtr(item));
    EXPECT_TRUE(item->GetDatabaseID().isEmpty());
    EXPECT_TRUE(item->GetDatabase().isEmpty());

    const IPlaylistPtr folder = fConnection->GetFolderContent("12");
    ASSERT_EQ(folder->GetCount(), 1);
    EXPECT_EQ(folder->GetItem(0)->GetDatabaseID(), id);
    EXPECT_EQ(folder->GetItem(0)->GetTitle(), "Song");
}

TEST_F(DBClientOperationsTest, SavingRefusesAStrangerWithoutAddAndUpdatesItsOwnItemsInPlace) {
    const auto item = LooseFileItem("Song", fStorage + "/a.mp3");
    try {
        // The item has no database link and the call does not include soAddItem, so there is
        // neither a row to update nor leave to create one. The empty row list below shows that the
        // refusal comes before anything is written.
        fConnection->SavePlaylistItem(item);
        ADD_FAILURE() << "saved";
    } catch (const EInvalidItem& e) {
        EXPECT_EQ(e.Message(), "Invalid item.");
    }
    EXPECT_TRUE(ItemRows().isEmpty());

    // Filed in folder 12 first, so that the forced move further down has a folder to take the item
    // out of.
    const IPlaylistItemPtr saved = fConnection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, "12");
    saved->SetTitle("Renamed");
    fConnection->ClearRequests();
    // The item now has an ID of this database, so the save is a PUT on that ID and needs no
    // soAddItem. "unsorted" is no folder to file into: it is sent as an empty folder list, which
    // takes the item out of 12. The folder counts then go to 0 for "12" and 1 for "unsorted".
    fConnection->SavePlaylistItemEx(saved, {TDBSaveOption::soForceFolder}, "unsorted");
    const std::vector<TPassedRequest> requests = fConnection->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Text(), "PUT /items/" + saved->GetDatabaseID());
    EXPECT_EQ(requests[1].Text(), "PUT /items/" + saved->GetDatabaseID() + "/folders");
    EXPECT_EQ(requests[1].Document, "[]");
    EXPECT_EQ(fConnection->CreatePlaylistItem(saved->GetDatabaseID())->GetTitle(), "Renamed");
    EXPECT_EQ(fConnection->GetFolderContent("12")->GetCount(), 0);
    EXPECT_EQ(fConnection->GetFolderContent("unsorted")->GetCount(), 1);
}

TEST_F(DBClientOperationsTest, FoldersConfigurationAndDeletionRoundTrip) {
    const IStringsPtr folders = fConnection->GetFolders(true);
    ASSERT_EQ(folders->GetCount(), 2);
    EXPECT_EQ(folders->GetItem(0), "12=Jingles");
    EXPECT_EQ(folders->GetName(1), "unsorted");

    const QString child = fConnection->CreateFolder("Short", "12");
    // The argument decides whether "unsorted" is listed. With true, the two entries were folder 12
    // and "unsorted"; with false, the count is again 2 although a folder was added, because the
    // second entry is now the new child.
    const IStringsPtr after = fConnection->GetFolders(false);
    ASSERT_EQ(after->GetCount(), 2);
    EXPECT_EQ(after->GetItem(1), child + "=Short");
    EXPECT_EQ(after->GetData(1), 1u);

    fConnection->SetConfigValue("greeting", "hello");
    EXPECT_EQ(fConnection->GetConfigValue("greeting", "none"), "hello");
    fConnection->SetStationConfigValue("Jingle", "on");
    EXPECT_EQ(fConnection->GetStationConfigValue("Jingle", "off"), "on");

    const IPlaylistItemPtr saved = fConnection->SavePlaylistItemEx(LooseFileItem("Gone", fStorage + "/g.mp3"),
                                                                   {TDBSaveOption::soAddItem}, "");
    fConnection->AddItemToFolder(saved->GetDatabaseID(), child);
    EXPECT_EQ(fConnection->GetFolderContent(child)->GetCount(), 1);
    // Empties the folder without deleting the item: DeleteItemsByID() below still finds it and
    // reports its file.
    fConnection->DeleteAllItemsFromFolder(child);
    EXPECT_EQ(fConnection->GetFolderContent(child)->GetCount(), 0);

    const IStringsPtr ids = StringsOf({});
    ids->Add(saved->GetDatabaseID());
    // Passed in as null; the call supplies the list. It names the files of the deleted items, and
    // removing them from disk is left to the caller.
    IStringsPtr files;
    fConnection->DeleteItemsByID(ids, files);
    ASSERT_EQ(files->GetCount(), 1);
    // The local name of the storage file, for the caller to remove.
    EXPECT_EQ(files->GetItem(0), fStorage + "/g.mp3");
    EXPECT_THROW(fConnection->CreatePlaylistItem(saved->GetDatabaseID()), EInvalidItem);

    const auto stranger = LooseFileItem("x", "/tmp/x.mp3");
    stranger->SetDatabase("OndalisDB:{other}");
    // An ID such as "1" could just as well exist in this database, so the refusal has to rest on
    // the database name and not on the ID.
    stranger->SetDatabaseID("1");
    try {
        fConnection->DeleteItem(stranger);
        ADD_FAILURE() << "deleted";
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), "DeleteItem: Invalid database");
    }
}

TEST_F(DBClientOperationsTest, HourPlaylistsSaveWithoutForeignLinksAndLoadWithTheirBaseTime) {
    const IPlaylistItemPtr stored = fConnection->SavePlaylistItemEx(
        LooseFileItem("Own", fStorage + "/own.mp3"), {TDBSaveOption::soAddItem}, "");
    const auto playlist = CreateObject<TPlaylist>(fInstance);
    playlist->Add(stored);
    // Linked to a different database, so its ID 77 means nothing here. Saving drops the link from
    // the stored copy, while the item itself stays in the playlist.
    const auto foreign = LooseFileItem("Foreign", "/elsewhere/f.mp3");
    foreign->SetDatabase("OndalisDB:{other}");
    foreign->SetDatabaseID("77");
    playlist->Add(foreign);
    // A time in the middle of the hour. Playlists are kept by the hour, so 10:20 becomes "10" in
    // the request path and the loaded playlist has the base time 10:00.
    const TDateTime slot = EncodeDateTime(QDate(2026, 3, 2), QTime(10, 20));

    fConnection->SavePlaylist(slot, 0, playlist);
    const IPlaylistPtr loaded = fConnection->GetPlaylistEx(slot, "9", 0);
    // Both items come back in their order. The first is linked to this database again and has its
    // local filename; the second has neither a database nor an ID.
    ASSERT_EQ(loaded->GetCount(), 2);
    EXPECT_EQ(loaded->GetItem(0)->GetDatabaseID(), stored->GetDatabaseID());
    EXPECT_EQ(loaded->GetItem(0)->GetDatabase(), fConnection->GetUniqueID());
    EXPECT_EQ(loaded->GetItem(0)->AsFile()->GetFilename(), fStorage + "/own.mp3");
    EXPECT_TRUE(loaded->GetItem(1)->GetDatabaseID().isEmpty());
    EXPECT_TRUE(loaded->GetItem(1)->GetDatabase().isEmpty());
    EXPECT_EQ(loaded->GetBaseTime(), EncodeDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    // The caller's playlist keeps its links.
    EXPECT_EQ(foreign->GetDatabaseID(), "77");
    const QStringList texts = fConnection->RequestTexts();
    EXPECT_TRUE(texts.contains("PUT /playlists/2026/03/02/10/0"));
    EXPECT_TRUE(texts.contains("GET /playlists/2026/03/02/10/0"));

    // Attributes are saved and read by calls of their own, using the same time slot as the
    // playlist. They are name=value pairs and are looked up by name afterwards.
    const IStringsPtr attributes = StringsOf({"Show=Morning", "Host=Ann"});
    fConnection->SavePlaylistAttributes(slot, attributes);
    const IStringsPtr read = fConnection->GetPlaylistAttributes(slot);
    EXPECT_EQ(read->GetValue("Show"), "Morning");
    EXPECT_EQ(read->GetValue("Host"), "Ann");
}

TEST_F(DBClientOperationsTest, ReverseLookupAsksOnlyForFilesInAStorage) {
    const IPlaylistItemPtr stored = fConnection->SavePlaylistItemEx(
        LooseFileItem("Own", fStorage + "/own.mp3"), {TDBSaveOption::soAddItem}, "");
    fConnection->ClearRequests();
    // The path lies outside the storage, so no row could match it. The answer is null and comes
    // without asking the database.
    EXPECT_EQ(fConnection->ReverseLookup("/nowhere/own.mp3"), nullptr);
    EXPECT_TRUE(fConnection->Requests().empty());
    const IPlaylistItemPtr found = fConnection->ReverseLookup(fStorage + "/own.mp3");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetDatabaseID(), stored->GetDatabaseID());
    ASSERT_EQ(fConnection->Requests().size(), 1u);
    // The local path is split into the storage's ID and the name relative to its folder, so the
    // request does not depend on where the storage is mounted on this machine.
    EXPECT_EQ(fConnection->Requests()[0].Parameters, "storage=1&filename=own.mp3");
}

TEST_F(DBClientOperationsTest, SubPlaylistsOfferSixtyFourCategoriesWhileDisconnected) {
    fConnection->SetActive(false);
    const IStringsPtr offline = fConnection->GetSubPlaylists();
    // One entry comes before the 64 categories, which makes the index equal to the category
    // number: index 64 is "Category 64".
    ASSERT_EQ(offline->GetCount(), 65);
    EXPECT_EQ(offline->GetItem(64), "Category 64");
    EXPECT_EQ(offline->GetData(64), 3600u);
}

TEST_F(DBClientOperationsTest, ASearchLoadsTheItemsFoundIntoTheResultPlaylist) {
    fConnection->SavePlaylistItemEx(LooseFileItem("Needle", fStorage + "/n.mp3"), {TDBSaveOption::soAddItem},
                                    "");
    fConnection->SavePlaylistItemEx(LooseFileItem("Hay", fStorage + "/h.mp3"), {TDBSaveOption::soAddItem},
                                    "");
    const IPlaylistPtr result = FoundByTitle("Needle");
    ASSERT_EQ(result->GetCount(), 1);
    EXPECT_EQ(result->GetItem(0)->GetTitle(), "Needle");
    bool sawSearch = false;
    // The log also holds the requests of the two saves, so the search is picked out by its URL.
    // The flag makes the test fail when no such request exists, since the loop alone would then
    // check nothing.
    for (const TPassedRequest& request : fConnection->Requests())
        if (request.URL == "/search") {
            sawSearch = true;
            EXPECT_EQ(request.Parameters, "term=Needle&fields=Title");
        }
    EXPECT_TRUE(sawSearch);
}

// The search runs on its handler's thread, yet a search the database refuses still raises
// from SearchItems, for the window to show; the next search works.
TEST_F(DBClientOperationsTest, ASearchTheDatabaseRefusesRaisesFromSearchItems) {
    fConnection->SavePlaylistItemEx(LooseFileItem("Needle", fStorage + "/n.mp3"), {TDBSaveOption::soAddItem},
                                    "");
    const auto result = CreateObject<TPlaylist>(fInstance);
    // Makes the search request fail inside the connection, so the error arises on the handler's
    // thread and has to be carried over to the caller.
    fConnection->FailRequest("GET /search");
    QString raised;
    try {
        fConnection->SearchItems("Needle", {TDatabaseSearchField::dbsfTitle}, result);
    } catch (const std::exception& e) {
        raised = ExceptionMessage(e);
    }
    EXPECT_EQ(raised, "the database refuses");
    EXPECT_EQ(result->GetCount(), 0);

    // Withdraws the failure. The same text and the same result playlist are used again, which
    // shows that the refused search left nothing behind in either.
    fConnection->FailRequest(QString());
    const IDatabaseSearchHandlerPtr search =
        fConnection->SearchItems("Needle", {TDatabaseSearchField::dbsfTitle}, result);
    EXPECT_TRUE(WaitUntil([&] { return !search->IsActive(); }));
    EXPECT_EQ(result->GetCount(), 1);
}

// A search replaced while the database sorts every item it matched is broken off there: it
// ends without a failure shown or logged, and the interruption reaches no later request.
TEST_F(DBClientOperationsTest, AStoppedSearchEndsQuietlyAndTheNextSearchAnswersInFull) {
    {
        // The rows are written by a single statement on a second connection, as 50000 separate
        // saves would take far too long. The recursion starts at 1 and adds 1 while i is below
        // 50000, so the last row is 50000. The remainder spreads the artists: row 998 gets "Artist
        // 1" again. The scope closes this connection before the next save.
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(fFilename, QString(), QString());
        sql->PrepareStatement(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
               "INSERT INTO items (idx, title, artist, type, duration, xmltype) SELECT i, "
               "'Hay ' || i, 'Artist ' || (i % 997), 'Music', 120, 'Dummy' FROM n")
            ->ExecuteUpdatePrepared();
    }
    fConnection->SavePlaylistItemEx(LooseFileItem("Needle", fStorage + "/n.mp3"), {TDBSaveOption::soAddItem},
                                    "");
    const auto replaced = CreateObject<TPlaylist>(fInstance);
    {
        IDatabaseSearchHandlerPtr all =
            fConnection->SearchItems("Hay", {TDatabaseSearchField::dbsfTitle}, replaced);
        // Once the first piece shows, the database sorts all the others.
        EXPECT_TRUE(WaitUntil([&] { return replaced->GetCount() > 0 || !all->IsActive(); }));
        all->Stop();
        // Let go as a window does it: this breaks the sort off and waits for the search's end.
        all.reset();
    }
    // Shows that the search really was cut short. Had it run to its end, the checks below would
    // say nothing about an interruption.
    EXPECT_LT(replaced->GetCount(), 50000);

    // Searching twice on the same connection also catches an interruption that misses the first
    // search and hits the next one.
    for (int run = 0; run < 2; ++run) {
        const IPlaylistPtr result = FoundByTitle("Needle");
        ASSERT_EQ(result->GetCount(), 1);
        EXPECT_EQ(result->GetItem(0)->GetTitle(), "Needle");
    }
    // The logger is synchronised before it is read, so that an error message still on its way is
    // not missed.
    ASSERT_TRUE(SyncLogger(fInstance->GetLogger()));
    for (const QString& line : LogMessages(fInstance->GetLogger()))
        EXPECT_FALSE(line.contains("Error searching")) << line.toStdString();
}

} // namespace
