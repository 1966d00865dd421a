/*
 * Drives the scheduler against a scripted database and compares the blocks it builds as short
 * texts. Each test calls Start first, which makes the instance, the connection, the spots and the
 * settings of blocks 1 and 2; it then fills fBookings or fConfig and asks for blocks. Block makes
 * a new scheduler for each call, because a scheduler keeps the configuration and the campaigns it
 * has read; tests of that keeping hold on to one scheduler. Campaign requests and log lines are
 * collected in the fixture, so a test can also check what was asked and reported.
 */
#include "DB/Scheduling/AdvertisingFixtures.h"

#include "Classes/Object/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Monday, 2 March 2026, 07:00.
const TDateTime cSlot = EncodeDateTime(QDate(2026, 3, 2), QTime(7, 0));

// A station whose day's campaigns are fBookings, with spots S11 to S19, reminders R21 to
// R29 and openers and closers O31 and C32 in the database. Block 1 is a plain list, block 2
// is always wrapped and has an opener and a closer.
class AdvertisingSchedulerTest : public testing::Test {
protected:
    // Called by each test instead of SetUp, as the number of regions differs. The order is fixed:
    // the connection needs the instance, and storing spots needs both.
    void Start(int iRegions = 0) {
        ASSERT_TRUE(fDir.isValid());
        fInstance = MakeAdvertisingInstance(iRegions, fDir.path());
        fDB = ConnectScriptedDB(fInstance, fBackend);
        // The titles repeat the IDs, so "S11" in an expected text is item 11 and "R21" is item 21.
        for (int i = 11; i <= 19; ++i)
            PutSpot(QString::number(i), QStringLiteral("S%1").arg(i));
        for (int i = 21; i <= 29; ++i)
            PutSpot(QString::number(i), QStringLiteral("R%1").arg(i));
        PutSpot("31", "O31");
        PutSpot("32", "C32");
        fConfig.Block(1).AlwaysContainer = false;
        fConfig.Block(2).Opener = "31";
        fConfig.Block(2).Closer = "32";
        AnswerBookings();
    }
    // The day's campaigns are fBookings; the days asked for go into fDays.
    void AnswerBookings() {
        // The bookings are read when the request arrives, so a test may change fBookings without
        // scripting the answer again; a scheduler that already has the day does not see the
        // change.
        fBackend->Script("GET /campaigns/",
                         [this](const IStringsPtr& iParameters, const IPersistentStoragePtr&) {
                             fDays << iParameters->Join("&");
                             auto answer = std::make_shared<TPersistentArray>();
                             for (const TBooking& booking : fBookings)
                                 answer->Add(booking.Save());
                             return answer;
                         });
    }
    void TearDown() override {
        if (fDB)
            DisconnectItemDB(fDB);
    }
    void PutSpot(const QString& iID, const QString& iTitle) {
        const auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename(fDir.filePath(iTitle + ".mp3"));
        fDB->Put(iID, item);
    }
    // A scheduler that reads the configuration as it stands now, logging into fLog.
    std::unique_ptr<TDBAdvertisingScheduler> NewScheduler() {
        // The answer is scripted before the scheduler is made, so later changes to fConfig reach
        // only the next one.
        fBackend->AnswerStationConfig("1", "AdvertisingConfig", fConfig.ToJSON());
        auto scheduler = std::make_unique<TDBAdvertisingScheduler>(fInstance, fDB);
        scheduler->OnLog = [this](TDBAdvertisingScheduler&, const QString& iText) { fLog << iText; };
        return scheduler;
    }
    QString Block(int iBlock, TDateTime iSlot = cSlot) {
        return DescribeBlock(NewScheduler()->GetAdBlock(iBlock, iSlot));
    }
    // An import file in the temporary folder.
    QString ImportFile(const QString& iName) {
        QFile file(fDir.filePath(iName));
        // EXPECT rather than ASSERT, which needs a function without a return value. An empty file
        // will do, as the importer only looks whether it exists.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TScriptedDBBackend> fBackend;
    std::shared_ptr<TItemDBConnection> fDB;
    TDBAdvertisingConfig fConfig;
    std::vector<TBooking> fBookings;
    // One text such as "date=2026-03-02" for each request the script answered; a request made to
    // fail is not in it.
    QStringList fDays;
    QStringList fLog;
};

using P = TDBCampaignPosition;

// Position decides first, with anywhere before beginning and beginning before end; priority then
// orders the spots within a position, lowest number first. So S14 with priority 9 leads the second
// case, followed by the beginning spots with -1, 3 and 5. Spots that play together in one position
// have different priorities here, since equal ones are placed at random.
TEST_F(AdvertisingSchedulerTest, PlacesTheBookedSpotsByPositionPriorityAndThenTheirReminders) {
    Start();
    const std::array<int, 3> here{1, 7, 1};
    const struct {
        const char* Case;
        std::vector<TBooking> Bookings;
        const char* Block;
    } cases[] = {
        {"anywhere, beginning, end",
         {{"11", P::cpEnd, 0, "", {here}},
          {"12", P::cpAnywhere, 0, "", {here}},
          {"13", P::cpBeginning, 0, "", {here}}},
         "S12, S13, S11"},
        {"priority within a position",
         {{"11", P::cpBeginning, 5, "", {here}},
          {"12", P::cpBeginning, -1, "", {here}},
          {"13", P::cpBeginning, 3, "", {here}},
          {"14", P::cpAnywhere, 9, "", {here}}},
         "S14, S12, S13, S11"},
        {"reminders after all spots, in the spots' order",
         {{"11", P::cpEnd, 0, "21", {here}},
          {"12", P::cpAnywhere, 0, "22", {here}},
          {"13", P::cpBeginning, 0, "", {here}}},
         "S12, S13, S11, R22, R21"},
        {"only the booked cell of this weekday, hour and block",
         {{"11", P::cpAnywhere, 0, "", {{2, 7, 1}}},
          {"12", P::cpAnywhere, 0, "", {{1, 8, 1}}},
          {"13", P::cpAnywhere, 0, "", {{1, 7, 2}}},
          {"14", P::cpAnywhere, 0, "", {here}}},
         "S14"},
        {"a disabled campaign never",
         {{"11", P::cpAnywhere, 0, "", {here}, {}, "", "", false}, {"12", P::cpAnywhere, 0, "", {here}}},
         "S12"},
        {"from the first moment on, up to the last one",
         {{"11", P::cpAnywhere, 1, "", {here}, {}, "2026-03-02T07:00:00"},
          {"12", P::cpAnywhere, 2, "", {here}, {}, "", "2026-03-02T07:00:00"},
          {"13", P::cpAnywhere, 3, "", {here}, {}, "2026-03-02T07:00:01"},
          {"14", P::cpAnywhere, 4, "", {here}, {}, "", "2026-03-02T07:00:01"}},
         "S11, S14"},
        {"nothing booked: nothing, no opener or closer", {}, ""},
    };
    // In the case of the time limits the slot is 07:00:00: a start at 07:00:00 plays and one at
    // 07:00:01 is too late, while an end at 07:00:00 is already past and one at 07:00:01 still
    // lets the spot play.
    for (const auto& c : cases) {
        fBookings = c.Bookings;
        EXPECT_EQ(Block(1), c.Block) << c.Case;
    }
}

TEST_F(AdvertisingSchedulerTest, WrapsABlockInAnAdvertisingContainerThatRemembersWhereItBelongs) {
    Start();
    fBookings = {{"11", P::cpAnywhere, 0, "", {{1, 7, 2}}}, {"12", P::cpAnywhere, 0, "", {{1, 7, 1}}}};
    fConfig.Block(2).ContainerItemType = TPlaylistItemType::pitSponsorship;
    fConfig.Block(2).ContainerColor = RGBColor(1, 2, 3);
    const IPlaylistPtr block = NewScheduler()->GetAdBlock(2, cSlot);
    // Without a container title the block's name is used, and without a name its number.
    EXPECT_EQ(DescribeBlock(block), "[Block 2: O31, S11, C32]");
    ASSERT_EQ(block->GetCount(), 1);
    const auto container = std::dynamic_pointer_cast<IAdContainerPlaylistItem>(block->GetItem(0));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetField("AdDatabase").toString(), "OndalisDB:main");
    EXPECT_EQ(container->GetField("AdSlot").toDouble(), cSlot);
    EXPECT_EQ(container->GetField("AdBlock").toInt(), 2);
    EXPECT_EQ(container->GetArtist(), "Advertising");
    EXPECT_EQ(container->GetItemType(), TPlaylistItemType::pitSponsorship);
    EXPECT_EQ(container->GetColor(), RGBColor(1, 2, 3));
    EXPECT_TRUE(container->GetOptions().Contains(TPlaylistItemOption::pioFailsafeContainerPlayback));

