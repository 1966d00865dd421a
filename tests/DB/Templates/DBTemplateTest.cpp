/*
 * Tests hour templates with their items, and music and transition templates, from timing to XML
 * and storage. Each test works in its own instance, whose factory makes items by class ID, so the
 * item classes must be registered before an item is made or loaded. Timing tests fill a template
 * and read the offsets, durations and flags it keeps as metadata for each position. Persistence
 * tests take the XML text as the measure: an object is written, read back by another route and
 * written again, and the two texts must agree.
 */
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTransitionRule.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/SubPlaylistDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class DBTemplateTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterDBTemplateItemClasses(fInstance->GetFactory());
        RegisterSubPlaylistDBTemplateItemClasses(fInstance->GetFactory());
    }
    // The test bodies hold their templates and items in locals, so those references are gone when
    // the instance is released here.
    void TearDown() override { ReleaseInstance(fInstance); }

    template <class T>
    std::shared_ptr<T> New() {
        return CreateObject<T>(fInstance);
    }
    // Gives null if the created object is not an IDBTemplateItem, because the cast then fails.
    IDBTemplateItemPtr NewItem(const QString& iClassID) {
        return std::dynamic_pointer_cast<IDBTemplateItem>(
            fInstance->GetFactory().CreateObjectByClassID(InterfaceID<IDBTemplateItem>(), iClassID));
    }
    // Hands the root element itself to the template. What LoadFromXML raises passes through to the
    // caller, and the half-loaded template is then lost; a test that wants to look at it must
    // create the template itself.
    std::shared_ptr<TDBTemplate> LoadTemplate(const QString& iXML) {
        auto result = New<TDBTemplate>();
        result->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return result;
    }
    template <class T>
    std::shared_ptr<T> LoadXML(const QString& iXML) {
        auto result = New<T>();
        result->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return result;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

// What a case sets on one item. Duration, FixSeconds and FixTimeFrame are in seconds, FixSeconds
// counted from the start of the hour. A soft position with a frame of 0 has no limit on its delay,
// which is not the same as a delay of zero.
struct TPositionSpec {
    const char* ClassID;
    TTiming Timing;
    TTimeValue Duration;
    bool Infinite;
    int FixSeconds;
    int FixTimeFrame;
};

// What the pass must give for one position, in seconds. Duration is the time left after any cut,
// not the item's own, and Underrun is the gap before the position. An Offset of -1 means that the
// position has no place in the hour, and in the cases it goes with Overflow.
struct TExpected {
    TTimeValue Offset;
    TTimeValue Duration;
    TTimeValue Underrun;
    bool FixedStart;
    bool Overflow;
};

// Positions and Expected run in parallel: the entry at one index in each belongs to the same item.
struct TTimingCase {
    const char* Name;
    std::vector<TPositionSpec> Positions;
    std::vector<TExpected> Expected;
};

constexpr auto N = TTiming::timNormal;
constexpr auto H = TTiming::timHard;
constexpr auto S = TTiming::timSoft;
constexpr auto B = TTiming::timBacktimed;

// Positions follow one another from 0 until a fixed one sets the clock. A hard position starts at
// its time whatever comes before it, a soft one may wait for the position before it, and a
// backtimed one is placed so that it ends where the next fixed one starts.
TEST_F(DBTemplateTest, TheTimingPassGivesEachPositionItsOffsetDurationAndGap) {
    // Two items of 60 s would end at 120. A hard start at 90 cuts the second to 30 s; a soft one
    // with a frame of 10 starts at 90 + 10 = 100 and leaves it 40 s; a soft one without a frame
    // waits until 120. The backtimed item starts at 600 - 30 = 570, which is also the gap before
    // it. After 100 s of content, a hard start at 300 has an underrun of 200. An infinite item
    // takes all the time up to the next fixed start, so the normal items between them get no
    // place.
    const std::vector<TTimingCase> cases = {
        {"a hard first position at 0:30:00",
         {{"Specific", H, 60, false, 1800, 0}},
         {{1800, 60, 1800, true, false}}},
        {"soft without frame lets the position before it finish",
         {{"Specific", N, 60, false, 0, 0},
          {"Specific", N, 60, false, 0, 0},
          {"Specific", S, 60, false, 90, 0}},
         {{0, 60, 0, false, false}, {60, 60, 0, false, false}, {120, 60, 0, true, false}}},
        {"soft with a frame of 10 s starts at most 10 s late and cuts the rest",
         {{"Specific", N, 60, false, 0, 0},
          {"Specific", N, 60, false, 0, 0},
          {"Specific", S, 60, false, 90, 10}},
         {{0, 60, 0, false, false}, {60, 40, 0, false, false}, {100, 60, 0, true, false}}},
        {"hard cuts the position before it",
         {{"Specific", N, 60, false, 0, 0},
          {"Specific", N, 60, false, 0, 0},
          {"Specific", H, 60, false, 90, 0}},
         {{0, 60, 0, false, false}, {60, 30, 0, false, false}, {90, 60, 0, true, false}}},
        {"a backtimed position ends at the fixed time",
         {{"Specific", B, 30, false, 0, 0}, {"Specific", H, 60, false, 600, 0}},
         {{570, 30, 570, true, false}, {600, 60, 0, true, false}}},
        {"a gap before a hard position is its underrun",
         {{"Specific", N, 100, false, 0, 0}, {"Specific", H, 60, false, 300, 0}},
         {{0, 100, 0, false, false}, {300, 60, 200, true, false}}},
        {"an infinite position fills up to the next fixed one",
         {{"RandomFill", N, 0, true, 0, 0},
          {"Specific", N, 60, false, 0, 0},
          {"Specific", N, 60, false, 0, 0},
          {"Specific", H, 60, false, 1200, 0}},
         {{0, 1200, 0, false, false},
          {-1, 0, 0, false, true},
          {-1, 0, 0, false, true},
          {1200, 60, 0, true, false}}},
        {"after an infinite position without a fixed one nothing has a place",
         {{"Specific", N, 60, false, 0, 0},
          {"RandomFill", N, 0, true, 0, 0},
          {"Specific", N, 60, false, 0, 0}},
         {{0, 60, 0, false, false}, {60, 0, 0, false, false}, {-1, 0, 0, false, true}}},
    };
    for (const TTimingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto hour = New<TDBTemplate>();
        {
            // The locker lives in the inner block only: all positions are added under it, and it
            // is released before the metadata is read.
            TUpdateObject::TUpdateLocker lock(*hour);
            for (const TPositionSpec& p : c.Positions) {
                const IDBTemplateItemPtr item = NewItem(QString::fromUtf8(p.ClassID));
                item->SetTiming(p.Timing);
                item->SetDuration(p.Duration);
                item->SetInfinite(p.Infinite);
                // The fixed time is a fraction of a day, whereas durations, frames and offsets are
                // seconds: 1800 s is 1800 / 86400 = 1/48 of a day.
                item->SetFixTime(SecondsToDays(p.FixSeconds));
                item->SetFixTimeFrame(p.FixTimeFrame);
                hour->Add(item);
            }
        }
        // Fatal, because the loop runs to the template's count and indexes Expected without a
        // bounds check.
        ASSERT_EQ(hour->GetCount(), static_cast<int>(c.Expected.size()));
        for (int i = 0; i < hour->GetCount(); ++i) {
            SCOPED_TRACE(i);
            const IDBTemplateItemMetadataPtr m = hour->GetMetadata(i);
            const TExpected& e = c.Expected[static_cast<std::size_t>(i)];
            // The comparison allows a few units in the last place. An offset that comes from a
            // fixed time has been a fraction of a day, which a double need not hold exactly.
            EXPECT_DOUBLE_EQ(m->GetCalculatedDuration(TDBTemplateItemDurationType::tidtOffset), e.Offset);
            EXPECT_DOUBLE_EQ(m->GetCalculatedDuration(TDBTemplateItemDurationType::tidtDuration), e.Duration);
            EXPECT_DOUBLE_EQ(m->GetCalculatedDuration(TDBTemplateItemDurationType::tidtUnderrun), e.Underrun);
            EXPECT_EQ(m->GetStatusFlags().Contains(TDBTemplateItemStatusFlag::tisfFixedStart), e.FixedStart);
            EXPECT_EQ(m->GetStatusFlags().Contains(TDBTemplateItemStatusFlag::tisfOverflow), e.Overflow);
        }
    }
}

// A change to an item already in the template must move the items after it. The metadata object is
// fetched once and must show the new offset itself, without a second GetMetadata.
TEST_F(DBTemplateTest, AChangedItemRunsThePassAgain) {
    const auto hour = New<TDBTemplate>();
    const IDBTemplateItemPtr first = NewItem(QStringLiteral("Specific"));
    first->SetDuration(60);
    hour->Add(first);
    hour->Add(NewItem(QStringLiteral("Specific")));
    const IDBTemplateItemMetadataPtr second = hour->GetMetadata(1);
    EXPECT_DOUBLE_EQ(second->GetCalculatedDuration(TDBTemplateItemDurationType::tidtOffset), 60);
    first->SetDuration(90);
    // The new offset may come some time after SetDuration returns, so the test waits for it. After
    // Add, the offset above is right at once.
    EXPECT_TRUE(WaitUntil(
        [&] { return second->GetCalculatedDuration(TDBTemplateItemDurationType::tidtOffset) == 90; }));
}

// Every kind, written by the old program's forms too: no class, "Folder" and "Type" children,
// and the former names of the sub-playlist kinds.
const char* const cEveryKind =
    "<DBTemplate Name=\"Morning\" Description=\"Weekdays\">"
    "<DBTemplateItem><Folder>12</Folder><Type>Music</Type></DBTemplateItem>"
    "<DBTemplateItem Class=\"RandomFill\" Infinite=\"true\" ExtraDuration=\"30\" Folder=\"5\" "
    "Recursive=\"true\">"
    "<Attributes><Item><Name>genre</Name><Value>rock</Value></Item><Item><Name>Bpm</Name><Value>120</Value></"
    "Item>"
    "</Attributes></DBTemplateItem>"
    "<DBTemplateItem Class=\"Specific\" Item=\"77\" Opener=\"3\" Closer=\"0\" Timing=\"Soft\" "
    "FixTime=\"00:15:00\" "
    "FixTimeFrame=\"20\"><Options><Option Name=\"ContainerIfMany\" Value=\"on\"/></Options>"
    "<HourRestrictions>000000000000000000000000</HourRestrictions></DBTemplateItem>"
    "<DBTemplateItem Class=\"MusicOneSong\" Duration=\"210\" Block=\"3\"/>"
    "<DBTemplateItem Class=\"MusicBlock\" Block=\"17\"/>"
    "<DBTemplateItem Class=\"MusicFill\" Infinite=\"true\"/>"
    "<DBTemplateItem Class=\"Dummy\" ItemTitle=\"Gap\" ItemArtist=\"Nobody\" ItemType=\"Jingle\" "
    "Duration=\"5\"/>"
    "<DBTemplateItem Class=\"StartOfHour\" ItemTitle=\"Start of hour\" Timing=\"Hard\"/>"
    "<DBTemplateItem Class=\"EndOfHour\" ItemTitle=\"End of hour\" Timing=\"Hard\" FixTime=\"01:00:00\"/>"
    "<DBTemplateItem Class=\"CategoryContainer\" SubPlaylist=\"2\" Title=\"News\" ItemType=\"News\"/>"
    "<DBTemplateItem Class=\"NextFromCategory\" SubPlaylist=\"1\"/>"
    "<DBTemplateItem Class=\"AllFromCategory\" SubPlaylist=\"1\" Timing=\"Backtimed\"/>"
    "</DBTemplate>";

TEST_F(DBTemplateTest, EveryKindAndTheOlderFormsRoundTripThroughXMLAndStorage) {
    const auto hour = LoadTemplate(QString::fromUtf8(cEveryKind));
    // Fatal, because items up to index 11 are read below.
    ASSERT_EQ(hour->GetCount(), 12);
    // The first element names no class and keeps its values in child elements. It must load as a
    // random item, with Folder and Type taken from those children.
    const auto random = std::dynamic_pointer_cast<IRandomDBTemplateItem>(hour->GetItem(0));
    ASSERT_TRUE(random);
    EXPECT_EQ(random->GetFolder(), QStringLiteral("12"));
    EXPECT_EQ(random->GetItemType(), TPlaylistItemType::pitMusic);
    // The indexes follow the order in cEveryKind. These three were written under their former
    // class names, so the interface of each object shows that the right kind was made.
    EXPECT_TRUE(std::dynamic_pointer_cast<ISubPlaylistContainerDBTemplateItem>(hour->GetItem(9)));
    EXPECT_TRUE(std::dynamic_pointer_cast<INextFromSubPlaylistDBTemplateItem>(hour->GetItem(10)));
    EXPECT_TRUE(std::dynamic_pointer_cast<IAllFromSubPlaylistDBTemplateItem>(hour->GetItem(11)));
    EXPECT_EQ(hour->GetItem(4)->GetField(QStringLiteral("Block")).toInt(), 17);
    EXPECT_EQ(hour->GetItem(2)->GetOptions(),
              TDBTemplateItemOptions{TDBTemplateItemOption::tioContainerIfMany});

    // This text is the measure for both round trips below. It cannot show what the first load
    // itself lost, which is why single values are checked before it.
    const QString xml = hour->GetXML(false);
    // The older forms are written as today's; the attribute filter in the order of its names.
    EXPECT_TRUE(
        xml.startsWith(QStringLiteral("<DBTemplate Name=\"Morning\" Description=\"Weekdays\">"
                                      "<DBTemplateItem Class=\"Random\" Folder=\"12\" ItemType=\"Music\"/>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Attributes><Item><Name>Bpm</Name><Value>120</Value></Item>"
                                            "<Item><Name>genre</Name>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Class=\"SubPlaylistContainer\"")));
    // In the input the word occurs only in the three former class names, so its absence shows that
    // all three are written under their present ones.
    EXPECT_FALSE(xml.contains(QStringLiteral("Category")));

    const auto fromStorage = New<TDBTemplate>();
    // Storage documents and XML have separate load paths; both must lead back to the same text.
    fromStorage->Load(hour->Save(0));
    EXPECT_EQ(fromStorage->GetXML(false), xml);
    const auto again = LoadTemplate(xml);
    EXPECT_EQ(again->GetXML(false), xml);
}

TEST_F(DBTemplateTest, AnUnknownClassStopsTheLoadAndKeepsWhatWasRead) {
    // Created outside the try block so that its content can still be looked at after the
    // exception.
    const auto hour = New<TDBTemplate>();
    try {
        hour->LoadFromXML(
            CreateXMLDocFromXML(QStringLiteral("<DBTemplate><DBTemplateItem Class=\"Specific\"/>"
                                               "<DBTemplateItem Class=\"random\"/>"
                                               "<DBTemplateItem Class=\"Dummy\"/></DBTemplate>"))
                ->GetDocumentElement());
        FAIL() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown class: random"));
    }
    // Class names are case-sensitive, so "random" is refused although "Random" exists. The item
    // before it stays, and the valid Dummy after it is not reached: the count is 1, neither 0 nor
    // 2.
    EXPECT_EQ(hour->GetCount(), 1);

    // Storage documents are not translated: an item without a class has none.
    const auto source =
        LoadTemplate(QStringLiteral("<DBTemplate><DBTemplateItem Class=\"Dummy\"/></DBTemplate>"));
    const IPersistentObjectPtr stored = source->Save(0)->AsObject();
    IPersistentArrayPtr items;
    ASSERT_TRUE(stored->FindArray(QStringLiteral("Items"), items));
    // In XML the same omission gives a random item, as the first element of cEveryKind shows. Here
    // the load fails, and the message ends after the colon and space because the name is empty.
    items->GetItem(0)->AsObject()->DeleteValue(QStringLiteral("Class"));
    try {
        New<TDBTemplate>()->Load(stored);
        FAIL() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown class: "));
    }
}

TEST_F(DBTemplateTest, NewItemsWriteOnlyWhatDiffersFromTheDeclaredDefaults) {
    // A new item may start with values other than the declared defaults, and just these must be
    // written. RandomFill and MusicFill start as infinite, MusicOneSong with 210 s, and the start
    // and end of the hour with a title and hard timing.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Random", "<DBTemplateItem Class=\"Random\" Folder=\"unsorted\"/>"},
        {"RandomFill", "<DBTemplateItem Class=\"RandomFill\" Folder=\"unsorted\" Infinite=\"true\"/>"},
        {"Specific", "<DBTemplateItem Class=\"Specific\"/>"},
        {"MusicOneSong", "<DBTemplateItem Class=\"MusicOneSong\" Duration=\"210.000\"/>"},
        {"MusicBlock", "<DBTemplateItem Class=\"MusicBlock\"/>"},
        {"MusicFill", "<DBTemplateItem Class=\"MusicFill\" Infinite=\"true\"/>"},
        {"Dummy", "<DBTemplateItem Class=\"Dummy\"/>"},
        {"StartOfHour",
         "<DBTemplateItem Class=\"StartOfHour\" ItemTitle=\"Start of hour\" Timing=\"Hard\"/>"},
        {"EndOfHour", "<DBTemplateItem Class=\"EndOfHour\" ItemTitle=\"End of hour\" Timing=\"Hard\" "
                      "FixTime=\"01:00:00\"/>"},
        {"SubPlaylistContainer", "<DBTemplateItem Class=\"SubPlaylistContainer\"/>"},
    };
    for (const auto& [classID, expected] : cases) {
        SCOPED_TRACE(classID);
        const IDBTemplateItemPtr item = NewItem(QString::fromUtf8(classID));
        // Fatal, because a class ID that gives no item would leave a null pointer for the calls
        // below.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetXML(false), QString::fromUtf8(expected));
        EXPECT_EQ(item->GetCapabilities(),
                  (TDBTemplateItemCapabilities{TDBTemplateItemCapability::ticTiming,
                                               TDBTemplateItemCapability::ticOpenerCloser}));
    }
    // Loading applies the declared defaults, not those of a new item.
    const auto loaded = LoadTemplate(QStringLiteral("<DBTemplate><DBTemplateItem Class=\"MusicOneSong\"/>"
                                                    "<DBTemplateItem Class=\"MusicFill\"/>"
                                                    "<DBTemplateItem Class=\"StartOfHour\"/></DBTemplate>"));
    // The declared default is 0 while a new item has 210. If the writer left out the 210 of a new
    // item, the item would come back from its own XML with a duration of 0. The same holds for
    // Infinite and Timing below.
    EXPECT_EQ(loaded->GetItem(0)->GetDuration(), 0);
    // The declared default for Block is 1, so the attribute may be missing and still give a valid
    // block number.
    EXPECT_EQ(loaded->GetItem(0)->GetField(QStringLiteral("Block")).toInt(), 1);
    EXPECT_FALSE(loaded->GetItem(1)->GetInfinite());
    EXPECT_EQ(loaded->GetItem(2)->GetTiming(), TTiming::timNormal);
}

