/*
 * Follows items through the backend on a fresh SQLite database for each test: posted, read back,
 * updated, deleted and looked up by file name. Most checks look at an operation from two sides,
 * the answer of the route and the rows it left in the tables. Refused requests are framed by
 * checksums or row counts, which show that nothing of them was stored. Containers get the most
 * attention, because their entries may refer to stored items, differ from them or exist nowhere
 * else.
 */
#include "DB/Backend/HostileRequests.h"
#include "DB/Backend/ItemBackendFixtures.h"

#include <gtest/gtest.h>

namespace {

IPersistentStoragePtr JSON(const QString& iText) {
    return ParsePersistentJSON(iText);
}

// The record reads that the list routes build on, open to the test.
class TRecordsBackend : public TSQLiteDBBackend {
    // The using lines below make the members public here, so that a test can call the record
    // reading directly with a dictionary of its own.
    ONDALIS_OBJECT(TRecordsBackend, TSQLiteDBBackend)
public:
    using TSQLDBBackend::LoadItemRecords;
    using TSQLDBBackend::TItemDictionary;
    using TSQLiteDBBackend::TSQLiteDBBackend;
};

// Gives each test a new folder and database, so the first item posted has ID 1 and tests can write
// IDs down.
class ItemRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fDB = std::make_unique<TItemBackend>(CreateSQLiteTestDatabase(fDir.path()));
        fDB->Run("INSERT INTO storages (idx, name) VALUES (3, 'Music')");
    }
    IPersistentStoragePtr Request(const QString& iMethod, const QString& iURL,
                                  const IPersistentStoragePtr& iDocument = nullptr) {
        return fDB->Request(iMethod, iURL, iDocument);
    }
    // Gives one text per row with the columns joined by '|'. NULL appears as '<null>', which keeps
    // it apart from an empty text.
    QStringList Rows(const QString& iTable, const QStringList& iColumns) {
        return TableRows(fDB->fConnection, iTable, iColumns);
    }
    IInstanceDataPtr Instance() const { return fDB->fInstance; }

    // The order of the two members matters: fDB is destroyed first and closes the database before
    // the folder is removed.
    QTemporaryDir fDir;
    std::unique_ptr<TItemBackend> fDB;
};

TEST_F(ItemRoutesTest, AFileItemComesBackAsItWasPosted) {
    const auto file = FullFileItem(Instance());
    const QString id = fDB->Post(file);
    EXPECT_EQ(id, "1");
    EXPECT_EQ(
        Rows("items", {"storage", "filename", "type", "color", "externalid", "fadeduration", "xmltype"}),
        QStringList{"3|music/a.mp3|Music|#FF8040|EX-1|1.5|File"});
    EXPECT_EQ(Rows("item_attributes", {"name", "value"}), (QStringList{"Genre|Rock", "Year|1999"}));
    EXPECT_EQ(Rows("item_cuemarkers", {"type", "value"}), (QStringList{"CueIn|0.5", "StartNext|180"}));
    EXPECT_EQ(Rows("item_icons", {"filename", "data"}), QStringList{"icon.png|iVBORw0KGgo="});
    EXPECT_EQ(Rows("item_cuedata", {"class"}), QStringList{"Track"});

    // Reading adds the database ID, so the posted object has to be given it before the two texts
    // can agree.
    file->SetDatabaseID(id);
    EXPECT_EQ(StorageForm(Request("GET", "/items/1")), StorageForm(file->Save(0)));

    // A network address is stored whole, outside any storage.
    const auto stream = FullFileItem(Instance(), "http://radio.example/live?x=1");
    const QString streamID = fDB->Post(stream);
    EXPECT_EQ(Rows("items", {"idx", "storage", "filename"}).last(), "2|<null>|http://radio.example/live?x=1");
    stream->SetDatabaseID(streamID);
    EXPECT_EQ(StorageForm(Request("GET", "/items/2")), StorageForm(stream->Save(0)));
}