    // The same slot's other block has its own bookings; the day is asked for once.
    EXPECT_EQ(Block(1), "S12");
    fConfig.Block(2).ContainerTitle = "Breakfast ads";
    // A block that is always wrapped still gives its container without spots, but leaves out
    // opener and closer.
    fBookings.clear();
    EXPECT_EQ(Block(2), "[Breakfast ads: ]");
    fConfig.Block(2).Name = "Drive";
    fConfig.Block(2).ContainerTitle.clear();
    EXPECT_EQ(Block(2), "[Drive: ]");

    for (int undefined : {0, 5})
        try {
            NewScheduler()->GetAdBlock(undefined, cSlot);
            ADD_FAILURE() << undefined;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString("Advertising block %1 is not defined").arg(undefined));
        }
}

TEST_F(AdvertisingSchedulerTest, AsksForTheCampaignsOfADayOnceAndAgainAfterAFailure) {
    Start();
    // Two hours of Monday and one of Tuesday, so that moving the slot by an hour or a day finds
    // S11 again.
    fBookings = {{"11", P::cpAnywhere, 0, "", {{1, 7, 1}, {1, 8, 1}, {2, 7, 1}}}};
    const auto scheduler = NewScheduler();
    EXPECT_EQ(DescribeBlock(scheduler->GetAdBlock(1, cSlot)), "S11");
    // A date-time counts in days, so 1.0 / 24 is one hour; the same day needs no new request.
    EXPECT_EQ(DescribeBlock(scheduler->GetAdBlock(1, cSlot + 1.0 / 24)), "S11");
    EXPECT_EQ(DescribeBlock(scheduler->GetAdBlock(2, cSlot)), "[Block 2: ]");
    EXPECT_EQ(fDays, QStringList{"date=2026-03-02"});

    fBackend->FailNext([] { throw EInvalidRequest("campaigns unavailable"); });
    EXPECT_THROW(scheduler->GetAdBlock(1, cSlot + 1), Exception);
    EXPECT_EQ(DescribeBlock(scheduler->GetAdBlock(1, cSlot + 1)), "S11");
    // The failed request did not reach the script, so the second day appears once although it was
    // asked for twice.
    EXPECT_EQ(fDays, (QStringList{"date=2026-03-02", "date=2026-03-03"}));

    // An unreadable campaign fails the block, and the day is asked again.
    fBackend->Script("GET /campaigns/", [](const IStringsPtr&, const IPersistentStoragePtr&) {
        return ParsePersistentJSON(R"([{"Item":"11","Priority":99999999999}])");
    });
    EXPECT_THROW(scheduler->GetAdBlock(1, cSlot + 2), ERangeError);
    EXPECT_THROW(scheduler->GetAdBlock(1, cSlot + 2), ERangeError);
    // One call for the first day, two for the second with its failure, and two for the third,
    // whose unreadable answer was not kept: 1 + 2 + 2 = 5.
    EXPECT_EQ(fBackend->Calls("GET /campaigns/"), 5);

    // The day of date-time 0 is a day like any other (the connection's own generation uses it).
    fDays.clear();
    // Day 0 is 30 December 1899, a Saturday, hence weekday 6; 7.0 / 24 is 07:00 on it.
    fBookings = {{"11", P::cpAnywhere, 0, "", {{6, 7, 1}}}};
    // The unreadable answer took the place of the fixture's script, which has to be put back.
    AnswerBookings();
    EXPECT_EQ(Block(1, 7.0 / 24), "S11");
    EXPECT_EQ(fDays, QStringList{"date=1899-12-30"});
}