// Setting the value that an item already has must send nothing. A new Specific item has normal
// timing, so of the two calls below only the second is a change.
TEST_F(DBTemplateTest, OnlyAChangedTimingRaisesItsChangeBit) {
    const IDBTemplateItemPtr item = NewItem(QStringLiteral("Specific"));
    TMessageRecorder received;
    TDefaultMessageQueue observer(fInstance, QStringLiteral("TTemplateItemObserver"));
    // The handler keeps a reference to the recorder, so the recorder is declared before the queue
    // and outlives it.
    observer.SetOnMessage([&](const IBaseMessagePtr& m) { received.Record(m); });
    item->AddObserver(observer.GetHandle());
    item->SetTiming(TTiming::timNormal);
    item->SetTiming(TTiming::timHard);
    ASSERT_TRUE(received.WaitFor(1));
    // The first message has arrived, but a wrong second one could still be on its way. Waiting for
    // delivery gives it time to arrive, so that the count of exactly one means something.
    EXPECT_TRUE(WaitForDelivery(fInstance));
    const auto messages = received.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // Compared for equality rather than tested for the bit, so a message that also reports other
    // changes fails.
    EXPECT_EQ(messages[0]->GetData(0).toUInt(), cdTITiming);
    // The queue is destroyed before the item, as locals go in reverse order, so its handle is
    // withdrawn while both exist.
    item->RemoveObserver(observer.GetHandle());
}

