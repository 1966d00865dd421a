#include "modules/PlaylistImportPro/InterchangeFixtures.h"

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "modules/PlaylistImportPro/CarmenCommercialPlaylistImporter.h"
#include "modules/PlaylistImportPro/DigASPlaylistImporter.h"
#include "modules/PlaylistImportPro/ZillenbillerPlaylistImporter.h"

class WholeFileImportTest : public InterchangeFixture {
protected:
    static QStringList InnerTitles(const IPlaylistItemPtr& iItem) {
        const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(iItem);
        return container ? Titles(container->GetPlaylist()) : QStringList{"<no container>"};
    }
};

TEST_F(WholeFileImportTest, ZillenbillerBreaksGoBeforeTheFirstEntryAfterTheirTime) {
    SetConfig("Zillenbiller", "MusicFolder", Path("music"));
    Write("day.pl1", "14:00:00M--- Top of hour\r\n"
                     "14:00:10D-M-1234-56\t<03:30>\t\t10\t(00:01:50 - 03:25:20)\tArtist One\tTitle One\r\n"
                     "14:03:40D-B\t<00:20>\t05\t(00:00:00 - 00:19:50)\t" +
                         Path("jingle.mp3").toLatin1() +
                         "\r\n"
                         "something else\r\n");
    const QByteArray spot = "1234567890  Spot Title   ABCDEFGHIJK" + Path("spot.mp3").toLatin1() + "\r\n";
    Write("day.sa1", "14:02 Break One 14:05\r\n" + spot +
                         "\r\n"
                         "14:30 Break Two 14:31\r\n"
                         "\r\n" +
                         spot + "23:59 Late Break 23:59\r\n" + spot);
    const IPlaylistPtr list = Whole<TZillenbillerPlaylistImporter>(Path("day.pl1"));

    EXPECT_EQ(Titles(list), (QStringList{"Top of the hour", "Break One", "Title One", "jingle",
                                         "something else", "Break Two", "Late Break"}));
    EXPECT_EQ(Timings(list),
              (QStringList{"H 14:00:00", "S 14:02:00", "-", "-", "-", "S 14:30:00", "S 23:59:00"}));
    const IPlaylistItemPtr top = list->GetItem(0);
    EXPECT_EQ(top->GetArtist(), "14:00:00");
    EXPECT_DOUBLE_EQ(top->GetDuration(), 210);
    EXPECT_EQ(top->GetColor(), 0x00FF00u);

    const IPlaylistItemPtr music = list->GetItem(2);
    EXPECT_EQ(music->AsFile()->GetFilename(), Path("music/1234/56.mp3"));
    EXPECT_EQ(music->GetArtist(), "Artist One");
    EXPECT_DOUBLE_EQ(music->GetDuration(), 210);
    EXPECT_DOUBLE_EQ(music->GetCuePosition(TCuePositionType::ptRamp1), 10);
    EXPECT_DOUBLE_EQ(music->GetCuePosition(TCuePositionType::ptCueIn), 1.5);
    EXPECT_DOUBLE_EQ(music->GetCuePosition(TCuePositionType::ptFadeOut), 205.2);
    const IPlaylistItemPtr jingle = list->GetItem(3);
    EXPECT_EQ(jingle->AsFile()->GetFilename(), Path("jingle.mp3"));
    EXPECT_EQ(jingle->GetColor(), 0x00FFFFu);
    EXPECT_EQ(list->GetItem(4)->GetArtist(), "?");

    EXPECT_EQ(list->GetItem(1)->GetColor(), 0x0000FFu);
    EXPECT_EQ(InnerTitles(list->GetItem(1)), QStringList{"Spot Title"});
    // The empty line ended the break before the spot.
    EXPECT_EQ(InnerTitles(list->GetItem(5)), QStringList{});
    EXPECT_EQ(InnerTitles(list->GetItem(6)), QStringList{"Spot Title"});
}

TEST_F(WholeFileImportTest, ZillenbillerTopOfTheHourTakesItsConfiguredLength) {
    SetConfig("Zillenbiller", "TOHDuration", "90");
    const IPlaylistPtr list = Whole<TZillenbillerPlaylistImporter>(Write("day.pl1", "07:00:00M---\n"));
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_DOUBLE_EQ(list->GetItem(0)->GetDuration(), 90);
}

