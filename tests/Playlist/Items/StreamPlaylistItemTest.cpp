#include "Playlist/AudioFixtures.h"
#include "Playlist/PlaylistItemFixtures.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Playlist/Items/InfiniteStreamPlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

namespace {

class StreamItemTest : public PlaylistItemFixture {
protected:
    void SetUp() override {
        PlaylistItemFixture::SetUp();
        fInstance->SetClock([] { return EncodeDateTime(QDate(2024, 5, 6), QTime(7, 0)); });
    }
    // The test devices hold the instance, and its device list may hold one of them.
    void TearDown() override {
        fDevice.reset();
        fInstance->GetPlaybackDevices()->DeleteByDeviceClass(QStringLiteral("TEST"));
        PlaylistItemFixture::TearDown();
    }
    std::shared_ptr<TTestPlaybackDevice> fDevice = std::make_shared<TTestPlaybackDevice>(fInstance);
};

TEST_F(StreamItemTest, ANewItemAsksForAURLAndADuration) {
    const auto item = NewItem<TStreamPlaylistItem>();
    EXPECT_EQ(item->GetTitle(), "Stream");
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitStream);
    EXPECT_EQ(item->GetTimeout(), 10);
    EXPECT_EQ(item->GetURL(), QString());
    using C = TPlaylistItemCapability;
    EXPECT_EQ(item->GetCapabilities(),
              (TPlaylistItemCapabilities{C::picPlayable, C::picCueable, C::picEditDuration}));
    EXPECT_EQ(Lines(item->ConsistencyCheck()),
              (QStringList{"URL must not be empty.", "Duration should be greater than 0 seconds."}));
    item->SetURL(QStringLiteral("http://radio.example/live"));
    const struct {
        double Duration;
        bool Complains;
    } durations[] = {{0.5, false}, {0, true}, {-1, false}};
    for (const auto& d : durations) {
        item->SetDuration(d.Duration);
        EXPECT_EQ(item->ConsistencyCheck()->GetCount(), d.Complains ? 1 : 0) << d.Duration;
    }
}

TEST_F(StreamItemTest, TheStreamIsCarriedByASourceOfTheItemsDuration) {
    const auto item = NewItem<TStreamPlaylistItem>();
    item->SetURL(QStringLiteral("http://radio.example/live-%h"));
    item->SetTimeout(0);
    item->SetDuration(3600);
    const IAudioSourcePtr source = item->BuildSource(fDevice, nullptr);
    const auto built = fDevice->Built();
    ASSERT_EQ(built.size(), 2u);
    const TTestAudioSourcePtr stream = built[0], slave = built[1];
    EXPECT_EQ(source, slave);
    EXPECT_EQ(slave->fKind, "slave");
    EXPECT_DOUBLE_EQ(slave->GetDuration(), 3600);
    EXPECT_EQ(slave->fSlaves, std::vector<IAudioSourcePtr>{stream});
    EXPECT_EQ(stream->fKind, "stream");
    EXPECT_EQ(stream->fName, "http://radio.example/live-%h") << "variables only with the option";
    EXPECT_DOUBLE_EQ(stream->fDelay, 0);
    EXPECT_EQ(stream->fTimeout, 0);
    for (const auto& s : built)
        EXPECT_EQ(s->fItem, item);

    item->SetOptions({TPlaylistItemOption::pioExpandVariables});
    item->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Built()[2]->fName, "http://radio.example/live-07");
    EXPECT_EQ(item->GetURL(), "http://radio.example/live-%h");
}

// The error check builds on the no-audio output and takes the length of what it built:
// for a stream that is the item's own duration.
TEST_F(StreamItemTest, TheErrorCheckKeepsTheDurationAndShowsNoUserInformation) {
    auto noAudio = std::make_shared<TTestPlaybackDevice>(fInstance, cNoAudioDeviceID);
    fInstance->GetPlaybackDevices()->Add(noAudio);
    const auto item = NewItem<TStreamPlaylistItem>();
    item->SetURL(QStringLiteral("http://radio.example/live"));
    item->SetDuration(600);
    EXPECT_EQ(item->ErrorCheck(), QString());
    EXPECT_DOUBLE_EQ(item->GetDuration(), 600);
    ASSERT_FALSE(noAudio->Built().empty());

    const QString secret = QStringLiteral("http://dj:s3cret@radio.example/live");
    item->SetURL(secret);
    EXPECT_EQ(item->GetSummary(), "http://radio.example/live");
    noAudio->fUnreachable.insert(secret);
    EXPECT_EQ(item->ErrorCheck(), "Cannot connect to http://radio.example/live");
}