// The text has one character for each hour of the week, at index (Day - 1) * 24 + Hour. Day 7,
// hour 23 is 6 * 24 + 23 = 167, the last of 168. Hours beyond the end of the text are used: with
// only 24 zeros, day 1 is off, but day 2, hour 5 at index 29 is on. An empty text therefore
// restricts nothing.
TEST_F(DBTemplateTest, HourRestrictionsUseEveryHourTheTextDoesNotSkip) {
    const QString mondaysOff = QString(24, QLatin1Char('0'));
    QString sundayLastOff = QString(168, QLatin1Char('1'));
    // Neither '0' nor '1': such a character also switches its hour off.
    sundayLastOff[167] = QLatin1Char('x');
    struct TCase {
        QString Text;
        int Day;
        int Hour;
        bool Used;
    };
    for (const TCase& c : std::vector<TCase>{{mondaysOff, 1, 5, false},
                                             {mondaysOff, 2, 5, true},
                                             {QString(), 7, 23, true},
                                             {QString(168, QLatin1Char('1')), 7, 23, true},
                                             {sundayLastOff, 7, 23, false},
                                             {sundayLastOff, 7, 22, true}}) {
        SCOPED_TRACE(c.Text.toStdString() + " " + std::to_string(c.Day) + " " + std::to_string(c.Hour));
        EXPECT_EQ(HourRestrictionsAllow(c.Text, c.Day, c.Hour), c.Used);
    }
    // The text "0" counts as no ID, just as an empty one does.
    EXPECT_FALSE(IsTemplateItemIDSet(QStringLiteral("0")));
    EXPECT_FALSE(IsTemplateItemIDSet(QString()));
    EXPECT_TRUE(IsTemplateItemIDSet(QStringLiteral("12")));
}