TEST_F(AdvertisingSchedulerTest, AnItemThatCannotBeLoadedBecomesAnErrorItemInItsPlace) {
    Start();
    fConfig.Block(2).Closer = "98";
    fBookings = {{"99", P::cpAnywhere, 0, "", {{1, 7, 2}}}, {"11", P::cpEnd, 0, "", {{1, 7, 2}}}};
    const IPlaylistPtr block = NewScheduler()->GetAdBlock(2, cSlot);
    EXPECT_EQ(DescribeBlock(block), "[Block 2: O31, Item 99 not found, S11, Item 98 not found]");
    const auto container = std::dynamic_pointer_cast<IAdContainerPlaylistItem>(block->GetItem(0));
    ASSERT_NE(container, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<IErrorPlaylistItem>(container->GetPlaylist()->GetItem(1)), nullptr);
    // The closer is loaded after the spots, so its error is logged second.
    EXPECT_EQ(fLog, (QStringList{"Error: Item 99 not found", "Error: Item 98 not found"}));
}

TEST_F(AdvertisingSchedulerTest, RegionsWithTheSameSpotsShareOneContent) {
    // Three regions exist, so region 4 in the first case changes nothing, and the spots of regions
    // 1 to 3 agree.
    Start(3);
    const std::array<int, 3> here{1, 7, 1};
    const struct {
        const char* Case;
        std::vector<TBooking> Bookings;
        const char* Block;
    } cases[] = {
        {"the same in every region: no region container",
         {{"11", P::cpAnywhere, 0, "", {here}, {1, 2, 3}}, {"12", P::cpEnd, 0, "", {here}, {1, 2, 3, 4}}},
         "S11, S12"},
        {"a spot without regions plays nowhere",
         {{"11", P::cpAnywhere, 0, "", {here}, {1, 2, 3}}, {"12", P::cpAnywhere, 1, "", {here}, {}}},
         "S11"},
        {"different regions: one region container",
         {{"11", P::cpAnywhere, 0, "", {here}, {1, 2, 3}}, {"12", P::cpEnd, 0, "22", {here}, {1, 3}}},
         "{1: S11, S12, R22; 2: S11; 3: S11, S12, R22}"},
    };
    for (const auto& c : cases) {
        fBookings = c.Bookings;
        EXPECT_EQ(Block(1), c.Block) << c.Case;
    }
    // Region contents get the opener and closer each; a region container is not wrapped.
    for (TBooking& booking : fBookings)
        booking.Cells = {{1, 7, 2}};
    // The bookings are still those of the last case, moved to block 2. Reminders stand between the
    // spots and the closer.
    EXPECT_EQ(Block(2), "{1: O31, S11, S12, R22, C32; 2: O31, S11, C32; 3: O31, S11, S12, R22, C32}");
}

