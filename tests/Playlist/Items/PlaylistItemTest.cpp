#include "Playlist/ActionFixtures.h"
#include "Playlist/PlaylistItemFixtures.h"

#include <QLocale>

namespace {

using PlaylistItemTest = PlaylistItemFixture;

TEST_F(PlaylistItemTest, ANewItemIsTitledByItsClass) {
    const auto item = NewItem();
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Break"));
    EXPECT_EQ(item->GetColor(), ColorNone);
    EXPECT_EQ(item->GetTiming(), TTiming::timNormal);
    EXPECT_EQ(item->GetXML(false),
              QStringLiteral("<PlaylistItem Class=\"TestItem\"><Title>Break</Title></PlaylistItem>"));
    EXPECT_EQ(item->GetSummary(), QStringLiteral("Break (Break)"));
    EXPECT_EQ(TPlaylistItem::ClassType().GetClassTypeDescription(), QStringLiteral("Playlist item type"));
}

TEST_F(PlaylistItemTest, EveryBaseFieldRoundTrips) {
    const auto item = NewItem();
    item->SetTitle(QStringLiteral("Title"));
    item->SetArtist(QStringLiteral("Artist"));
    item->SetItemType(TPlaylistItemType::pitJingle);
    item->SetDuration(12.5);
    item->SetEndType(QStringLiteral("Fade"));
    item->SetComment(QStringLiteral("Comment"));
    item->SetDatabase(QStringLiteral("DB"));
    item->SetDatabaseID(QStringLiteral("7"));
    item->SetExternalID(QStringLiteral("X1"));
    item->SetTiming(TTiming::timSoft);
    item->SetFixTime(SecondsToDays(13 * 3600 + 4 * 60 + 5));
    item->SetFixTimeFrame(30);
    item->GetAttributes()->SetValue(QStringLiteral("b"), QStringLiteral("2"));
    item->GetAttributes()->SetValue(QStringLiteral("a"), QStringLiteral("1"));
    item->GetVolumeEnvelope()->AddPoint(1, -6, QString());
    item->SetOptions({TPlaylistItemOption::pioNoLogging, TPlaylistItemOption::pioHourlyFixTime});
    item->SetCustomized(true);
    item->SetColor(0x00336699);
    item->SetIconFilename(QStringLiteral("unknown.png"));
    item->GetIconData()->SetBase64String(QStringLiteral("AAEC"));
    const QString xml = item->GetXML(false);
    EXPECT_EQ(
        xml,
        QStringLiteral(
            "<PlaylistItem Class=\"TestItem\"><Title>Title</Title><Artist>Artist</Artist><Type>Jingle</Type>"
            "<Duration>12.500</Duration><EndType>Fade</EndType><Comment>Comment</Comment>"
            "<Database>DB</Database><DatabaseID>7</DatabaseID><ExternalID>X1</ExternalID>"
            "<Timing>Soft</Timing><IconFilename>unknown.png</IconFilename>"
            "<Attributes><Item><Name>a</Name><Value>1</Value></Item><Item><Name>b</Name><Value>2</Value>"
            "</Item></Attributes><VolumeEnvelope><EnvelopePoint Position=\"1.000\" Value=\"-6\"/>"
            "</VolumeEnvelope><Options><NoLogging/><HourlyFixTime/></Options><Customized>true</Customized>"
            "<Color>#996633</Color><FixTimeFrame>30</FixTimeFrame><IconData>AAEC</IconData>"
            "<FixTime>13:04:05</FixTime></PlaylistItem>"));

    const auto loaded = Load(xml);
    EXPECT_EQ(loaded->GetXML(false), xml);
    EXPECT_NEAR(DaysToSeconds(loaded->GetFixTime()), 13 * 3600 + 4 * 60 + 5, 0.001);
    EXPECT_EQ(loaded->GetAttributes()->GetValue(QStringLiteral("b")), QStringLiteral("2"));

    const auto fromStorage = NewItem();
    fromStorage->Load(item->Save(0));
    EXPECT_EQ(fromStorage->GetXML(false), xml);

    const auto copy = std::dynamic_pointer_cast<TTestItem>(item->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetXML(false), xml);
    EXPECT_NE(copy->GetIconData(), item->GetIconData());

    // Filters leave their fields out; envelope, options, colour and frame have no bits.
    EXPECT_EQ(
        item->GetFilteredXML(0xFFFFFFFF),
        QStringLiteral("<PlaylistItem Class=\"TestItem\"><VolumeEnvelope><EnvelopePoint Position=\"1.000\" "
                       "Value=\"-6\"/></VolumeEnvelope><Options><NoLogging/><HourlyFixTime/></Options>"
                       "<Color>#996633</Color><FixTimeFrame>30</FixTimeFrame></PlaylistItem>"));
}

TEST_F(PlaylistItemTest, StartAndStopActionsAreStoredOnlyWhenTheyHoldActions) {
    RegisterFixtureActions(fInstance->GetFactory());
    const auto item = NewItem();
    item->SetTitle(QStringLiteral("T"));
    EXPECT_EQ(item->GetXML(false),
              QStringLiteral("<PlaylistItem Class=\"TestItem\"><Title>T</Title></PlaylistItem>"));
    auto action = CreateObject<TJournalAction>(fInstance);
    action->SetTitle(QStringLiteral("at stop"));
    item->GetStopActions()->Add(action);
    const QString xml = item->GetXML(false);
    EXPECT_NE(
        xml.indexOf(QStringLiteral("<StopActions><Action Class=\"Journal\"><Title>at stop</Title></Action>"
                                   "</StopActions>")),
        -1)
        << xml.toStdString();
    EXPECT_EQ(xml.indexOf(QStringLiteral("StartActions")), -1);

    const auto loaded = Load(xml);
    ASSERT_EQ(loaded->GetStopActions()->GetCount(), 1);
    EXPECT_EQ(loaded->GetStopActions()->GetItem(0)->GetTitle(), QStringLiteral("at stop"));
    EXPECT_EQ(loaded->GetStartActions()->GetCount(), 0);
    const auto copy = std::dynamic_pointer_cast<TTestItem>(item->Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetStopActions(), item->GetStopActions());
    EXPECT_EQ(copy->GetXML(false), xml);
}

TEST_F(PlaylistItemTest, FixTimeIsWrittenOnlyForFixedTimingWithColons) {
    struct {
        TTiming Timing;
        bool Written;
    } const cases[] = {{TTiming::timNormal, false},
                       {TTiming::timHard, true},
                       {TTiming::timSoft, true},
                       {TTiming::timBacktimed, false},
                       {TTiming::timExcluded, false}};
    const QLocale previous;
    // A locale whose time separator is a dot.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    for (const auto& c : cases) {
        const auto item = NewItem();
        item->SetTiming(c.Timing);
        item->SetFixTime(SecondsToDays(8 * 3600 + 9 * 60 + 10));
        const QString xml = item->GetXML(false);
        EXPECT_EQ(xml.contains(QStringLiteral("<FixTime>08:09:10</FixTime>")), c.Written)
            << xml.toStdString();
        EXPECT_EQ(xml.contains(QStringLiteral("FixTime>")), c.Written) << xml.toStdString();
        const auto loaded = Load(xml);
        EXPECT_EQ(loaded->GetTiming(), c.Timing);
        EXPECT_NEAR(DaysToSeconds(loaded->GetFixTime()), c.Written ? 29350 : 0, 0.001) << xml.toStdString();
        const auto fromStorage = NewItem();
        fromStorage->Load(item->Save(0));
        EXPECT_NEAR(DaysToSeconds(fromStorage->GetFixTime()), c.Written ? 29350 : 0, 0.001);
    }
    // Files from machines with either separator read back alike.
    for (const char* text : {"08.09.10", "08:09:10"})
        EXPECT_NEAR(DaysToSeconds(StrToFixTime(QString::fromLatin1(text))), 29350, 0.001) << text;
    EXPECT_EQ(StrToFixTime(QStringLiteral("not a time")), 0);
    QLocale::setDefault(previous);
}

