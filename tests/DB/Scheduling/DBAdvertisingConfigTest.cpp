/*
 * Checks the JSON forms of the advertising configuration and of a campaign: both must read back
 * what they write, and they deal with faulty input in different ways. The configuration catches
 * its reading errors and returns to four default blocks, while a campaign skips entries outside
 * its ranges and throws for numbers beyond 32 bits. Expected texts are compared as they stand, so
 * the order of members and the spelling of values are part of what is checked.
 */
#include "DB/Scheduling/DBAdvertisingConfig.h"
#include "DB/Scheduling/DBCampaign.h"
#include "DB/Templates/DBTemplateItem.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Storage/PersistentJSON.h"

#include <gtest/gtest.h>

namespace {

QString JSON(const IPersistentStoragePtr& iValue) {
    return iValue->AsJSon(false, false);
}

IPersistentObjectPtr Object(const QString& iJSON) {
    return ParsePersistentJSON(iJSON)->AsObject();
}

TEST(DBAdvertisingConfig, RoundTripsItsBlocksAndSources) {
    TDBAdvertisingConfig config;
    // Block 2 keeps its defaults beside a changed block 1, so one text covers both.
    config.SetBlockCount(2);
    TAdBlockInfo& first = config.Block(1);
    first.Name = "Morning \"drive\"";
    first.Source = 3;
    first.Opener = "11";
    first.Closer = "12";
    first.AlwaysContainer = false;
    first.ContainerArtist = "";
    first.ContainerTitle = "Ads";
    first.ContainerItemType = TPlaylistItemType::pitPromo;
    first.ContainerColor = RGBColor(0x12, 0xAB, 0xEF);
    first.AliasNumber = 7;
    TAdBlockImportSource& source = config.ImportSource(3);
    source.ImportStyle = TPlaylistImportStyle::isBlock;
    source.Regionalized = true;
    source.HourSplitMode = TPlaylistSplitMode::smTitle;
    source.HourSplitParameter = "HOUR";
    source.BlockSplitMode = TPlaylistSplitMode::smExactTitle;
    source.BlockSplitParameter = "BREAK";
    source.FileFormat = "M3U";
    source.SourceFolder = "/traffic";
    source.FilenameFormat = "%y%m%d-%3B.m3u";

    const QString text = config.ToJSON();
    EXPECT_TRUE(text.startsWith(R"({"Blocks":[{"Name":"Morning \"drive\"","Source":3,)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(R"("ContainerItemType":"Promo","ContainerColor":"#12ABEF","AliasNumber":7})"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(R"("ContainerColor":"","AliasNumber":0}])")) << text.toStdString();

    const TDBAdvertisingConfig loaded(text);
    ASSERT_EQ(loaded.GetBlockCount(), 2);
    EXPECT_EQ(loaded.Block(1), first);
    EXPECT_EQ(loaded.Block(2), config.Block(2));
    EXPECT_EQ(loaded.Block(2).ContainerArtist, "Advertising");
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(loaded.ImportSource(s), config.ImportSource(s)) << s;
    EXPECT_EQ(loaded.ToJSON(), text);
}

// A failure brings back four default blocks. Text that can be read sets the count it gives, even
// none, and "Blocks" that is no array counts as no blocks, whereas a wrong type inside a block
// fails the reading. 2147483648 and -2147483649 lie just one step outside the 32-bit range, so
// they fail too rather than wrap around.
TEST(DBAdvertisingConfig, ReadsWhatItCanAndFallsBackToTheDefaults) {
    // The number of blocks each text gives; four are the defaults.
    const struct {
        const char* JSON;
        int Blocks;
    } cases[] = {
        {"", 4},
        {"{}", 0},
        {R"({"Blocks":[]})", 0},
        {R"({"Blocks":"none"})", 0},
        {R"({"Blocks":[{},{"Name":"B"},{}]})", 3},
        {"{not json", 4},
        {"[1,2]", 4},
        {R"({"Blocks":[{"Source":2147483648}]})", 4},
        {R"({"Blocks":[{"AliasNumber":-2147483649}]})", 4},
        {R"({"Blocks":[{"Name":5}]})", 4},
        {R"({"Blocks":[{"AlwaysContainer":"yes"}]})", 4},
        {R"({"Blocks":[7]})", 4},
    };
    for (const auto& c : cases) {
        const TDBAdvertisingConfig config(QString::fromUtf8(c.JSON));
        EXPECT_EQ(config.GetBlockCount(), c.Blocks) << c.JSON;
    }

    // Missing members and names that are no values read as the defaults.
    const TDBAdvertisingConfig config(
        R"({"Blocks":[{"ContainerItemType":"Nothing","ContainerColor":"#12"}],)"
        R"("ImportSources":[{"ImportStyle":"Week","HourSplitMode":"Duration","FileFormat":"CSV"},{},{},{},)"
        R"({"FileFormat":"ignored"}]})");
    const TAdBlockInfo& block = config.Block(1);
    EXPECT_TRUE(block.AlwaysContainer);
    EXPECT_EQ(block.ContainerArtist, "");
    EXPECT_EQ(block.ContainerItemType, TPlaylistItemType::pitAdvertising);
    // "#12" is too short for a colour and reads as none.
    EXPECT_EQ(block.ContainerColor, ColorNone);
    EXPECT_EQ(config.ImportSource(1).ImportStyle, TPlaylistImportStyle::isDay);
    EXPECT_EQ(config.ImportSource(1).HourSplitMode, TPlaylistSplitMode::smDuration);
    EXPECT_EQ(config.ImportSource(1).FileFormat, "CSV");
    // There are four sources; the fifth object is dropped and does not overwrite the fourth.
    EXPECT_EQ(config.ImportSource(4).FileFormat, "");
    EXPECT_EQ(TDBAdvertisingConfig(R"({"Blocks":[{"ContainerColor":"255"}]})").Block(1).ContainerColor,
              TColor(255));

    // A source read before a failure keeps its values; the blocks are the defaults.
    const TDBAdvertisingConfig broken(
        R"({"Blocks":[{}],"ImportSources":[{"FileFormat":"CSV"},{"Regionalized":1}]})");
    // Regionalized given as the number 1 fails the reading, so the one block in the text gives way
    // to the four defaults.
    EXPECT_EQ(broken.GetBlockCount(), 4);
    EXPECT_EQ(broken.ImportSource(1).FileFormat, "CSV");
}

TEST(DBAdvertisingConfig, NewBlocksGetTheDefaultsAndUnnamedOnesANumber) {
    TDBAdvertisingConfig config;
    config.Block(3).Name = "Morning";
    config.Block(4).Source = 2;
    config.SetBlockCount(2);
    // Shrinking to two drops blocks 3 and 4 with their changes; growing again makes new ones, so
    // neither "Morning" nor source 2 returns.
    config.SetBlockCount(4);
    EXPECT_EQ(config.Block(3), config.Block(1));
    EXPECT_EQ(config.Block(4).Source, 0);
    EXPECT_EQ(config.Block(4).ContainerArtist, "Advertising");
    // Valid numbers run from 1 to the block count, here 4.
    EXPECT_THROW(config.Block(5), ERangeError);
    EXPECT_THROW(config.Block(0), ERangeError);

    config.Block(3).Name = "Morning";
    const struct {
        int Block;
        bool Prefix;
        const char* Name;
    } names[] = {{3, true, "3: Morning"}, {3, false, "Morning"},   {2, true, "2: Block 2"},
                 {0, false, "Block 0"},   {5, true, "5: Block 5"}, {200, true, "200: Block 200"}};
    // Unlike Block, GetBlockName takes numbers without a block and makes a name from the number:
    // 200 gives "Block 200".
    for (const auto& n : names)
        EXPECT_EQ(config.GetBlockName(n.Block, n.Prefix), n.Name) << n.Block;
}

TEST(DBCampaign, RoundTripsAndBooksEveryCell) {
    TDBCampaign campaign;
    EXPECT_TRUE(campaign.Enabled);
    // Reminder and time limits are left out while unset; the other members are written even when
    // empty.
    EXPECT_EQ(JSON(campaign.Save(true)),
              R"({"Item":"","Description":"","Position":"Anywhere","Priority":0,"Enabled":true,)"
              R"("Stations":[],"Regions":[],"Entries":[]})");

    campaign.Item = "42";
    campaign.Description = "Spring sale";
    campaign.Position = TDBCampaignPosition::cpEnd;
    campaign.Priority = -3;
    campaign.Reminder = "43";
    campaign.NotBefore = ISOToDateTime("2026-03-02T06:00:00", 0);
    campaign.NotAfter = ISOToDateTime("2026-04-01T00:00:00", 0);
    campaign.Enabled = false;
    campaign.Stations->Add("1");
    campaign.Stations->Add("2");
    campaign.Regions.set(3).set(1);
    // The last cell is set first: the expected text has the entries by weekday, not in the order
    // of setting. The same holds for regions 3 and 1.
    campaign.SetEntry(7, 23, 128, true);
    campaign.SetEntry(1, 0, 1, true);
    const QString text = JSON(campaign.Save(true));
    EXPECT_EQ(text,
              R"({"Item":"42","Description":"Spring sale","Position":"End","Priority":-3,"Reminder":"43",)"
              R"("NotBefore":"2026-03-02T06:00:00","NotAfter":"2026-04-01T00:00:00","Enabled":false,)"
              R"("Stations":["1","2"],"Regions":[1,3],"Entries":[{"Weekday":1,"Hour":0,"Block":1},)"
              R"({"Weekday":7,"Hour":23,"Block":128}]})");
    EXPECT_FALSE(JSON(campaign.Save(false)).contains("\"Item\""));

    TDBCampaign loaded;
    // Loading must replace what the campaign held: this cell and station "9" have to be gone
    // afterwards.
    loaded.SetEntry(2, 2, 2, true);
    loaded.Stations->Add("9");
    loaded.Load(Object(text));
    EXPECT_EQ(JSON(loaded.Save(true)), text);
    EXPECT_FALSE(loaded.GetEntry(2, 2, 2));

    TDBCampaign all;
    for (int day = 1; day <= 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            for (int block = 1; block <= 128; ++block)
                all.SetEntry(day, hour, block, true);
    const IPersistentObjectPtr saved = all.Save(false);
    IPersistentArrayPtr entries;
    ASSERT_TRUE(saved->FindArray("Entries", entries));
    // 7 weekdays times 24 hours times 128 blocks.
    EXPECT_EQ(entries->GetCount(), 21504);
    TDBCampaign reloaded;
    reloaded.Load(saved);
    EXPECT_EQ(JSON(reloaded.Save(false)), JSON(saved));
}

TEST(DBCampaign, SkipsWhatLiesOutsideItsRangesAndRefusesNumbersBeyond32Bits) {
    TDBCampaign campaign;
    campaign.Load(Object(
        R"({"Position":"Middle","Regions":[0,1,256,"2",255],"NotBefore":"2026-02-30T00:00:00",)"
        R"("NotAfter":"2026-03-01 00:00:00","Entries":[{"Weekday":8,"Hour":5,"Block":1},{"Hour":5,"Block":1},)"
        R"({"Weekday":1,"Hour":24,"Block":1},{"Weekday":1,"Hour":5,"Block":129},3,)"
        R"({"Weekday":2,"Hour":5,"Block":1}]})"));
    EXPECT_EQ(campaign.Position, TDBCampaignPosition::cpAnywhere);
    // 0 and 256 lie outside 1 to 255, and "2" is text, not a number.
    EXPECT_EQ(ByteSetToText(campaign.Regions), "1, 255");
    // 30 February is no date, and the other limit has a blank in place of the "T". Both count as
    // unset.
    EXPECT_EQ(campaign.NotBefore, 0);
    EXPECT_EQ(campaign.NotAfter, 0);
    // Of six entries one remains: weekday 8, a missing weekday, hour 24, block 129 and the bare
    // number 3 are skipped without an error.
    EXPECT_EQ(JSON(campaign.Save(false)).count("Weekday"), 1);
    EXPECT_TRUE(campaign.GetEntry(2, 5, 1));

    // HasEntry answers false outside the ranges, where GetEntry and SetEntry throw.
    EXPECT_FALSE(campaign.HasEntry(0, 5, 1));
    EXPECT_FALSE(campaign.HasEntry(2, 5, 129));
    EXPECT_THROW(campaign.GetEntry(0, 5, 1), ERangeError);
    EXPECT_THROW(campaign.SetEntry(1, -1, 1, true), ERangeError);

    // 4294967297 is 2 to the power of 32 plus 1: cut to 32 bits it would become region 1, a valid
    // one, so it has to be refused instead of shortened.
    for (const char* bad : {R"({"Priority":2147483648})", R"({"Regions":[4294967297]})",
                            R"({"Entries":[{"Weekday":1,"Hour":0,"Block":9999999999}]})"})
        EXPECT_THROW(TDBCampaign().Load(Object(bad)), ERangeError) << bad;
}

} // namespace