TEST_F(ItemRoutesTest, OnlyStorageAndNetworkNamesCanBeStored) {
    // There are two kinds of refusal. Local paths, and a storage named by 'x' instead of a number,
    // are invalid file names. The other schemes and the empty name have no location type that
    // could be stored.
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:\\Music\\a.mp3", "Invalid filename: C:\\Music\\a.mp3"},
        {"/srv/music/a.mp3", "Invalid filename: /srv/music/a.mp3"},
        {"storage:///x/a.mp3", "Invalid filename: storage:///x/a.mp3"},
        {"dbserver:1/a.mp3", "Invalid location type"},
        {"ram:a.mp3", "Invalid location type"},
        {"", "Invalid location type"},
    };
    for (const auto& [filename, text] : cases) {
        SCOPED_TRACE(filename.toStdString());
        EXPECT_EQ(fDB->Refusal("POST", "/items/", FullFileItem(Instance(), filename)->Save(0)), text);
    }
    // Looks at the side tables too, since a refusal after some of the inserts would leave rows
    // there without an item.
    for (const char* table : {"items", "item_attributes", "item_icons", "item_cuemarkers", "item_cuedata"})
        EXPECT_EQ(QueryColumn(fDB->fConnection, QString("SELECT COUNT(*) FROM ") + table), QStringList{"0"})
            << table;
}

TEST_F(ItemRoutesTest, AnItemWithNothingLeftInItsXMLIsMadeFromItsClass) {
    // A title and a duration have columns of their own, so nothing remains for the XML column and
    // it stays NULL. The item must then come back from its class name and the columns alone.
    const auto dummy = CreateObject<TDummyPlaylistItem>(Instance());
    dummy->SetTitle("Only a title");
    dummy->SetDuration(12);
    EXPECT_EQ(fDB->Post(dummy), "1");
    EXPECT_EQ(Rows("items", {"xmltype", "type", "color", "storage", "filename"}),
              QStringList{"Dummy|Dummy|<null>|<null>|<null>"});
    EXPECT_EQ(QueryColumn(fDB->fConnection, "SELECT COUNT(*) FROM items WHERE xmldata IS NULL"),
              QStringList{"1"});
    dummy->SetDatabaseID("1");
    EXPECT_EQ(StorageForm(Request("GET", "/items/1")), StorageForm(dummy->Save(0)));
}

TEST_F(ItemRoutesTest, BrokenStoredXMLFallsBackToTheStoredClassAndIsLogged) {
    // The XML stops in the middle of an attribute and cannot be parsed. Class and title have to
    // come from the row's other columns.
    fDB->Run("INSERT INTO items (title, xmltype, xmldata) VALUES ('Kept', 'Dummy', '<PlaylistItem Class=')");
    const IPersistentObjectPtr item = Request("GET", "/items/1")->AsObject();
    EXPECT_EQ(item->FindString("Class", ""), "Dummy");
    EXPECT_EQ(item->FindString("Title", ""), "Kept");
    // Polls for the message, because it need not be in the log yet when the request returns.
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<QString> log = LogMessages(Instance()->GetLogger());
        return std::any_of(log.begin(), log.end(),
                           [](const QString& iLine) { return iLine.endsWith(": <PlaylistItem Class="); });
    })) << "the warning names the stored text";
    // Here there is neither XML nor a known class, so nothing is left to fall back on and the
    // request is refused.
    fDB->Run("INSERT INTO items (title, xmltype) VALUES ('Lost', 'Vanished')");
    EXPECT_EQ(fDB->Refusal("GET", "/items/2"), "Unknown class: Vanished");
}

