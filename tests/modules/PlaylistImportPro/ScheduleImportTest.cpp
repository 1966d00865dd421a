#include "modules/PlaylistImportPro/InterchangeFixtures.h"

#include "modules/PlaylistImportPro/MusicGenPlaylistImporter.h"
#include "modules/PlaylistImportPro/MusicMasterPlaylistImporter.h"
#include "modules/PlaylistImportPro/PowergoldPlaylistImporter.h"
#include "modules/PlaylistImportPro/TPIPlaylistImporter.h"
#include "modules/PlaylistImportPro/UkimediaPlaylistImporter.h"

class ScheduleImportTest : public InterchangeFixture {};

TEST_F(ScheduleImportTest, PowergoldStartsEachHourOfAWholeDayAtTheFullHourAndAnHourHasNoFixedTimes) {
    const QString day = Write("day.ptm", "06:00:00 1001\r\n"
                                         "06:03:30 1002\r\n"
                                         "07:00:05   1003 Title\r\n"
                                         "not an entry\r\n");
    const IPlaylistPtr whole = Whole<TPowergoldPlaylistImporter>(day);
    EXPECT_EQ(Entries(whole), (QStringList{"Item 1001", "Item 1002", "Item 1003", "!"}));
    EXPECT_EQ(Timings(whole), (QStringList{"H 06:00:00", "-", "H 07:00:00", "-"}));
    EXPECT_TRUE(whole->GetItem(3)->GetComment().endsWith("\rLine 3\rnot an entry"));

    const IPlaylistPtr six = Hour<TPowergoldPlaylistImporter>(day, 6);
    EXPECT_EQ(Entries(six), (QStringList{"Item 1001", "Item 1002", "!"}));
    EXPECT_EQ(Timings(six), (QStringList{"-", "-", "-"}));
    EXPECT_EQ(Entries(Hour<TPowergoldPlaylistImporter>(day, 7)), (QStringList{"Item 1003", "!"}));
}

TEST_F(ScheduleImportTest, MusicMasterAndMusicGenLinesGiveTheirIDsAndHours) {
    const IPlaylistPtr master = Whole<TMusicMasterPlaylistImporter>(Write("day.txt", "06:00,2001\n"
                                                                                     "06:03 x2002\n"
                                                                                     "6:04,2003\n"
                                                                                     "07:00\n"
                                                                                     "07:00:10\t2004\n"));
    EXPECT_EQ(Entries(master), (QStringList{"Item 2001", "Item x2002 not found", "!", "!", "Item 2004"}));
    EXPECT_EQ(master->GetItem(1)->GetArtist(), "Error");
    EXPECT_EQ(Timings(master), (QStringList{"H 06:00:00", "-", "-", "-", "H 07:00:00"}));

    const IPlaylistPtr gen = Whole<TMusicGenPlaylistImporter>(Write("day.log", "3001 06 00 00 Song\n"
                                                                               "3002  06:03:30\n"
                                                                               "3003 7:00:00\n"
                                                                               "3004 08:00:00\n"));
    EXPECT_EQ(Entries(gen), (QStringList{"Item 3001", "Item 3002", "!", "Item 3004"}));
    EXPECT_EQ(Timings(gen), (QStringList{"H 06:00:00", "-", "-", "H 08:00:00"}));
}