TEST_F(PlaylistItemTest, OlderElementsLoad) {
    const auto item = Load(QStringLiteral(
        "<MP3File><Title>T</Title><Artist>First</Artist><Artist>Second</Artist><Artist>Third</Artist>"
        "<FixTime>10:00:00</FixTime><Options><SoftFixedTime/><NoLogging/></Options>"
        "<UserData><Item><Name>Genre</Name><Value>Pop</Value></Item></UserData>"
        "<Picture><Extension>.png</Extension><Data>AAEC</Data></Picture></MP3File>"));
    EXPECT_EQ(item->GetArtist(), QStringLiteral("First, Second, Third"));
    EXPECT_EQ(item->GetTiming(), TTiming::timSoft);
    EXPECT_TRUE(item->GetOptions().Contains(TPlaylistItemOption::pioNoLogging));
    EXPECT_NEAR(DaysToSeconds(item->GetFixTime()), 36000, 0.001);
    EXPECT_EQ(item->GetAttributes()->GetValue(QStringLiteral("Genre")), QStringLiteral("Pop"));
    EXPECT_EQ(item->GetIconFilename(), QStringLiteral("unknown.png"));
    EXPECT_EQ(item->GetIconData()->GetBase64String(), QStringLiteral("AAEC"));

    // Document order decides: SoftFixedTime before FixTime gives Soft as well.
    EXPECT_EQ(Load(QStringLiteral("<I><Options><SoftFixedTime/></Options><FixTime>10:00:00</FixTime></I>"))
                  ->GetTiming(),
              TTiming::timSoft);
    EXPECT_EQ(Load(QStringLiteral("<I><FixTime>10:00:00</FixTime><Options><NoBacktiming/></Options></I>"))
                  ->GetTiming(),
              TTiming::timExcluded);
    EXPECT_EQ(Load(QStringLiteral("<I><Options><NoBacktiming/></Options><FixTime>10:00:00</FixTime></I>"))
                  ->GetTiming(),
              TTiming::timExcluded);
    EXPECT_EQ(Load(QStringLiteral("<I><FixTime>10:00:00</FixTime></I>"))->GetTiming(), TTiming::timHard);

    // A picture file name wins over inline data.
    const auto named = Load(QStringLiteral("<I><Picture><Filename>/icons/a.png</Filename><Extension>png</"
                                           "Extension><Data>AAEC</Data></Picture></I>"));
    EXPECT_EQ(named->GetIconFilename(), QStringLiteral("/icons/a.png"));
    EXPECT_FALSE(named->GetIconData()->HasData());

    // A load starts from empty attributes, options, envelope and icon.
    const auto reused = NewItem();
    reused->GetAttributes()->SetValue(QStringLiteral("x"), QStringLiteral("1"));
    reused->GetVolumeEnvelope()->AddPoint(1, -1, QString());
    reused->SetOptions({TPlaylistItemOption::pioVBR});
    reused->GetIconData()->SetBase64String(QStringLiteral("AAEC"));
    reused->LoadFromXML(CreateXMLDocFromXML(QStringLiteral("<I/>"))->GetDocumentElement());
    EXPECT_EQ(reused->GetAttributes()->GetCount(), 0);
    EXPECT_EQ(reused->GetVolumeEnvelope()->GetCount(), 0);
    EXPECT_TRUE(reused->GetOptions().IsEmpty());
    EXPECT_FALSE(reused->GetIconData()->HasData());
}