TEST_F(ItemRoutesTest, ContainersKeepReferencesCustomisedEntriesAndInlineItems) {
    const auto file = FullFileItem(Instance());
    const QString fileID = fDB->Post(file);
    // Set before cloning, so that the clones in the container carry the ID and are stored as
    // references to the file.
    file->SetDatabaseID(fileID);

    const auto container = CreateObject<TContainerPlaylistItem>(Instance());
    container->SetTitle("Block");
    const IPlaylistPtr content = container->GetPlaylist();
    content->Add(file->Clone());
    content->Add(file->Clone());
    // A customised entry keeps its own fields but the stored record's file name.
    const auto customised = std::dynamic_pointer_cast<IPlaylistItem>(file->Clone());
    customised->SetTitle("Short edit");
    customised->SetCustomized(true);
    // This name differs from the stored one on purpose. After loading it must have given way to
    // the name in the file's record.
    customised->AsFile()->SetFilename("storage:///3/elsewhere.mp3");
    content->Add(customised);
    // An entry of no stored item is kept whole.
    const auto inline_ = CreateObject<TFilePlaylistItem>(Instance());
    // No database ID is set here, which makes this the entry stored without a reference.
    inline_->SetFilename("http://host/note.mp3");
    inline_->SetTitle("Note");
    content->Add(inline_);
    const QString containerID = fDB->Post(container);
    // The first three entries refer to item 1, the customised one included, and the last refers to
    // none. The positions count from 0 in playlist order.
    EXPECT_EQ(Rows("item_containercontent", {"pos", "subitem"}),
              (QStringList{"0|1", "1|1", "2|1", "3|<null>"}));

    const IPlaylistItemPtr loaded = CreatePlaylistItemFromPersistentObject(
        Instance(), Request("GET", "/items/" + containerID)->AsObject());
    const IPlaylistPtr entries = std::dynamic_pointer_cast<IContainerPlaylistItem>(loaded)->GetPlaylist();
    ASSERT_EQ(entries->GetCount(), 4);
    EXPECT_EQ(StorageForm(entries->GetItem(0)->Save(0)), StorageForm(file->Save(0)));
    // Each entry has to be an object of its own, or a change to one would show in the other.
    EXPECT_NE(entries->GetItem(0), entries->GetItem(1)) << "two entries of one item are two objects";
    EXPECT_EQ(entries->GetItem(2)->GetTitle(), "Short edit");
    EXPECT_TRUE(entries->GetItem(2)->GetCustomized());
    EXPECT_EQ(entries->GetItem(2)->AsFile()->GetFilename(), "storage:///3/music/a.mp3");
    EXPECT_EQ(entries->GetItem(2)->GetDatabaseID(), fileID);
    EXPECT_EQ(StorageForm(entries->GetItem(3)->Save(0)), StorageForm(inline_->Save(0)));
    container->SetDatabaseID(containerID);
    // Saves with the container's content included and compares the whole tree, which covers what
    // the single checks above pass over.
    EXPECT_EQ(StorageForm(loaded->Save(pidContainerContent)),
              StorageForm(container->Save(pidContainerContent)));

    // The stored record changes, and the references follow it.
    Request("PUT", "/items/" + fileID,
            JSON(R"({"Class":"File","Title":"Renamed","Filename":"storage:///3/b.mp3"})"));
    // The container itself is not written again. Reading it anew shows that its references take
    // their fields from the file's present record.
    const IPersistentObjectPtr again = Request("GET", "/items/" + containerID)->AsObject();
    const IPlaylistItemPtr reloaded = CreatePlaylistItemFromPersistentObject(Instance(), again);
    const IPlaylistPtr after = std::dynamic_pointer_cast<IContainerPlaylistItem>(reloaded)->GetPlaylist();
    EXPECT_EQ(after->GetItem(1)->GetTitle(), "Renamed");
    // The customised entry is split between two sources: its title stays 'Short edit', while its
    // file name becomes the new one of the record.
    EXPECT_EQ(after->GetItem(2)->GetTitle(), "Short edit");
    EXPECT_EQ(after->GetItem(2)->AsFile()->GetFilename(), "storage:///3/b.mp3");
}

TEST_F(ItemRoutesTest, RegionContainersStoreTheFillerAtZeroAndEachRegionFromItsMillion) {
    const auto regions = CreateObject<TRegionContainerPlaylistItem>(Instance());
    const auto filler = CreateObject<TFilePlaylistItem>(Instance());
    filler->SetFilename("http://host/filler.mp3");
    filler->SetTitle("Filler");
    regions->SetFiller(filler);
    // Both entries go into region 2 and none into region 1, so that a gap between the regions is
    // tested as well.
    for (const char* title : {"North 1", "North 2"}) {
        const auto entry = CreateObject<TFilePlaylistItem>(Instance());
        entry->SetFilename("http://host/north.mp3");
        entry->SetTitle(title);
        regions->GetContent(2)->Add(entry);
    }
    const QString id = fDB->Post(regions);
    // A position is the region times one million plus the index within it: the second entry of
    // region 2 is at 2 * 1000000 + 1 = 2000001. Position 0 is left to the filler.
    EXPECT_EQ(Rows("item_containercontent", {"pos"}), (QStringList{"0", "2000000", "2000001"}));

    const auto loaded = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(
        CreatePlaylistItemFromPersistentObject(Instance(), Request("GET", "/items/" + id)->AsObject()));
    // The ASSERTs stop the test before a null pointer is used, for example if the answer came back
    // as another class.
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->GetFiller());
    EXPECT_EQ(loaded->GetFiller()->GetTitle(), "Filler");
    // No row lies in the range from 1000000 on, so region 1 must be reported as empty.
    EXPECT_FALSE(loaded->HasContent(1));
    ASSERT_TRUE(loaded->HasContent(2));
    EXPECT_EQ(loaded->GetContent(2)->GetCount(), 2);
    EXPECT_EQ(loaded->GetContent(2)->GetItem(1)->GetTitle(), "North 2");
}

TEST_F(ItemRoutesTest, AContainerThatHoldsItselfIsRefusedNotFollowed) {
    const auto container = CreateObject<TContainerPlaylistItem>(Instance());
    // Posting the same object twice makes two records. The two rows below then close a circle: the
    // first holds the second and the second holds the first.
    const QString outer = fDB->Post(container);
    const QString inner = fDB->Post(container);
    // Only a hand-made row can do this: the routes store what a playlist holds.
    fDB->Run("INSERT INTO item_containercontent (item, pos, subitem) VALUES (" + outer + ", 0, " + inner +
             ")");
    fDB->Run("INSERT INTO item_containercontent (item, pos, subitem) VALUES (" + inner + ", 0, " + outer +
             ")");
    // The refusal names the item that was asked for. Without a check for repeats, loading would go
    // round the circle without end.
    EXPECT_EQ(fDB->Refusal("GET", "/items/" + outer), "Item " + outer + " contains itself");
    // The backend is still good for the next request.
    EXPECT_EQ(StorageForm(Request("GET", "/ping")), "\"pong\"");
}

TEST_F(ItemRoutesTest, ManyRecordsAreReadTogetherAndKnownOnesAreNotReadAgain) {
    const auto file = FullFileItem(Instance());
    const QString fileID = fDB->Post(file);
    const auto dummy = CreateObject<TDummyPlaylistItem>(Instance());
    // Added with 'C' first and 'b' second. The order expected later, 'b' before 'C', is
    // alphabetical without regard to case, and plain byte order would put 'C' first.
    dummy->GetAttributes()->Add("C=3");
    dummy->GetAttributes()->Add("b=2");
    const QString first = fDB->Post(dummy);
    dummy->GetAttributes()->Clear();
    dummy->GetAttributes()->Add("Only=1");
    const QString second = fDB->Post(dummy);
    const auto container = CreateObject<TContainerPlaylistItem>(Instance());
    file->SetDatabaseID(fileID);
    container->GetPlaylist()->Add(file->Clone());
    container->GetPlaylist()->Add(file->Clone());
    const QString holder = fDB->Post(container);

    // Shares the connection of the fixture's backend, because a temporary table is visible to the
    // connection that created it and to no other.
    const auto backend = CreateObject<TRecordsBackend>(Instance(), fDB->fConnection);
    const QString table = backend->CreateTempTable();
    // The table is the input of the loading: its rows say which records are wanted, and here they
    // cover a file, two dummies and the container.
    for (const QString& id : {fileID, first, second, holder})
        fDB->Run("INSERT INTO " + table + " (idx) VALUES (" + id + ")");
    // The file is known already: neither read again nor rebuilt, and the container's
    // entries are clones of the known object.
    const auto known = FullFileItem(Instance(), "http://host/known.mp3");
    known->SetTitle("known");
    // The known object differs from the stored record in name and title, so a second read of the
    // record would be noticed.
    TRecordsBackend::TItemDictionary items{{fileID.toLongLong(), known}};
    backend->LoadItemRecords(table, items);

    // One item was there before and three were loaded. The container's entries refer to the file
    // and add no key of their own.
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items.at(fileID.toLongLong()), known);
    EXPECT_EQ(Lines(items.at(first.toLongLong())->GetAttributes()), (QStringList{"b=2", "C=3"}));
    // The records are read together, so this also checks that the attributes of the first dummy do
    // not spill over into the second.
    EXPECT_EQ(Lines(items.at(second.toLongLong())->GetAttributes()), QStringList{"Only=1"});
    const IPlaylistPtr entries =
        std::dynamic_pointer_cast<IContainerPlaylistItem>(items.at(holder.toLongLong()))->GetPlaylist();
    ASSERT_EQ(entries->GetCount(), 2);
    // The title 'known' exists in no row. It can have come only from the object in the dictionary.
    EXPECT_EQ(entries->GetItem(0)->GetTitle(), "known");
    EXPECT_NE(entries->GetItem(0), entries->GetItem(1));
    // The entries must be copies. Sharing the known object would let a change to an entry reach
    // the dictionary.
    EXPECT_NE(entries->GetItem(0), known);
    EXPECT_EQ(items.at(holder.toLongLong())->GetDatabaseID(), holder);
}