TEST_F(StreamItemTest, TimeoutAndURLAreWrittenOnlyWhenSet) {
    const auto item = NewItem<TStreamPlaylistItem>();
    QString xml = item->GetXML(false);
    EXPECT_FALSE(xml.contains("<Timeout>"));
    EXPECT_FALSE(xml.contains("<URL>"));
    item->SetTimeout(30);
    item->SetURL(QStringLiteral("http://radio.example/live"));
    Observe(item);
    item->SetURL(QStringLiteral("http://radio.example/live"));
    EXPECT_TRUE(Changes().empty());
    xml = item->GetXML(false);
    EXPECT_TRUE(xml.contains("<Timeout>30</Timeout><URL>http://radio.example/live</URL>"))
        << xml.toStdString();
    const auto loaded = Load<TStreamPlaylistItem>(xml);
    EXPECT_EQ(loaded->GetTimeout(), 30);
    EXPECT_EQ(loaded->GetXML(false), xml);
}

TEST_F(StreamItemTest, AnInfiniteStreamIsTheDevicesStreamSourceItself) {
    const auto item = NewItem<TInfiniteStreamPlaylistItem>();
    EXPECT_EQ(item->GetTitle(), "Stream (infinite)");
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitStream);
    EXPECT_EQ(item->GetTimeout(), 10);
    EXPECT_EQ(item->GetCapabilities(), TPlaylistItemCapabilities{TPlaylistItemCapability::picPlayable});
    EXPECT_EQ(Lines(item->ConsistencyCheck()), QStringList{"URL must not be empty."})
        << "no duration to check";
    EXPECT_NE(std::dynamic_pointer_cast<IStreamPlaylistItem>(item), nullptr);

    item->SetURL(QStringLiteral("http://radio.example/%Y/live"));
    const IAudioSourcePtr plain = item->BuildSource(fDevice, nullptr);
    ASSERT_EQ(fDevice->Built().size(), 1u) << "nothing carries it";
    EXPECT_EQ(plain, fDevice->Last());
    EXPECT_EQ(fDevice->Last()->fKind, "stream");
    EXPECT_EQ(fDevice->Last()->fName, "http://radio.example/%Y/live");
    EXPECT_EQ(fDevice->Last()->fTimeout, 10);
    EXPECT_DOUBLE_EQ(fDevice->Last()->fDelay, 0);
    item->SetOptions({TPlaylistItemOption::pioExpandVariables});
    item->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Last()->fName, "http://radio.example/2024/live");

    // An empty URL still goes to the device, which decides.
    const auto empty = NewItem<TInfiniteStreamPlaylistItem>();
    empty->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Last()->fName, QString());

    const QString secret = QStringLiteral("http://dj:s3cret@radio.example/live");
    item->SetURL(secret);
    item->SetOptions({});
    fDevice->fUnreachable.insert(secret);
    EXPECT_EQ(ErrorOf([&] { item->BuildSource(fDevice, nullptr); }),
              "Cannot connect to http://radio.example/live");
}

TEST_F(StreamItemTest, AnInfiniteStreamElementWithoutTitleOrTimeoutLoadsTheDefaults) {
    const auto item = Load<TInfiniteStreamPlaylistItem>(
        "<PlaylistItem Class=\"InfiniteStream\"><URL>http://radio.example/live</URL></PlaylistItem>");
    EXPECT_EQ(item->GetTitle(), QString());
    EXPECT_EQ(item->GetTimeout(), 10);
    EXPECT_EQ(item->GetURL(), "http://radio.example/live");
}

} // namespace
