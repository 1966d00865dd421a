/*
 * Writes small CSV schedules into the test folder, loads them and checks the titles, timings and
 * error entries that come out. A line holds a time, an ID, an external ID and a file name, and IDs
 * are looked up in the database that the fixture adds. Most tests load through the fixture; two
 * call the importer directly, one to read a single hour and one to reach its warnings.
 */
#include "Playlist/StorageFixtures.h"

#include "Playlist/Files/CSVPlaylistImporter.h"

class CSVPlaylistImporterTest : public StorageFixture {
protected:
    // Fields live until the fixture's destructor, which runs after TearDown. The reference to the
    // database is therefore dropped here, before the base class tears down.
    void TearDown() override {
        fDatabase.reset();
        StorageFixture::TearDown();
    }
    QString Day() { return Write(QStringLiteral("day.csv"), "06:00,123\n06:03,,,/music/a.mp3\n07:00,456\n"); }
    std::shared_ptr<TItemDatabase> fDatabase = AddDatabase();
};

TEST_F(CSVPlaylistImporterTest, AWholeDayStartsEachHourAtItsFullHour) {
    const IPlaylistPtr list = Load(Day());
    ASSERT_EQ(Titles(list), (QStringList{"Item 123", "a", "Item 456"}));
    EXPECT_EQ(list->GetItem(1)->AsFile()->GetFilename(), QStringLiteral("/music/a.mp3"));
    const struct {
        int Index;
        TTiming Timing;
        TDateTime FixTime;
    } cases[] = {
        {0, TTiming::timHard, At(6, 0)}, {1, TTiming::timNormal, 0}, {2, TTiming::timHard, At(7, 0)}};
    for (const auto& c : cases) {
        const IPlaylistItemPtr item = list->GetItem(c.Index);
        EXPECT_EQ(item->GetTiming(), c.Timing) << c.Index;
        EXPECT_DOUBLE_EQ(item->GetFixTime(), c.FixTime) << c.Index;
        EXPECT_EQ(item->GetCustomized(), c.Timing == TTiming::timHard) << c.Index;
    }
}

TEST_F(CSVPlaylistImporterTest, OneHourHoldsOnlyItsLinesWithoutFixedTimes) {
    const auto importer = CreateObject<TCSVPlaylistImporter>(fInstance);
    const IPlaylistPtr hour =
        importer->LoadPlaylistHour(Day(), 7, TPlaylistSplitMode::smAutomatic, QString(), nullptr, nullptr);
    ASSERT_EQ(Titles(hour), QStringList{"Item 456"});
    // The same 07:00 line is hard timed when the whole day is loaded.
    EXPECT_EQ(hour->GetItem(0)->GetTiming(), TTiming::timNormal);
}

TEST_F(CSVPlaylistImporterTest, BadLinesBecomeErrorItemsAndFailedLookupsWarnedDummies) {
    // Seven lines give six items: the heading, the empty line and the one-digit hour become error
    // items, the two failed lookups become dummies, and the known file becomes a normal item. Only
    // "06:00,,," leaves nothing behind.
    const QString file = Write(QStringLiteral("bad.csv"), "Time,ID\n"
                                                          "\n"
                                                          "06:00,,,\n"
                                                          "06:01,x9\n"
                                                          "06:02,,E17\n"
                                                          "06:03,,,/db/known.mp3\n"
                                                          "6:04,1\n");
    const auto importer = CreateObject<TCSVPlaylistImporter>(fInstance);
    const IPlaylistPtr list = importer->LoadPlaylist(file, nullptr, nullptr);
    // The line without any of the three fields adds nothing.
    ASSERT_EQ(list->GetCount(), 6);
    for (int i : {0, 1, 5})
        EXPECT_TRUE(Supports<IErrorPlaylistItem>(list->GetItem(i))) << i;
    EXPECT_TRUE(list->GetItem(1)->GetComment().contains(QStringLiteral("\rLine 1\r"))) << "the empty line";
    EXPECT_TRUE(list->GetItem(5)->GetComment().endsWith(QStringLiteral("\rLine 6\r6:04,1")));
    EXPECT_EQ(list->GetItem(2)->GetTitle(), QStringLiteral("Item x9 not found"));
    EXPECT_EQ(list->GetItem(2)->GetArtist(), QStringLiteral("Error"));
    EXPECT_EQ(list->GetItem(3)->GetTitle(),
              QStringLiteral("Invalid database type for import by external ID"));
    // Only the failed lookups reach the warnings; the malformed lines are reported by their error
    // items alone.
    EXPECT_EQ(Lines(importer->GetWarnings()),
              (QStringList{"Item x9 not found", "Invalid database type for import by external ID"}));
    // The database knows this file.
    EXPECT_EQ(list->GetItem(4)->GetTitle(), QStringLiteral("From database"));
}

TEST_F(CSVPlaylistImporterTest, AScheduleThatNamesItselfGetsAWarnedDummyInsteadOfEndlessNesting) {
    const QString file = Path(QStringLiteral("self.csv"));
    // The file name field holds the schedule's own full path. The line after it must still load,
    // so the refusal costs one item and not the whole file.
    Write(QStringLiteral("self.csv"), ("06:00,,," + file + "\n06:01,5\n").toUtf8());
    const IPlaylistPtr list = Load(file);
    ASSERT_EQ(Titles(list),
              (QStringList{QStringLiteral("The playlist %1 includes itself").arg(file), "Item 5"}));
    EXPECT_EQ(list->GetItem(0)->GetArtist(), QStringLiteral("Error"));
}