TEST_F(ItemRoutesTest, UpdatesRewriteTheRowAndItsSideTablesOrFailAsAWhole) {
    const auto file = FullFileItem(Instance());
    const QString id = fDB->Post(file);
    file->SetTitle("Changed");
    file->GetAttributes()->Clear();
    file->GetAttributes()->Add("Mood=Calm");
    // An empty icon name has to remove the icon's row, not leave the old picture behind.
    file->SetIconFilename("");
    EXPECT_EQ(StorageForm(Request("PUT", "/items/" + id, file->Save(0))), "null");
    EXPECT_EQ(Rows("items", {"title"}), QStringList{"Changed"});
    // Genre and Year are gone: the new attributes replace the old set and are not merged into it.
    EXPECT_EQ(Rows("item_attributes", {"name", "value"}), QStringList{"Mood|Calm"});
    EXPECT_TRUE(Rows("item_icons", {"item"}).isEmpty());

    const QStringList before = TableChecksums(fDB->fConnection);
    // An update of an unknown ID is refused and does not create the item.
    EXPECT_EQ(fDB->Refusal("PUT", "/items/99", file->Save(0)), "Invalid item ID: 99");
    file->AsFile()->SetFilename("C:\\a.mp3");
    EXPECT_EQ(fDB->Refusal("PUT", "/items/" + id, file->Save(0)), "Invalid filename: C:\\a.mp3");
    // Covers both refusals above. The second concerns an existing item, so a part of the update
    // written before the file name was checked would show here.
    EXPECT_EQ(TableChecksums(fDB->fConnection), before);

    EXPECT_EQ(fDB->Refusal("GET", "/items/99"), "Invalid item ID: 99");
}