TEST_F(ScheduleImportTest, UkiDispoStartsEachBlockOfAWholeDayAtItsMinute) {
    const auto importer = Importer<TUkimediaPlaylistImporter>();
    const QString day = Write("dispo.txt", "10:00,a,101,x,y,z\n"
                                           "10:00,a,102,x,y,z\n"
                                           "10:15,a,103,x,y,z\n"
                                           "11:15,a,x104,x,y,z\n"
                                           "10:15,short\n"
                                           "10:1,a,105,x,y,z\n");
    const IPlaylistPtr whole = importer->LoadPlaylist(day, fDatabase, nullptr);
    EXPECT_EQ(Entries(whole),
              (QStringList{"Item 101", "Item 102", "Item 103", "Item x104 not found", "!", "!"}));
    EXPECT_EQ(Timings(whole), (QStringList{"H 10:00:00", "-", "H 10:15:00", "H 11:15:00", "-", "-"}));
    EXPECT_EQ(Lines(importer->GetWarnings()), QStringList{"Item x104 not found"});

    const IPlaylistPtr ten = Hour<TUkimediaPlaylistImporter>(day, 10);
    EXPECT_EQ(Entries(ten), (QStringList{"Item 101", "Item 102", "Item 103", "!", "!"}));
    EXPECT_EQ(Timings(ten), (QStringList{"-", "-", "-", "-", "-"}));
}

TEST_F(ScheduleImportTest, ADatabaseImporterWithoutAReferenceDatabaseIsRefused) {
    const QString day = Write("day.ptm", "06:00:00 1001\n");
    EXPECT_EQ(ErrorOf([&] { Importer<TPowergoldPlaylistImporter>()->LoadPlaylist(day, nullptr, nullptr); }),
              "This import filter needs a working database connection.");
}

TEST_F(ScheduleImportTest, TPIBlocksCountInFileOrderAndBadLinesBecomeErrorItems) {
    Write("a.mp3", "not really audio");
    // UTF-8, as TPI writes it.
    const QString day = Write("day.tpi", "10:00\tH\tF\t" + Path("a.mp3").toUtf8() +
                                             "\n"
                                             "\tS\tD\tNo time\n"
                                             "\t\tB\t\n"
                                             "\t\tD\tFirst block \xC3\xA9\n"
                                             "\t\tB\t\n"
                                             "10:30:15\tN\tD\tSecond block\n"
                                             "\t\tB\t\n"
                                             "\t\tD\tThird block\n"
                                             "\t\tX\tzzz\n"
                                             "\t\tI\t \n"
                                             "\t\tR\tignored\n"
                                             "11:00:00\tS\tD\tEleven\n"
                                             "11:05,,D,\"Comma, quoted\"\n");
    const IPlaylistPtr whole = Whole<TTPIPlaylistImporter>(day);
    EXPECT_EQ(Entries(whole),
              (QStringList{"a", "!Start time must be given if timing is H or S", "First block \u00e9",
                           "Second block", "Third block", "!Unsupported line type: X", "!ID field missing",
                           "Eleven", "Comma, quoted"}));
    EXPECT_EQ(Timings(whole), (QStringList{"H 10:00:00", "-", "-", "-", "-", "-", "-", "H 11:00:00", "-"}));
    EXPECT_EQ(whole->GetItem(0)->AsFile()->GetFilename(), Path("a.mp3"));

    // The line that fails before its block is known fails in every block.
    EXPECT_EQ(Entries(Block<TTPIPlaylistImporter>(day, 10, 2)),
              (QStringList{"!Start time must be given if timing is H or S", "Second block"}));
    const IPlaylistPtr soft = Hour<TTPIPlaylistImporter>(day, 11);
    EXPECT_EQ(Entries(soft), (QStringList{"Eleven", "Comma, quoted"}));
    EXPECT_EQ(Timings(soft), (QStringList{"S 11:00:00", "-"}));
}

TEST_F(ScheduleImportTest, TPIDatabaseLinesNeedTheirDatabase) {
    const QString day =
        Write("day.tpi", "10:00,,I,42\n10:01,,E,E42\n10:02,,F," + Path("day.tpi").toUtf8() + "\n");
    // The instance lists no database.
    EXPECT_EQ(Entries(Importer<TTPIPlaylistImporter>()->LoadPlaylist(day, nullptr, nullptr)),
              (QStringList{"!Line type I requires a working database connection",
                           "!Create by External ID requires a OndalisDB connection",
                           "!The playlist " + Path("day.tpi") + " includes itself"}));
    EXPECT_EQ(Entries(Whole<TTPIPlaylistImporter>(day)).first(), "Item 42");
}
