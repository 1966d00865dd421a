#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"

#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassNoRecordDeviceAccess.h"
#include "modules/BassAudio/TestSources.h"
#include "Platform/Sound/NicePrivilege.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <thread>

namespace {

using TLines = std::vector<QString>;

class BassNoAudioTest : public SourceFixture {};

TEST_F(BassNoAudioTest, TheSilentInputGivesTwoChannelsOfSilenceForEver) {
    const auto input = CreateObject<TBassNoRecordDeviceAccess>(fInstance, 48000);
    const TSoundChannelPtr channel = input->AcquireRecordDevice(0);
    // A second request for the same input gets the same channel, not a new one.
    EXPECT_EQ(input->AcquireRecordDevice(0), channel);
    EXPECT_EQ(channel->Info().SampleRate, 48000);
    EXPECT_EQ(channel->Info().Channels, 2);
    // The buffer starts full of ones, so the zeros found later must have been written by the
    // channel. It holds 4800 stereo frames, a tenth of a second at 48 kHz.
    std::vector<float> samples(2 * 4800, 1.0f);
    for (int block = 0; block < 3; ++block) {
        ASSERT_EQ(channel->GetData(samples.data(), 4800), 4800u);
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; }));
    }
    const ILevelInfoPtr meter = input->GetRecordLevelInfo(0);
    EXPECT_EQ(meter->GetLevelChannelCount(), 2);
    // The array starts with one wrong value and must come back with two zeros, so GetLevels sets
    // its size as well as its contents.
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
    // Without a clock argument the mixer runs on its own clock, and no Render call is needed for
    // the source to move on.
    const auto mixer = CreateObject<TBassNoAudioMixer>(fInstance, 500, 100);
    const auto device = CreateObject<TBassMixerPlaybackDevice>(fInstance, mixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                               cNoAudioDeviceID,
                                                               QStringLiteral("No audio output"), QString());
    const IAudioSourcePtr source = device->BuildFileDataSource(NewItem(), IndexWavData(4410));
    // The observer is attached before the start, as the source is short and its end could
    // otherwise pass unseen.
    Observe(source);
    source->Start();
    ASSERT_TRUE(WaitUntil([&] { return !source->GetIsPlaying(); }));
    Settle();
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    EXPECT_GE(mixer->FramesRendered(), 4410u);
    EXPECT_THROW(mixer->Render(100), ESoundError) << "its clock is its own";
}

// A process that may not schedule in real time (no CAP_SYS_NICE, RLIMIT_RTPRIO 0) hears its
// output all the same, and its system log says so once, however much it plays.
TEST_F(BassNoAudioTest, WithoutTheRightToRealTimeSchedulingTheOutputSaysSoOnceAndPlaysOn) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_RTPRIO, &saved), 0);
    rlimit none = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again at the end without special rights.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_RTPRIO, &none), 0);
    // The watcher has to exist before the mixer is made, or a line logged while the output starts
    // would be missed.
    TLogWatcher log(fInstance);
    std::shared_ptr<TBassNoAudioMixer> mixer;
    // The clock thread takes the rights of the thread that makes the output.
    std::thread maker([&] {
        // The right is dropped in a thread that ends right afterwards, so the test's main thread
        // keeps its own. If dropping fails no mixer is made, and the null check after the join
        // reports it.
        if (DropNicePrivilege())
            mixer = CreateObject<TBassNoAudioMixer>(fInstance, 500, 100);
    });
    maker.join();
    ASSERT_NE(mixer, nullptr);
    const auto device = CreateObject<TBassMixerPlaybackDevice>(fInstance, mixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                               cNoAudioDeviceID,
                                                               QStringLiteral("No audio output"), QString());
    // Two sources are played one after the other to show that the second does not bring the line
    // into the log again.
    for (int i = 0; i < 2; ++i) {
        const IAudioSourcePtr source = device->BuildFileDataSource(NewItem(), IndexWavData(4410));
        source->Start();
        ASSERT_TRUE(WaitUntil([&] { return !source->GetIsPlaying(); })) << "it plays to its end";
    }
    std::vector<QString> lines;
    for (const IBaseMessagePtr& m : log.SettledLines())
        if (const QString text = m->GetData(1).toString();
            text.contains(QStringLiteral("no real-time scheduling")))
            lines.push_back(text);
    // The limit is restored before the lines are checked, because a failing ASSERT leaves the test
    // at once.
    setrlimit(RLIMIT_RTPRIO, &saved);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.front().contains(QStringLiteral("README"))) << lines.front().toStdString();
}

} // namespace