TEST_F(ItemRoutesTest, ExternalIDsFindTheNewestItemAndOtherParametersAreNoRecordRead) {
    const auto dummy = CreateObject<TDummyPlaylistItem>(Instance());
    dummy->SetExternalID("42");
    // Two items share the external ID 42 and get the database IDs 1 and 2. The later one has to
    // win.
    for (const char* title : {"old", "new"}) {
        dummy->SetTitle(title);
        fDB->Post(dummy);
    }
    // With this parameter the number in the path is an external ID. Without it the same path means
    // the database ID, as the read of item 1 below shows.
    const IStringsPtr external = StringsOf({"externalid=1"});
    EXPECT_EQ(fDB->Request("GET", "/items/42", nullptr, TDBUserLevel::ulReadOnly, external)
                  ->AsObject()
                  ->FindString("Title", ""),
              "new");
    EXPECT_EQ(fDB->Request("GET", "/items/1")->AsObject()->FindString("Title", ""), "old");
    EXPECT_EQ(fDB->Refusal("GET", "/items/43", nullptr, TDBUserLevel::ulAdmin, external),
              "Invalid item ID: 43");
}

TEST_F(ItemRoutesTest, TheTypeOfManyItemsChangesInOneTransaction) {
    const auto dummy = CreateObject<TDummyPlaylistItem>(Instance());
    // Gives the IDs 1 to 3, so item 2 can stay out of the first change and serve as the
    // comparison.
    for (int i = 0; i < 3; ++i)
        fDB->Post(dummy);
    Request("PUT", "/batch/items/type", JSON(R"({"Type":"Jingle","Items":["1","3"]})"));
    EXPECT_EQ(Rows("items", {"idx", "type"}), (QStringList{"1|Jingle", "2|Dummy", "3|Jingle"}));
    // One bad element and nothing changes.
    EXPECT_NE(fDB->Refusal("PUT", "/batch/items/type", JSON(R"({"Type":"News","Items":["2","x"]})")),
              "no error");
    // The IDs have to be texts: the number 3 is refused although an item 3 exists.
    EXPECT_NE(fDB->Refusal("PUT", "/batch/items/type", JSON(R"({"Type":"News","Items":["2",3]})")),
              "no error");
    // In both refused requests the valid item 2 came first. It still has its old type, so the
    // change was undone or never begun.
    EXPECT_EQ(Rows("items", {"idx", "type"}), (QStringList{"1|Jingle", "2|Dummy", "3|Jingle"}));
    // A key that names no type clears it.
    Request("PUT", "/batch/items/type", JSON(R"({"Type":"Nonsense","Items":["1","2","3"]})"));
    EXPECT_EQ(Rows("items", {"type"}), (QStringList{"<null>", "<null>", "<null>"}));
}