TEST_F(PlaylistItemTest, SettersAnnounceOnlyRealChangesWithTheirBits) {
    const auto item = NewItem();
    Observe(item);
    item->SetDuration(100);
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{cdPIDuration});
    item->SetDuration(100.0009);
    item->SetTitle(QStringLiteral("Break"));
    EXPECT_TRUE(Changes().empty());
    item->SetDuration(100.12345);
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{cdPIDuration});
    EXPECT_DOUBLE_EQ(item->GetDuration(), 100.123);

    item->SetFixTime(0.5);
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{AllPlaylistItemChangedDetails});
    item->SetComment(QStringLiteral("c"));
    item->SetColor(1);
    item->SetCustomized(true);
    item->SetIconFilename(QStringLiteral("i.png"));
    EXPECT_EQ(Changes(), (std::vector<std::uint32_t>{cdPIComment, cdPIColor, cdPIOther, cdPIIcon}));

    item->GetAttributes()->SetValue(QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{cdPIItemData});
    item->GetIconData()->SetBase64String(QStringLiteral("AAEC"));
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{cdPIIcon});
    item->GetVolumeEnvelope()->AddPoint(1, -3, QString());
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{cdPIVolumeEnvelope});
}

TEST_F(PlaylistItemTest, PlayableAndCueableOperationsRaiseOnAPlainItem) {
    const auto item = NewItem();
    EXPECT_FALSE(item->IsPlayable());
    EXPECT_FALSE(item->IsCueable());
    EXPECT_FALSE(item->IsFile());
    EXPECT_EQ(ErrorOf([&] { item->BuildSource(nullptr, nullptr); }), QStringLiteral("Item is not playable"));
    EXPECT_EQ(ErrorOf([&] { item->GetFadeDuration(); }), QStringLiteral("Item is not playable"));
    EXPECT_EQ(ErrorOf([&] { item->GetCuePosition(TCuePositionType::ptCueIn); }),
              QStringLiteral("Item is not cueable"));
    EXPECT_EQ(ErrorOf([&] { item->SetVolumeEnvelope(nullptr); }), QStringLiteral("Item is not cueable"));
    EXPECT_EQ(ErrorOf([&] { item->AutoSearchPosition(TCuePositionType::ptCueIn); }),
              QStringLiteral("Item does not support auto cue"));
    EXPECT_TRUE(item->GetRegions(1).none());
    EXPECT_EQ(item->ConsistencyCheck()->GetCount(), 0);

    EXPECT_EQ(item->ErrorCheck(), QString());
    item->SetOptions({TPlaylistItemOption::pioErrorCheckError});
    EXPECT_EQ(item->ErrorCheck(), QStringLiteral("Item marked as erroneous in options"));
    item->SetOptions({TPlaylistItemOption::pioErrorCheckError, TPlaylistItemOption::pioErrorCheckIgnore});
    EXPECT_EQ(item->ErrorCheck(), QString());
}

} // namespace