TEST_F(AdvertisingSchedulerTest, ReadsBlocksOfAnOutsideSystemFromTheFilesItNames) {
    Start();
    TAdBlockImportSource& source = fConfig.ImportSource(2);
    source.FileFormat = "CallImport";
    source.SourceFolder = fDir.path();
    // "%3B" is the block number in three digits: block 1 goes by its alias 7 and reads
    // ads-007.txt, block 2 has no alias and reads ads-002.txt.
    source.FilenameFormat = "ads-%3B.txt";
    source.HourSplitMode = TPlaylistSplitMode::smTitle;
    source.HourSplitParameter = "HOUR";
    source.BlockSplitMode = TPlaylistSplitMode::smExactTitle;
    source.BlockSplitParameter = "BREAK";
    fConfig.Block(1).Source = 2;
    fConfig.Block(1).AliasNumber = 7;
    fConfig.Block(2).Source = 2;
    const QString file = ImportFile("ads-007.txt");
    ImportFile("ads-002.txt");

    const struct {
        // A day file is searched for hour and block, an hour file only for the block, with -1 and
        // no split mode for the hour, and a block file is read whole.
        TPlaylistImportStyle Style;
        int Block;
        const char* Content;
    } cases[] = {
        {TPlaylistImportStyle::isDay, 1, "ads-007.txt #1 hour 7 block 7 Title(HOUR) ExactTitle(BREAK)"},
        {TPlaylistImportStyle::isHour, 1, "ads-007.txt #1 hour -1 block 7 None() ExactTitle(BREAK)"},
        {TPlaylistImportStyle::isBlock, 1, "ads-007.txt #1 whole"},
        {TPlaylistImportStyle::isBlock, 2, "[Block 2: O31, ads-002.txt #1 whole, C32]"},
    };
    for (const auto& c : cases) {
        source.ImportStyle = c.Style;
        EXPECT_EQ(Block(c.Block), c.Content) << TEnum<TPlaylistImportStyle>::ToKey(c.Style).toStdString();
    }
    EXPECT_EQ(fLog.last(), QString("Advertising import file: %1, format CallImport")
                               .arg(QDir(fDir.path()).filePath("ads-002.txt")));
    EXPECT_EQ(fLog.first(), QString("Advertising import file: %1, format CallImport").arg(file));

    // One importer per format and file, for the scheduler's life.
    const auto scheduler = NewScheduler();
    scheduler->GetAdBlock(1, cSlot);
    // The pattern has no hour, so 08:00 leads to the same file and importer, whose second call
    // shows as "#2".
    EXPECT_EQ(DescribeBlock(scheduler->GetAdBlock(1, cSlot + 1.0 / 24)), "ads-007.txt #2 whole");

    // A file or format that fails becomes the block's error item.
    QFile::remove(file);
    EXPECT_EQ(Block(1), QString("File not found: %1").arg(file));
    source.FileFormat = "NoSuchFormat";
    const QString unknown = Block(2);
    EXPECT_TRUE(unknown.startsWith("[Block 2: ") && unknown.contains("NoSuchFormat"))
        << unknown.toStdString();
    // A pattern that climbs out of its folder reads nothing there.
    source.FileFormat = "CallImport";
    source.FilenameFormat = "../ads-%3B.txt";
    const QString outside = Block(2);
    EXPECT_TRUE(outside.contains("lies outside its folder")) << outside.toStdString();
    fConfig.Block(1).Source = 5;
    // A source number beyond the four is thrown to the caller and does not become an error item.
    EXPECT_THROW(Block(1), ERangeError);
}

