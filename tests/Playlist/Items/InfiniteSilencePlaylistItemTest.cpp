/*
 * Checks an endless silent audio source: how its item builds it, when it counts as playing, and
 * how a fade-out ends it. The fixture subscribes one queue to the source's events and uses a
 * second queue for delayed marker messages. A test starts a source, asks for a fade, then posts a
 * marker with the same delay. Once the marker has come back, the fade's own message has been
 * handled, so the playing state and the event log can be checked without sleeping.
 */
#include "Playlist/AudioFixtures.h"
#include "Playlist/PlaylistItemFixtures.h"

#include "Classes/Messaging/MessageDispatcher.h"
#include "Playlist/Items/InfiniteSilencePlaylistItem.h"
#include "Playlist/Sources/InfiniteSilenceAudioSource.h"

#include <cmath>

namespace {

class InfiniteSilenceTest : public PlaylistItemFixture {
protected:
    void SetUp() override {
        PlaylistItemFixture::SetUp();
        fEvents->SetOnMessage([this](const IBaseMessagePtr& m) {
            // Other message types are dropped, so the tests can compare the log with an exact list
            // of source events.
            if (m->GetMessageType().startsWith(QStringLiteral("AUDIOSOURCE_")))
                fEventLog.Record(m);
        });
        fMarks->SetOnMessage([this](const IBaseMessagePtr& m) { fMarkLog.Record(m); });
    }
    // The queues hold the instance, and the events they recorded carry its sources.
    void TearDown() override {
        // The queues go before the logs are cleared, because their handlers write into those logs.
        fDevice.reset();
        fEvents.reset();
        fMarks.reset();
        fEventLog.Clear();
        fMarkLog.Clear();
        PlaylistItemFixture::TearDown();
    }
    // Every source made here reports to the same fEvents queue, so the log adds up across all
    // sources of one test.
    std::shared_ptr<TInfiniteSilenceAudioSource> PlayingSource() {
        const auto item = NewItem<TInfiniteSilencePlaylistItem>();
        auto source =
            std::dynamic_pointer_cast<TInfiniteSilenceAudioSource>(item->BuildSource(fDevice, nullptr));
        EXPECT_NE(source, nullptr);
        source->AddObserver(fEvents->GetHandle());
        source->Start();
        return source;
    }
    // Returns once every message posted now with at most iDelay has been handled, and
    // what those handlers sent on has arrived too. Delayed messages are delivered in the
    // order of their due times, one at a time.
    void PassDelay(int iDelay) {
        // Counted before posting, so a marker that arrives at once is still noticed and markers
        // from earlier calls are not mistaken for this one.
        const std::size_t seen = fMarkLog.Count();
        fInstance->GetMessageDispatcher().PostMessageDelayed(fMarks->GetHandle(), iDelay, Msg("MARK"));
        ASSERT_TRUE(fMarkLog.WaitFor(seen + 1, std::chrono::seconds(30)));
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }
    std::vector<QString> Events() { return fEventLog.Types(); }

    // These initializers run during construction, before SetUp, and already need fInstance from
    // the base class.
    std::shared_ptr<TTestPlaybackDevice> fDevice = std::make_shared<TTestPlaybackDevice>(fInstance);
    TMessageRecorder fEventLog;
    TMessageRecorder fMarkLog;
    std::unique_ptr<TDefaultMessageQueue> fEvents =
        std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TSourceObserver"));
    std::unique_ptr<TDefaultMessageQueue> fMarks =
        std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TDelayMarks"));
};

TEST_F(InfiniteSilenceTest, TheItemBuildsItsSourceWithoutTheDevice) {
    const auto item = NewItem<TInfiniteSilencePlaylistItem>();
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitSilence);
    EXPECT_EQ(item->GetCapabilities(), TPlaylistItemCapabilities{TPlaylistItemCapability::picPlayable});
    EXPECT_NE(std::dynamic_pointer_cast<IInfiniteSilencePlaylistItem>(item), nullptr);
    const auto source =
        std::dynamic_pointer_cast<TInfiniteSilenceAudioSource>(item->BuildSource(fDevice, nullptr));
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(fDevice->Built().empty()) << "nothing is built on the device";
    EXPECT_EQ(source->GetItem(), item);
    // The source still carries the ID of the device passed to BuildSource, although that device
    // built nothing.
    EXPECT_EQ(source->GetPlaybackDeviceID(), "TEST_OUT");
    EXPECT_FALSE(source->IsCueable());
    EXPECT_EQ(ErrorOf([&] { source->GetDuration(); }), "Source is not cueable");
    EXPECT_EQ(ErrorOf([&] { source->GetPosition(); }), "Source is not cueable");
    EXPECT_FALSE(source->GetIsPlaying());
    source->Start();
    EXPECT_TRUE(source->GetIsPlaying());
    source->Pause();
    EXPECT_FALSE(source->GetIsPlaying());
}

TEST_F(InfiniteSilenceTest, OnlyTheLatestFadeEndsTheSource) {
    const auto source = PlayingSource();
    // FadeOut takes seconds while PassDelay takes milliseconds, so FadeOut(1) matches
    // PassDelay(1000).
    source->FadeOut(5);
    source->FadeOut(1);
    PassDelay(1000);
    EXPECT_FALSE(source->GetIsPlaying()) << "ended by the 1 s fade";
    EXPECT_EQ(Events(), std::vector<QString>{"AUDIOSOURCE_ENDOFFADE"});

    // The 5 s fade's message arrives later and does nothing, not even to a source that
    // plays again.
    source->Start();
    // At least 1 s has passed since the fades were requested, so this marker falls due about 6 s
    // after them, well behind the 5 s message.
    PassDelay(5000);
    EXPECT_TRUE(source->GetIsPlaying());
    EXPECT_EQ(Events(), std::vector<QString>{"AUDIOSOURCE_ENDOFFADE"});
}

TEST_F(InfiniteSilenceTest, AFadeStillPlaysUntilItsEndAndNothingEndsAStoppedOrIdleSource) {
    auto source = PlayingSource();
    source->FadeOut(0.2);
    EXPECT_TRUE(source->GetIsPlaying()) << "it plays while it fades";
    PassDelay(200);
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(Events(), std::vector<QString>{"AUDIOSOURCE_ENDOFFADE"});

    // A new source with an empty fade history; the log still holds the one event from the source
    // before it.
    source = PlayingSource();
    source->FadeOut(0.2);
    // Stopping comes before the 200 ms are up, so the fade's message finds a stopped source. The
    // count stays at 1, the first source's event.
    source->Stop();
    PassDelay(200);
    EXPECT_EQ(Events().size(), 1u) << "a stopped source reports no end of fade";

    // A fade asked of an idle source is not remembered: starting it later does not end it.
    source = PlayingSource();
    source->Stop();
    source->FadeOut(0);
    source->Start();
    // A remembered zero-length fade would be due at once, so a zero delay is enough to expose it.
    PassDelay(0);
    EXPECT_TRUE(source->GetIsPlaying());
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(InfiniteSilenceTest, AFadeTooLongForTheDispatcherIsRefused) {
    const auto source = PlayingSource();
    // 3.0e6 s is 3.0e9 ms, more than the 2,147,483,647 a signed 32-bit delay can hold.
    EXPECT_THROW(source->FadeOut(3.0e6), ERangeError);
    // NaN compares false with any limit, so a plain "greater than the maximum" test would let it
    // through.
    EXPECT_THROW(source->FadeOut(std::nan("")), ERangeError);
    // A refused fade leaves the source playing as before.
    EXPECT_TRUE(source->GetIsPlaying());
}

} // namespace
