/*
 * Tests the playlist itself: loading and saving, the unique IDs of its entries, history and error
 * counts, skipping to a time, the bounded recycle bin, and lists that take only certain entries.
 * The fixture registers item classes and storages in the factory; LoadXML builds a list from text
 * and EveryBaseField builds one through setters. Much turns on the metadata kept beside each
 * entry, which holds its ID and state. An ID has to be unique within its list, so an entry that
 * brings in a taken one gets a new GUID.
 */
#include "Playlist/ActionFixtures.h"
#include "Playlist/GoldenFiles.h"
#include "Playlist/PlaylistFixtures.h"

#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include "Classes/Lists/StringsAdapter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// Stands for the file item class of older documents.
class TTestFileItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TTestFileItem, TCueablePlaylistItem, ClassIDAttribute("File"),
                   ClassDescriptionAttribute("File"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

// Stands for the error item class: an entry is an error entry by its interface alone.
class TTestErrorItem : public TPlaylistItem, public virtual IErrorPlaylistItem {
    ONDALIS_OBJECT(TTestErrorItem, TPlaylistItem, ClassIDAttribute("TestError"),
                   ClassDescriptionAttribute("Error"))
public:
    using TPlaylistItem::TPlaylistItem;
};

class PlaylistTest : public PlaylistFixture {
protected:
    void SetUp() override {
        PlaylistFixture::SetUp();
        auto& factory = fInstance->GetFactory();
        // Loading finds item classes through this factory, so they have to be registered before a
        // test calls LoadXML. TTestErrorItem is left out, as the tests create it directly.
        factory.RegisterClass<IPlaylistItem>(TTestItem::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IPlaylistItem>(TTestFileItem::ClassType().CreateAdapter(), 0);
        RegisterPlaylistStorages(factory);
    }
    std::shared_ptr<TTestTimingPlaylist> EveryBaseField();
    IPlaylistPtr LoadXML(const QString& iXML) {
        const auto list = NewPlaylist();
        list->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return list;
    }
};

TEST_F(PlaylistTest, StoredEntriesLoadWithUniqueIDsAndNothingPlaying) {
    const IPlaylistPtr list =
        LoadXML(QStringLiteral("<Playlist Title=\"T\">"
                               "<PlaylistItem Class=\"TestItem\" ID=\"{A}\" State=\"Playing\"/>"
                               "<PlaylistItem Class=\"TestItem\" ID=\"{A}\" State=\"History\"/>"
                               "<MP3File ID=\"{B}\"/>"
                               "<NetworkFile/>"
                               "</Playlist>"));
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetTitle(), QStringLiteral("T"));
    // An entry stored as playing comes back as normal, while the history state at index 1 survives
    // the load.
    EXPECT_EQ(list->GetMetadata(0)->GetState(), TPlaylistItemState::pisNormal);
    EXPECT_EQ(list->GetMetadata(0)->GetUniqueID(), QStringLiteral("{A}"));
    EXPECT_EQ(list->GetMetadata(1)->GetState(), TPlaylistItemState::pisHistory);
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    // Index 1 repeats {A} and index 3 has no ID, so both get a generated GUID in braces with
    // upper-case digits. The first holder of {A} keeps it.
    EXPECT_TRUE(guid.match(list->GetMetadata(1)->GetUniqueID()).hasMatch());
    EXPECT_TRUE(guid.match(list->GetMetadata(3)->GetUniqueID()).hasMatch());
    // The MP3File and NetworkFile elements have no Class attribute; both become items of the class
    // registered as File.
    EXPECT_NE(std::dynamic_pointer_cast<TTestFileItem>(list->GetItem(2)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TTestFileItem>(list->GetItem(3)), nullptr);
    EXPECT_EQ(list->GetMetadata(2)->GetUniqueID(), QStringLiteral("{B}"));
}

TEST_F(PlaylistTest, UnknownOrMissingClassEndsTheLoad) {
    try {
        LoadXML(QStringLiteral("<Playlist><PlaylistItem/></Playlist>"));
        FAIL() << "loaded";
    } catch (const Exception& e) {
        // The element names no class, so nothing follows the colon in the message.
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown class: "));
    }
}

TEST_F(PlaylistTest, InsertingADuplicateIDGivesTheNewEntryANewGUID) {
    const auto list = NewPlaylist();
    list->Add(Cueable(10));
    const QString id = list->GetMetadata(0)->GetUniqueID();
    // This metadata carries an ID that is already in the list. Its entry goes in at index 0 and
    // pushes the first holder to index 1, yet it is the newcomer whose ID changes.
    const auto metadata = CreateObject<TPlaylistItemMetadata>(fInstance);
    metadata->SetUniqueID(id);
    list->InsertWithMetadata(0, Cueable(10), metadata);
    EXPECT_NE(list->GetMetadata(0)->GetUniqueID(), id);
    EXPECT_EQ(list->GetMetadata(1)->GetUniqueID(), id);
}

// The check of a new entry's ID goes by the IDs the other entries hold now: one changed
// since it came in, one gone, one cleared away.
TEST_F(PlaylistTest, NewEntriesAreCheckedAgainstTheIDsTheEntriesHoldNow) {
    const auto list = NewPlaylist();
    list->Add(Cueable(10));
    list->Add(Cueable(10));
    // Two IDs are about to become free: this one when its entry is deleted, the next when its
    // entry is renamed to {R}.
    const QString gone = list->GetMetadata(0)->GetUniqueID();
    const QString before = list->GetMetadata(1)->GetUniqueID();
    const QString renamed = QStringLiteral("{R}");
    list->GetMetadata(1)->SetUniqueID(renamed);
    list->Delete(0);
    // Appends an entry that asks for iID and returns the ID it really got.
    const auto insertWithID = [&](const QString& iID) {
        const auto metadata = CreateObject<TPlaylistItemMetadata>(fInstance);
        metadata->SetUniqueID(iID);
        list->InsertWithMetadata(list->GetCount(), Cueable(10), metadata);
        return list->GetMetadata(list->GetCount() - 1)->GetUniqueID();
    };
    // {R} is held by the one entry left, so a newcomer cannot have it. The two IDs after it are
    // free and are granted as asked.
    EXPECT_NE(insertWithID(renamed), renamed);
    EXPECT_EQ(insertWithID(before), before);
    EXPECT_EQ(insertWithID(gone), gone);
    // The entry that took the ID of a gone one now holds it for the next.
    EXPECT_NE(insertWithID(gone), gone);
    list->Clear();
    // Clear frees the IDs along with the entries, so {R} can be used again.
    EXPECT_EQ(insertWithID(renamed), renamed);
}

// A playlist whose one entry sets every field of the item base and of its metadata.
std::shared_ptr<TTestTimingPlaylist> PlaylistTest::EveryBaseField() {
    // The tests load the saved form again after this call, so the classes of the actions added
    // below have to be known to the factory by then.
    RegisterFixtureActions(fInstance->GetFactory());
    const auto list = NewPlaylist();
    list->BeginUpdate();
    // The umlauts, ampersand, quotes and angle brackets exercise both the encoding and the XML
    // escaping.
    list->SetTitle(QStringLiteral("Früh & \"Café\" <live>"));
    list->SetBaseTime(cDay + At(6, 0));
    list->SetTag(7);
    const auto item = NewItem<TTestItem>();
    item->SetTitle(QStringLiteral("Title – ünï"));
    item->SetArtist(QStringLiteral("Artist"));
    item->SetItemType(TPlaylistItemType::pitBreak);
    item->SetDuration(12.5);
    item->SetEndType(QStringLiteral("Fade"));
    item->SetComment(QStringLiteral("Comment"));
    item->SetDatabase(QStringLiteral("DB"));
    item->SetDatabaseID(QStringLiteral("42"));
    item->SetExternalID(QStringLiteral("X1"));
    item->SetTiming(TTiming::timSoft);
    item->SetFixTime(At(7, 30));
    item->SetFixTimeFrame(15);
    item->SetIconFilename(QStringLiteral("icon.png"));
    item->GetIconData()->SetBase64String(QStringLiteral("AAEC"));
    item->GetAttributes()->Add(QStringLiteral("b=2"))->Add(QStringLiteral("a=1"));
    item->GetVolumeEnvelope()->AddPoint(1, -6, QString());
    const auto start = CreateObject<TJournalAction>(fInstance);
    start->SetTitle(QStringLiteral("at start"));
    item->GetStartActions()->Add(start);
    const auto stop = CreateObject<TJournalAction>(fInstance);
    stop->SetTitle(QStringLiteral("at stop"));
    item->GetStopActions()->Add(stop);
    item->SetOptions({TPlaylistItemOption::pioNoLogging, TPlaylistItemOption::pioHourlyFixTime});
    item->SetCustomized(true);
    item->SetColor(0x0080FF);
    list->Add(item);
    // GetMetadata goes by index, so the item has to be in the list first. The ID is set by hand
    // because a generated GUID would differ from run to run and could not match the golden file.
    const auto metadata = list->GetMetadata(0);
    metadata->SetUniqueID(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    metadata->SetState(TPlaylistItemState::pisHistory);
    metadata->SetFlags({TPlaylistItemFlag::pifDummy});
    list->EndUpdate();
    return list;
}

TEST_F(PlaylistTest, SavedDocumentIsTheGoldenFileByteForByte) {
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("saved.kxp"));
    EveryBaseField()->SaveToFile(saved);
    const QByteArray golden = ReadFileBytes(PlaylistTestData("EveryBaseField.kxp"));
    // Stops here when the golden file gives no bytes, as comparing with nothing would prove
    // nothing.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(ByteDifference(ReadFileBytes(saved), golden), QString());

    // Read back and written again: the same bytes.
    const auto loaded = NewPlaylist();
    // Reads the golden file and not the one just saved, so that loading is checked independently
    // of the save above.
    loaded->LoadFromFile(PlaylistTestData("EveryBaseField.kxp"));
    const QString again = folder.filePath(QStringLiteral("again.kxp"));
    loaded->SaveToFile(again);
    EXPECT_EQ(ByteDifference(ReadFileBytes(again), golden), QString());
}

TEST_F(PlaylistTest, ClipboardFormRoundTripsAndPastedDuplicatesGetNewIDs) {
    const auto list = EveryBaseField();
    EXPECT_EQ(list->GetClipboardFormatName(), QStringLiteral("Ondalis Playlist"));
    // The clipboard carries the indented document text without a declaration.
    const QString copied = list->GetXML(true);
    // In the attribute value &, quotes and < are escaped, while > stays as it is.
    EXPECT_TRUE(
        copied.startsWith(QStringLiteral("<Playlist Title=\"Früh &amp; &quot;Café&quot; &lt;live>\" ")))
        << copied.toStdString();
    // The file writes CR LF, the text form LF.
    const QByteArray golden = ReadFileBytes(PlaylistTestData("EveryBaseField.kxp")).replace("\r\n", "\n");
    // A result of -1 means not found: the copied text has to appear in one piece inside the file,
    // indentation included.
    EXPECT_NE(golden.indexOf(copied.toUtf8()), -1) << "the clipboard text is the file's document element";

    const auto pasted = std::dynamic_pointer_cast<IPlaylist>(list->CreateEmpty());
    ASSERT_TRUE(pasted);
    pasted->LoadFromXML(CreateXMLDocFromXML(copied)->GetDocumentElement());
    // The pasted list was empty, so the stored ID met no other and was kept. Otherwise the two
    // texts would differ.
    EXPECT_EQ(pasted->GetXML(true), copied);
    EXPECT_EQ(pasted->GetTitle(), list->GetTitle());
    EXPECT_EQ(pasted->GetItem(0)->GetTitle(), QStringLiteral("Title – ünï"));

    // Here the ID is taken. The pasted entry goes in at index 0 and gets a new one; the original
    // moves to index 1 and keeps its own.
    list->InsertList(0, pasted, true);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_NE(list->GetMetadata(0)->GetUniqueID(), list->GetMetadata(1)->GetUniqueID());
    EXPECT_EQ(list->GetMetadata(1)->GetUniqueID(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
}

TEST_F(PlaylistTest, SavedWithTheMetadataFilterHasNoEntryMetadata) {
    const auto list = NewPlaylist();
    list->Add(Cueable(10));
    const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
    // The entry has metadata from the moment it was added, but the pidMetadata filter keeps its ID
    // and state out of the element.
    const ISXMLNodePtr element = list->SaveAsXML(document, pidMetadata);
    const ISXMLNodePtr entry = element->GetChildNodes()->GetItem(0);
    EXPECT_FALSE(entry->HasAttribute(QStringLiteral("ID")));
    EXPECT_FALSE(entry->HasAttribute(QStringLiteral("State")));
    EXPECT_EQ(list->GetClipboardFormatName(), QStringLiteral("Ondalis Playlist"));
}

TEST_F(PlaylistTest, HistoryCountsNextAndContentPlaylists) {
    const auto list = NewPlaylist();
    const IPlaylistItemPtr a = Cueable(1), b = Cueable(1), c = Cueable(1);
    list->Add(a);
    list->Add(b);
    list->Add(c);
    list->GetMetadata(0)->SetState(TPlaylistItemState::pisHistory);
    list->GetMetadata(2)->SetState(TPlaylistItemState::pisHistory);
    // The states are history, normal, history. GetHistoryCount stops at the first entry that is
    // not history and gives 1, while the total also counts the one at index 2.
    EXPECT_EQ(list->GetHistoryCount(), 1);
    EXPECT_EQ(list->GetTotalHistoryCount(), 2);
    EXPECT_EQ(list->GetNext(a), b);
    // The last entry has no next one, and neither has an item that is not in the list. Both give
    // null and no error.
    EXPECT_EQ(list->GetNext(c), nullptr);
    EXPECT_EQ(list->GetNext(Cueable(1)), nullptr);

    const auto content = CreateObject<TOnlyCueablePlaylist>(fInstance, false);
    content->Add(Cueable(1));
    // A refused entry leaves the list as it was, so the count stays at 1.
    EXPECT_THROW(content->Add(NewItem<TTestItem>()), EMessage);
    EXPECT_EQ(content->GetCount(), 1);
}

TEST_F(PlaylistTest, SkipToTimeDropsEarlierEntriesAndCuesIn) {
    const auto list = NewPlaylist();
    list->BeginUpdate();
    list->SetBaseTime(At(10, 0));
    list->Add(Cueable(60));
    list->Add(Cueable(120));
    list->EndUpdate();
    // This lies before the base time, so no entry has passed and nothing is dropped.
    list->SkipToTime(cDay + At(9, 0));
    EXPECT_EQ(list->GetCount(), 2);
    // The entries start at 10:00:00 and 10:01:00. At 10:01:30 the first has ended and is dropped,
    // and the second is 30 s in, so its Cue In becomes 30. The comparison allows a small error
    // from the time arithmetic.
    list->SkipToTime(cDay + At(10, 1, 30));
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_NEAR(list->GetItem(0)->GetCuePosition(TCuePositionType::ptCueIn), 30, 0.001);
}

TEST_F(PlaylistTest, RecycleBinKeepsTheLatestWithinItsBound) {
    const auto bin = CreateObject<TRecycleBinPlaylist>(fInstance, false);
    EXPECT_EQ(bin->GetMaxSize(), 100);
    std::vector<IPlaylistItemPtr> items;
    for (int i = 0; i < 103; ++i) {
        items.push_back(Cueable(i));
        // New entries go in at the front, so the oldest ones gather at the end, and that is where
        // the bound cuts.
        bin->Insert(0, items.back());
    }
    ASSERT_EQ(bin->GetCount(), 100);
    EXPECT_EQ(bin->GetItem(0), items[102]);
    // Index 99 is 99 places behind item 102, which is item 3; items 0 to 2 have dropped out.
    EXPECT_EQ(bin->GetItem(99), items[3]);
    // Lowering the bound trims the list at once, not at the next insert: items 102 down to 93
    // remain.
    bin->SetMaxSize(10);
    ASSERT_EQ(bin->GetCount(), 10);
    EXPECT_EQ(bin->GetItem(9), items[93]);
    bin->Delete(0);
    EXPECT_EQ(bin->GetCount(), 9);
    // A size of 0 lifts the bound: the 9 entries left and 20 new ones make 29.
    bin->SetMaxSize(0);
    for (int i = 0; i < 20; ++i)
        bin->Insert(0, Cueable(1));
    EXPECT_EQ(bin->GetCount(), 29);
}

TEST_F(PlaylistTest, ErrorEntriesAreCountedAtEveryRecalculation) {
    const auto list = NewPlaylist();
    EXPECT_EQ(list->GetErrorCount(), 0);
    list->BeginUpdate();
    list->Add(NewItem<TTestErrorItem>());
    list->Add(Cueable(10));
    list->Add(NewItem<TTestErrorItem>());
    list->Add(NewItem<TTestItem>());
    list->EndUpdate();
    // Two of the four entries support the error interface; the cueable one and the plain one do
    // not count.
    EXPECT_EQ(list->GetErrorCount(), 2);
    list->Delete(0);
    EXPECT_EQ(list->GetErrorCount(), 1);
    // Entries that come, go and move are known for what they are, whatever memory they reuse.
    list->Move(1, 2);
    const IPlaylistItemPtr replacement = Cueable(5);
    list->Insert(1, replacement);
    EXPECT_EQ(list->GetErrorCount(), 1);
    EXPECT_EQ(list->GetItem(1), replacement);
    // After the delete the order was cueable, error, plain. The move swapped the last two and the
    // insert at index 1 pushed them back by one, so the error entry is now at index 3.
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(list->GetItem(3)));
    list->Clear();
    EXPECT_EQ(list->GetErrorCount(), 0);
}

TEST_F(PlaylistTest, ContentPlaylistsTakeCueableAndErrorEntriesOnly) {
    const auto content = CreateObject<TOnlyCueablePlaylist>(fInstance, false);
    const auto error = NewItem<TTestErrorItem>();
    content->Add(error);
    content->Add(Cueable(1));
    const auto jingle = NewItem<TTestItem>();
    jingle->SetTitle(QStringLiteral("Jingle"));
    try {
        // Insert applies the same check as Add. The message names the item by type and title, and
        // the test item is a break although its title says Jingle.
        content->Insert(1, jingle);
        ADD_FAILURE() << "a break item was taken";
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral(
                      "The item 'Break (Jingle)' has an invalid type and cannot be added to this playlist."));
    }
    // The refused insert left both entries in place and in order. The error entry was accepted and
    // is counted in this kind of list too.
    ASSERT_EQ(content->GetCount(), 2);
    EXPECT_EQ(content->GetItem(0), error);
    EXPECT_EQ(content->GetErrorCount(), 1);
}