TEST_F(AdvertisingSchedulerTest, ARegionWhoseFileFailsCarriesTheErrorAndTheOthersTheirFiles) {
    Start(3);
    TAdBlockImportSource& source = fConfig.ImportSource(1);
    source.FileFormat = "CallImport";
    source.SourceFolder = fDir.path();
    // "%N" is the region and "%2B" the block in two digits, so region 1 of block 2 reads
    // ads-1-02.txt.
    source.FilenameFormat = "ads-%N-%2B.txt";
    source.ImportStyle = TPlaylistImportStyle::isBlock;
    source.Regionalized = true;
    fConfig.Block(2).Source = 1;
    ImportFile("ads-1-02.txt");
    const QString missing = QDir(fDir.path()).filePath("ads-2-02.txt");
    ImportFile("ads-3-02.txt");
    // The region with the error gets neither opener nor closer.
    EXPECT_EQ(Block(2), QString("{1: O31, ads-1-02.txt #1 whole, C32; 2: File not found: %1; "
                                "3: O31, ads-3-02.txt #1 whole, C32}")
                            .arg(missing));
    // The file is named in the log even when it cannot be read.
    EXPECT_TRUE(
        fLog.contains(QString("Advertising import file for region 2: %1, format CallImport").arg(missing)));
    EXPECT_TRUE(fLog.contains(QString("Error: File not found: %1").arg(missing)));
}

} // namespace