TEST_F(DBTemplateTest, ANewMusicTemplateWritesItsPatternAndSixteenBareBlocks) {
    const auto music = New<TDBMusicTemplate>();
    QString expected = QStringLiteral("<TDBMusicTemplate><FilenameFormat>%Y-%M-%D-%h.m3u</FilenameFormat>");
    for (int block = 1; block <= 16; ++block)
        expected += QStringLiteral("<BlockConfig Block=\"%1\"/>").arg(block);
    expected += QStringLiteral("</TDBMusicTemplate>");
    EXPECT_EQ(music->GetXML(false), expected);
    // Blocks are numbered from 1, not from 0, and the numbers on either side of 1 to 16 raise an
    // error.
    EXPECT_THROW(music->GetBlockConfig(0), ERangeError);
    EXPECT_THROW(music->GetBlockConfig(17), ERangeError);
    // No rules, no "TransitionRules" member either.
    EXPECT_FALSE(music->Save(0)->AsObject()->FindValue(QStringLiteral("TransitionRules")));
}

TEST_F(DBTemplateTest, AMusicTemplateLoadsTheBlocksItNamesAndIgnoresOthers) {
    const auto music = LoadXML<TDBMusicTemplate>(QStringLiteral(
        "<TDBMusicTemplate Name=\"Pop\"><ImportStyle>Day</ImportStyle><FileFormat>CSV</FileFormat>"
        "<TransitionRules><TransitionRule Class=\"Whatever\" MusicItemCount=\"3\" "
        "Folder=\"9\"/></TransitionRules>"
        "<BlockConfig Block=\"3\" Source=\"Hybrid\" Mode=\"Random\"><BlockConfigItem Folder=\"4\"/>"
        "<BlockConfigItem><Mode>SpecificItem</Mode><Item>55</Item><Opener>1</Opener></BlockConfigItem></"
        "BlockConfig>"
        "<BlockConfig Block=\"5\"><BlockConfigItem Folder=\"1\"/></BlockConfig>"
        "<BlockConfig Block=\"5\"><BlockConfigItem Folder=\"2\"/><BlockConfigItem "
        "Folder=\"3\"/></BlockConfig>"
        "<BlockConfig Block=\"17\"><BlockConfigItem Folder=\"6\"/></BlockConfig>"
        "<BlockConfig Block=\"abc\"><BlockConfigItem Folder=\"7\"/></BlockConfig>"
        "<Other/></TDBMusicTemplate>"));
    // Block 5 is named twice and the later element replaces the earlier, so it has 2 items and not
    // 3. The numbers 17 and "abc" name no block, and their items must not turn up in another one.
    for (int block = 1; block <= 16; ++block) {
        SCOPED_TRACE(block);
        EXPECT_EQ(music->GetBlockConfig(block)->GetCount(), block == 3 ? 2 : block == 5 ? 2 : 0);
    }
    EXPECT_EQ(music->GetBlockConfig(3)->GetField(QStringLiteral("Source")).toInt(),
              static_cast<int>(TDBMusicSource::dmsHybrid));
    // The first item comes from the second element for block 5; folder 1 of the first element is
    // gone.
    EXPECT_EQ(music->GetBlockConfig(5)->GetItem(0)->GetField(QStringLiteral("Folder")).toString(),
              QStringLiteral("2"));
    // A stored template without a pattern has none.
    EXPECT_EQ(music->GetField(QStringLiteral("FilenameFormat")).toString(), QString());
    const QString xml = music->GetXML(false);
    // The Class attribute of the rule neither stops the load nor is written back.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<TransitionRules><TransitionRule MusicItemCount=\"3\" Folder=\"9\"/></TransitionRules>")))
        << xml.toStdString();

    const auto fromStorage = New<TDBMusicTemplate>();
    fromStorage->Load(music->Save(0));
    EXPECT_EQ(fromStorage->GetXML(false), xml);
    const auto copy = New<TDBMusicTemplate>();
    copy->AssignCopy(music);
    EXPECT_EQ(copy->GetXML(false), xml);
    // The copy must own its items: equal XML alone would also hold if both templates shared them,
    // and a change to one would then show in the other.
    EXPECT_NE(copy->GetBlockConfig(3)->GetItem(0), music->GetBlockConfig(3)->GetItem(0));

    // Of twenty stored blocks the first sixteen load.
    const IPersistentObjectPtr stored = music->Save(0)->AsObject();
    IPersistentArrayPtr blocks;
    ASSERT_TRUE(stored->FindArray(QStringLiteral("BlockConfig"), blocks));
    // Four more entries on top of the sixteen make twenty. The XML must stay the same, so the
    // surplus neither raises an error nor adds a block.
    for (int i = 0; i < 4; ++i)
        blocks->Add(blocks->GetItem(2));
    const auto twenty = New<TDBMusicTemplate>();
    twenty->Load(stored);
    EXPECT_EQ(twenty->GetXML(false), xml);
}

