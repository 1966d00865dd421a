#include "modules/BassAudio/BassNoAudioMixer.h"

#include "modules/BassAudio/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/BassNoRecordDeviceAccess.h"
#include "TestSources.h"

#include <gtest/gtest.h>

namespace {

using TLines = std::vector<QString>;

class BassNoAudioTest : public SourceFixture {};

TEST_F(BassNoAudioTest, TheSilentInputGivesTwoChannelsOfSilenceForEver) {
    const auto input = CreateObject<TBassNoRecordDeviceAccess>(fInstance, 48000);
    const TSoundChannelPtr channel = input->AcquireRecordDevice(0);
    EXPECT_EQ(input->AcquireRecordDevice(0), channel);
    EXPECT_EQ(channel->Info().SampleRate, 48000);
    EXPECT_EQ(channel->Info().Channels, 2);
    // Filled with ones so that samples left unwritten would show. GetData counts in frames: 4800
    // of them fill the 9600 floats.
    std::vector<float> samples(2 * 4800, 1.0f);
    for (int block = 0; block < 3; ++block) {
        ASSERT_EQ(channel->GetData(samples.data(), 4800), 4800u);
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; }));
    }
    const ILevelInfoPtr meter = input->GetRecordLevelInfo(0);
    EXPECT_EQ(meter->GetLevelChannelCount(), 2);
    // Starts with one wrong value, so GetLevels has to set both the size and the contents.
    TLevelArray levels{0.5f};
    EXPECT_TRUE(meter->GetLevels(levels));
    EXPECT_EQ(levels, (TLevelArray{0.0f, 0.0f}));
    input->ReleaseRecordDevice(0);
    EXPECT_THROW(input->AcquireRecordDevice(1), EAssertionFailed);
}

TEST_F(BassNoAudioTest, TheNoAudioMixerIsOneStereoMixerThatIsNeverMuted) {
    const auto mixer = CreateObject<TBassNoAudioMixer>(fInstance, 500, 100, TNullClock::ncDriven);
    const IBassMixerPtr view = mixer->GetMixer(0);
    EXPECT_EQ(mixer->GetMixer(0), view);
    EXPECT_EQ(view->GetChannelCount(), 2);
    EXPECT_EQ(view->GetSamplerate(), 44100);
    EXPECT_EQ(view->GetRegionCount(), 1);
    EXPECT_FALSE(mixer->IsMixerMuted(0));
    EXPECT_THROW(mixer->GetMixer(1), EAssertionFailed);
    mixer->Render(1000);
    EXPECT_EQ(mixer->FramesRendered(), 1000u);
}

TEST_F(BassNoAudioTest, InRealTimeASourcePlaysToItsEndByItself) {
    const auto mixer = CreateObject<TBassNoAudioMixer>(fInstance, 500, 100);
    const auto device = CreateObject<TBassMixerPlaybackDevice>(fInstance, mixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                               cNoAudioDeviceID,
                                                               QStringLiteral("No audio output"), QString());
    const IAudioSourcePtr source = device->BuildFileDataSource(NewItem(), IndexWavData(4410));
    // Observing starts before the source does, so that no event is missed.
    Observe(source);
    source->Start();
    ASSERT_TRUE(WaitUntil([&] { return !source->GetIsPlaying(); }));
    Settle();
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    // The clock runs on by itself while the test waits, so the count is only bounded from below by
    // the source's 4410 frames.
    EXPECT_GE(mixer->FramesRendered(), 4410u);
    EXPECT_THROW(mixer->Render(100), ESoundError) << "its clock is its own";
}

} // namespace
