/*
 * Tests the source that plays stream data into a mixer, using test data that gives a constant 0.5
 * and sends titles and time-outs on demand. The source's channel runs from its creation on, and
 * starting or pausing merely makes it heard or mutes it. Output is rendered by hand, so levels and
 * positions can be checked to the frame. What the source and the mixer report arrives as messages,
 * and the tests call Settle before they compare the play log or the titles.
 */
#include "modules/BassAudio/StreamData/BassMixStreamDataSource.h"

#include "Classes/Audio/FaderLaw.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/TestMixerProvider.h"
#include "modules/BassAudio/TestSources.h"

namespace {

using TLines = std::vector<QString>;

class BassStreamDataSourceTest : public PlayingSourceFixture {
protected:
    void TearDown() override {
        fData.reset();
        PlayingSourceFixture::TearDown();
    }
    // The fixture keeps no reference to the source, so it ends when the test drops it. Logging is
    // switched on for the play log that most tests compare.
    std::shared_ptr<TBassMixStreamDataSource> NewStreamSource(TTimeValue iDelay = 0) {
        auto source = CreateObject<TBassMixStreamDataSource>(fInstance, NewItem(QStringLiteral("Stream")),
                                                             cNoAudioDeviceID, fData, iDelay,
                                                             fAudio->Device()->GetMixer(0));
        source->SetOptions({TAudioSourceOption::asoLogging});
        Observe(source);
        return source;
    }
    std::vector<QString> CurrentTitles() {
        std::vector<QString> titles;
        for (const auto& m : fReceived.Messages())
            if (m->GetMessageType() == QStringLiteral("ITEM_CURRENTTITLE"))
                titles.push_back(m->GetData(3).toString());
        return titles;
    }
    // How often the no-audio mixer turned active and inactive: the source is audible in it
    // only while it plays.
    std::pair<int, int> Activity() {
        std::pair<int, int> result;
        for (const auto& m : fReceived.Messages())
            if (m->GetSender() == TopMixer()->GetObjectID()) {
                // Each comparison adds 1 when it is true and 0 when not. Only the top mixer's
                // messages count, and the test must have observed that mixer before.
                result.first += m->GetMessageType() == QStringLiteral("MIXER_ACTIVE");
                result.second += m->GetMessageType() == QStringLiteral("MIXER_INACTIVE");
            }
        return result;
    }
    // Set up while the fixture is constructed, before SetUp runs, so it relies on fInstance being
    // ready in the base class by then.
    std::shared_ptr<TTestStreamData> fData = CreateObject<TTestStreamData>(fInstance);
};

TEST_F(BassStreamDataSourceTest, PausingMutesTheRunningStreamAndRestartingUnmutesIt) {
    Observe(TopMixer());
    const auto source = NewStreamSource();
    EXPECT_TRUE(source->GetCapabilities().Contains(TAudioSourceCapability::ascDynamicTitle));
    EXPECT_EQ(source->GetDynamicTitle(), QStringLiteral("Now playing"));
    EXPECT_FALSE(source->IsCueable());
    Render(1000);
    EXPECT_EQ(fOutput.back(), 0.0f) << "silent until it starts";
    const std::uint64_t running = source->GetChannel()->Position();
    EXPECT_EQ(running, 1000u) << "but running from its creation on";

    source->SetVolume(-6);
    source->Start();
    EXPECT_EQ(fData->fResets, 1) << "a start gives the data its time-out afresh";
    Render(1000);
    EXPECT_NEAR(fOutput.back(), 0.5 * DBToLinear(-6), 1e-6);
    source->Pause();
    Render(1000);
    EXPECT_EQ(fOutput.back(), 0.0f);
    // Three renderings of 1000 frames, one before the start, one playing and one paused, all moved
    // the channel on.
    EXPECT_EQ(source->GetChannel()->Position(), 3000u) << "the stream was neither held nor restarted";
    source->Start();
    Render(1000);
    // Unmuting goes back to the volume set before the first start and not to full level.
    EXPECT_NEAR(fOutput.back(), 0.5 * DBToLinear(-6), 1e-6);
    Settle();
    // Two starts and one pause: the source is still playing at this point.
    EXPECT_EQ(Activity(), std::make_pair(2, 1));
    EXPECT_EQ(PlayLog(), (TLines{"start Stream", "stop Stream", "start Stream"}));
}

TEST_F(BassStreamDataSourceTest, ATimeOutOfTheDataEndsTheSource) {
    Observe(TopMixer());
    const auto source = NewStreamSource();
    source->Start();
    // The source takes the time-out of its data as its end: it reports EOF, stops playing and
    // leaves the mixer inactive, without a call of Stop.
    fData->SendMessage(cStreamDataTimeout);
    Settle();
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(Activity(), std::make_pair(1, 1));
    EXPECT_EQ(PlayLog(), (TLines{"start Stream", "stop Stream"}));
}

// The stream is read ahead of the start: the title it has when the source starts goes to the
// play log with the start, once, whether its message came before or after it.
TEST_F(BassStreamDataSourceTest, TitlesOfTheStreamGoToThePlayLogWhilePlayingAndTheCurrentOneAtTheStart) {
    const auto source = NewStreamSource();
    fData->SendTitle(QStringLiteral("Before"));
    source->Start();
    Settle();
    fData->SendTitle(QStringLiteral("During"));
    // The message has to arrive while the source still plays. Without this wait the pause could
    // overtake it, and the title would not be logged at its time.
    Settle();
    source->Pause();
    fData->SendTitle(QStringLiteral("Paused"));
    Settle();
    EXPECT_EQ(CurrentTitles(), (TLines{"Before", "During"}));
    source->Start();
    Settle();
    // The title that came during the pause was held back and is logged with the restart, as the
    // one current at that moment.
    EXPECT_EQ(CurrentTitles(), (TLines{"Before", "During", "Paused"}));
}

TEST_F(BassStreamDataSourceTest, ADelayHoldsTheStreamBackByItsFrames) {
    const auto source = NewStreamSource(0.5);
    source->Start();
    Render(44100);
    // Half a second at 44100 Hz is 22050 frames, and each frame has two samples. Frame 22049 is
    // thus the last silent one and 22050 the first with the stream's 0.5.
    EXPECT_EQ(fOutput.at(2 * 22049), 0.0f);
    EXPECT_EQ(fOutput.at(2 * 22050), 0.5f);
}

TEST_F(BassStreamDataSourceTest, ASourceThatGoesWhilePlayingStopsFirst) {
    auto source = NewStreamSource();
    source->Start();
    // Drops the last reference without a Stop before it, so the stop line in the log must come
    // from the destruction of the source.
    source.reset();
    Settle();
    EXPECT_EQ(PlayLog(), (TLines{"start Stream", "stop Stream"}));
    Render(100);
    EXPECT_EQ(TopMixer()->GetChannel()->SourceCount(), 0u) << "the output closed with its last source";
}

TEST_F(BassStreamDataSourceTest, MovingAPlayingStreamTakesItsActivityToTheNewOutput) {
    Observe(TopMixer());
    const auto provider = std::make_shared<TTestMixerProvider>(fInstance, 2);
    const auto other =
        CreateObject<TBassMixerPlaybackDevice>(fInstance, provider, 0, 0, 2, 1, QStringLiteral("TEST"),
                                               QStringLiteral("TEST:1"), QStringLiteral("Card"), QString());
    const auto source = NewStreamSource();
    EXPECT_TRUE(source->CanChangeDevice(other, nullptr));
    EXPECT_FALSE(source->CanChangeDevice(nullptr, nullptr));
    source->Start();
    Render(441);
    source->ChangeDevice(other, nullptr);
    Render(441);
    EXPECT_EQ(fOutput.back(), 0.0f) << "the old output no longer plays it";
    // Only the old mixer is counted here: it turned active at the start and inactive through the
    // move, although the source itself went on playing.
    EXPECT_EQ(Activity(), std::make_pair(1, 1));
    std::vector<float> moved;
    provider->Render(441, moved);
    EXPECT_EQ(moved.back(), 0.5f) << "it plays on the new one";
    source->Pause();
    provider->Render(441, moved);
    EXPECT_EQ(moved.back(), 0.0f);
    // 441 frames were rendered before the move and twice 441 on the new output. The rendering of
    // the old output after the move did not advance the channel.
    EXPECT_EQ(source->GetChannel()->Position(), 3u * 441u) << "its channel ran all along";
}

} // namespace