TEST_F(DBTemplateTest, TransitionRulesAndTemplatesWriteTheirShortForms) {
    const auto rule = New<TDBTransitionRule>();
    // Folder is written even for an untouched rule, while MusicItemCount appears only once it has
    // been set.
    EXPECT_EQ(rule->GetXML(false), QStringLiteral("<TransitionRule Folder=\"Unsorted\"/>"));
    rule->SetField(QStringLiteral("MusicItemCount"), 3);
    EXPECT_EQ(rule->GetXML(false),
              QStringLiteral("<TransitionRule MusicItemCount=\"3\" Folder=\"Unsorted\"/>"));

    const auto transitions = New<TDBTransitionTemplate>();
    // Without rules there is no Rules element at all, and the Class attribute is written even when
    // nothing else is.
    EXPECT_EQ(transitions->GetXML(false),
              QStringLiteral("<TDBTransitionTemplate Class=\"TDBTransitionTemplate\"/>"));
    transitions->SetField(QStringLiteral("Name"), QStringLiteral("Night"));
    transitions->GetRules()->Add(rule);
    const QString xml = transitions->GetXML(false);
    EXPECT_EQ(xml,
              QStringLiteral("<TDBTransitionTemplate Class=\"TDBTransitionTemplate\" Name=\"Night\"><Rules>"
                             "<TransitionRule MusicItemCount=\"3\" Folder=\"Unsorted\"/></Rules>"
                             "</TDBTransitionTemplate>"));
    // The template must come back with its rule by both routes, from storage here and from its own
    // XML below.
    const auto fromStorage = New<TDBTransitionTemplate>();
    fromStorage->Load(transitions->Save(0));
    EXPECT_EQ(fromStorage->GetXML(false), xml);
    EXPECT_EQ(LoadXML<TDBTransitionTemplate>(xml)->GetXML(false), xml);
}

} // namespace