TEST_F(WholeFileImportTest, DigASItemsAreFilesOrEmptyContainersWithTheirTitlesAndStartTypes) {
    const QString show =
        Write("show.xml", "<SHOW>"
                          "<ITEM><TITLE>Song</TITLE><AUTHOR>Band</AUTHOR>"
                          "<AUDIO><FILENAME>" +
                              Path("a.mp3").toUtf8() +
                              "</FILENAME></AUDIO>"
                              "<FLAGS><STARTTYPE>0</STARTTYPE></FLAGS></ITEM>"
                              "<ITEM><TITLE>Block</TITLE><FLAGS><STARTTYPE>1</STARTTYPE></FLAGS></ITEM>"
                              "<OTHER/>"
                              "</SHOW>");
    const IPlaylistPtr list = Whole<TDigASPlaylistImporter>(show);
    ASSERT_EQ(Titles(list), (QStringList{"Song", "Block"}));
    EXPECT_EQ(list->GetItem(0)->AsFile()->GetFilename(), Path("a.mp3"));
    EXPECT_EQ(list->GetItem(0)->GetArtist(), "Band");
    EXPECT_TRUE(list->GetItem(0)->GetOptions().Contains(TPlaylistItemOption::pioLinked));
    EXPECT_FALSE(list->GetItem(1)->GetOptions().Contains(TPlaylistItemOption::pioLinked));
    EXPECT_EQ(InnerTitles(list->GetItem(1)), QStringList{});

    EXPECT_EQ(ErrorOf([&] { Whole<TDigASPlaylistImporter>(Write("other.xml", "<PLAYLIST/>")); }),
              "Not a valid DigAS Show file. Invalid start tag \"PLAYLIST\"");
    const QString self = Write("self.xml", "<SHOW><ITEM><AUDIO><FILENAME>" + Path("self.xml").toUtf8() +
                                               "</FILENAME></AUDIO></ITEM></SHOW>");
    EXPECT_EQ(ErrorOf([&] { Whole<TDigASPlaylistImporter>(self); }),
              "The playlist " + Path("self.xml") + " includes itself");
}

TEST_F(WholeFileImportTest, CarmenBreaksAreChosenByTheirConfiguredHourAndBlock) {
    SetConfig("CarmenCommercialImport", "Break1", "7-1");
    SetConfig("CarmenCommercialImport", "Break2", "7-2");
    SetConfig("CarmenCommercialImport", "Break3", "8-2");
    SetConfig("CarmenCommercialImport", "Broken", "8");
    const QString log = Write("day.rec", "Break1=101;0;102\n"
                                         "Break2=201\n"
                                         "Break3=301; ;x302\n"
                                         "Broken=401\n"
                                         "Unset=501\n");
    const auto importer = Importer<TCarmenCommercialPlaylistImporter>();
    EXPECT_EQ(Titles(importer->LoadPlaylist(log, fDatabase, nullptr)),
              (QStringList{"Item 101", "Item 102", "Item 201", "Item 301", "Item x302 not found", "Item 401",
                           "Item 501"}));
    EXPECT_EQ(Lines(importer->GetWarnings()), QStringList{"Item x302 not found"});
    EXPECT_EQ(Titles(Hour<TCarmenCommercialPlaylistImporter>(log, 7)),
              (QStringList{"Item 101", "Item 102", "Item 201"}));
    EXPECT_EQ(Titles(Block<TCarmenCommercialPlaylistImporter>(log, 7, 2)), QStringList{"Item 201"});
    EXPECT_EQ(Titles(Block<TCarmenCommercialPlaylistImporter>(log, 8, 2)),
              (QStringList{"Item 301", "Item x302 not found"}));

    EXPECT_EQ(
        ErrorOf([&] { Importer<TCarmenCommercialPlaylistImporter>()->LoadPlaylist(log, nullptr, nullptr); }),
        "This import filter needs a working database connection.");
}