TEST_F(ItemRoutesTest, BulkDeleteAnswersStorageFilesAndRemovesEveryReference) {
    const QString a = fDB->Post(FullFileItem(Instance(), "storage:///3/a.mp3"));
    // A network address has no file in a storage. It is deleted along with the first item but must
    // not appear in the answer, which names storage files.
    const QString b = fDB->Post(FullFileItem(Instance(), "http://host/b.mp3"));
    const QString keep = fDB->Post(FullFileItem(Instance(), "storage:///3/keep.mp3"));
    const auto container = CreateObject<TContainerPlaylistItem>(Instance());
    const auto entry = FullFileItem(Instance(), "storage:///3/a.mp3");
    // The ID makes this entry a reference to the first item, so that the deletion meets a
    // container that still uses it.
    entry->SetDatabaseID(a);
    container->GetPlaylist()->Add(entry);
    const QString holder = fDB->Post(container);
    // keep's campaign reminds of a; a's own campaign goes with it.
    fDB->Run("INSERT INTO item_campaigns (item, campaign, reminder) VALUES (" + keep + ", 1, " + a + ")");
    // Together with the station row and the playlist row below, this spreads references to the
    // first item over several tables. Each of them has to be cleared.
    fDB->Run("INSERT INTO item_campaigns (item, campaign) VALUES (" + a + ", 1)");
    fDB->Run("INSERT INTO item_campaign_stations (item, campaign, station) VALUES (" + a + ", 1, 1)");
    fDB->Run("INSERT INTO playlist (station, slot, pos, item) VALUES (1, '2026-12-28 10:00:00', 0, " + a +
             ")");

    const IPersistentStoragePtr answer =
        Request("POST", "/delete/items/", JSON(QString(R"(["%1","%2"])").arg(a, b)));
    EXPECT_EQ(StorageForm(answer), R"(["storage:///3/a.mp3"])");
    // The container survives the loss of its one entry. Just the two items named in the request
    // are gone.
    EXPECT_EQ(Rows("items", {"idx"}), (QStringList{keep, holder}));
    // The campaign belongs to an item that stays, so its row stays too and merely loses the
    // reminder that pointed to the deleted item.
    EXPECT_EQ(Rows("item_campaigns", {"item", "reminder"}), QStringList{keep + "|<null>"});
    EXPECT_TRUE(Rows("item_campaign_stations", {"item"}).isEmpty());
    EXPECT_TRUE(Rows("item_containercontent", {"item"}).isEmpty());
    EXPECT_TRUE(Rows("playlist", {"item"}).isEmpty());
    // The two rows left are Genre and Year of the file that was kept. Those of the two deleted
    // files went with them.
    EXPECT_EQ(Rows("item_attributes", {"item"}).size(), 2);
    // SQLite lists the temporary tables of a connection in sqlite_temp_master. An empty result
    // means that the deletion has dropped its ID table.
    EXPECT_TRUE(QueryColumn(fDB->fConnection, "SELECT name FROM sqlite_temp_master").isEmpty());

    // A bad element fails the whole deletion and leaves no table behind either.
    const QStringList before = TableChecksums(fDB->fConnection);
    // The list begins with a valid ID, so a deletion without a rollback would have removed that
    // item before failing at 'x'.
    EXPECT_NE(fDB->Refusal("POST", "/delete/items/", JSON(QString(R"(["%1","x"])").arg(keep))), "no error");
    EXPECT_EQ(TableChecksums(fDB->fConnection), before);
    EXPECT_TRUE(QueryColumn(fDB->fConnection, "SELECT name FROM sqlite_temp_master").isEmpty());
}

TEST_F(ItemRoutesTest, ReverseLookupMatchesTheNameItselfNotAPattern) {
    const QString underscore = fDB->Post(FullFileItem(Instance(), "storage:///3/a_b.mp3"));
    // This file is the trap: it would match 'a_b.mp3' if the underscore worked as a wildcard.
    fDB->Post(FullFileItem(Instance(), "storage:///3/axb.mp3"));
    const QString percent = fDB->Post(FullFileItem(Instance(), "storage:///3/100%.mp3"));
    // Gives the ID as text, or "null" when nothing was found, so that both outcomes can be
    // compared in one line.
    const auto lookup = [&](const QString& iStorage, const QString& iFilename) {
        const IPersistentStoragePtr found =
            fDB->Request("GET", "/reverselookup", nullptr, TDBUserLevel::ulReadOnly,
                         StringsOf({qPrintable("storage=" + iStorage), qPrintable("filename=" + iFilename)}));
        return found->GetType() == TPersistentType::ptNull ? QString("null")
                                                           : found->AsObject()->FindString("DatabaseID", "");
    };
    EXPECT_EQ(lookup("3", "a_b.mp3"), underscore);
    EXPECT_EQ(lookup("3", "A_B.MP3"), underscore) << "SQLite's LIKE ignores the case of ASCII letters";
    EXPECT_EQ(lookup("3", "100%.mp3"), percent);
    EXPECT_EQ(lookup("3", "a%"), "null");
    // As a pattern this would match 'axb.mp3'. Taken as a name it matches no file.
    EXPECT_EQ(lookup("3", "_xb.mp3"), "null");
    // The name exists in storage 3, so the storage has to be part of the comparison.
    EXPECT_EQ(lookup("4", "a_b.mp3"), "null");
    // A storage that is no number ends in a conversion error and is not treated as a storage
    // without files.
    EXPECT_THROW(lookup("three", "a_b.mp3"), EConvertError);
}

TEST_F(ItemRoutesTest, ChangesNeedAManagerAndEveryLevelReads) {
    const QString id = fDB->Post(CreateObject<TDummyPlaylistItem>(Instance()));
    const QStringList before = TableChecksums(fDB->fConnection);
    const QString manager = "You must be Manager to perform this operation";
    // Runs through three levels below Manager and expects the same refusal from each for the four
    // changing routes, while reading succeeds.
    for (TDBUserLevel level : {TDBUserLevel::ulReadOnly, TDBUserLevel::ulDJ, TDBUserLevel::ulFolderManager}) {
        SCOPED_TRACE(int(level));
        EXPECT_EQ(fDB->Refusal("POST", "/items/", JSON(R"({"Class":"Dummy"})"), level), manager);
        EXPECT_EQ(fDB->Refusal("PUT", "/items/" + id, JSON(R"({"Class":"Dummy"})"), level), manager);
        // The list is empty, so there would be nothing to change. The refusal must not depend on
        // that.
        EXPECT_EQ(fDB->Refusal("PUT", "/batch/items/type", JSON(R"({"Items":[]})"), level), manager);
        EXPECT_EQ(fDB->Refusal("POST", "/delete/items/", JSON(QString(R"(["%1"])").arg(id)), level), manager);
        EXPECT_EQ(fDB->Refusal("GET", "/items/" + id, nullptr, level), "no error");
    }
    // The gate comes before the work: station 3 does not exist, and the level is refused.
    try {
        // Calls Request directly instead of Refusal, because the type of the exception is checked
        // here and not just its text.
        fDB->Request("PUT", "/stations/3", JSON(R"({"Name":"x"})"), TDBUserLevel::ulReadOnly);
        ADD_FAILURE() << "a read-only login changed a station";
    } catch (const E403& e) {
        EXPECT_EQ(e.Message(), "You must be Administrator to perform this operation");
    }
    // One comparison at the end covers the refused changes of every level and the station as well.
    EXPECT_EQ(TableChecksums(fDB->fConnection), before);
}

// Runs the same helper as the PostgreSQL test of this name, so both databases have to withstand
// the same requests.
TEST_F(ItemRoutesTest, HostileInputFailsEveryRouteAndChangesNothing) {
    ExpectHostileRequestsChangeNothing(*fDB);
}

} // namespace
