/*
 * Plays index and test-signal files through the mixer device and checks, frame by frame, what
 * comes out. Nothing runs against a clock: a test builds a source, starts it, and each Render call
 * moves the output on by the given number of frames, so positions, events and samples can be
 * compared exactly. The driven output collects in fOutput as interleaved stereo, so frame n lies
 * at 2n and 2n + 1. A second device on its own TTestMixerProvider serves where a test needs
 * another mixer or another channel count.
 */
#include "modules/BassAudio/Sources/BassMixCueableSource.h"

#include "Classes/FileData/MemoryFileData.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Sources/BassFxMixCueableSource.h"
#include "modules/BassAudio/TestMixerProvider.h"
#include "modules/BassAudio/TestSources.h"
#include "Platform/Sound/Render/TempoStream.h"
#include "Platform/Sound/SoundFixtures.h"

#include <gtest/gtest.h>

namespace {

using TLines = std::vector<QString>;

// The size goes through an int, so a WAV has to stay below 2 GiB.
IFileDataPtr WavData(const QByteArray& iWav) {
    auto data = std::make_shared<TMemoryFileData>();
    data->Append(iWav.constData(), int(iWav.size()));
    return data;
}

// iFrames of the test signal with iChannels channels.
IFileDataPtr SignalData(int iFrames, int iChannels) {
    return WavData(WavBytes(TestSignal(std::size_t(iFrames), iChannels, 44100), iChannels, 44100));
}

class BassMixCueableSourceTest : public PlayingSourceFixture {
protected:
    void TearDown() override {
        // Lets go of the sources before the base class tears down; left to the destructor, the
        // member would keep them alive until after that.
        fSources.clear();
        PlayingSourceFixture::TearDown();
    }
    // Observes the source, so that its events reach TakeEvents, and keeps a reference to it until
    // TearDown, even when the test's own pointer goes out of scope earlier.
    IAudioSourcePtr Build(const IPlaybackDevicePtr& iDevice, const IFileDataPtr& iData) {
        auto source = iDevice->BuildFileDataSource(NewItem(), iData);
        Observe(source);
        fSources.push_back(source);
        return source;
    }
    std::shared_ptr<TBassMixerPlaybackDevice> NewDevice(const std::shared_ptr<TTestMixerProvider>& iProvider,
                                                        int iChannels) {
        return CreateObject<TBassMixerPlaybackDevice>(fInstance, iProvider, 0, 0, iChannels, 1,
                                                      QStringLiteral("TEST"), QStringLiteral("TEST:1"),
                                                      QStringLiteral("Card"), QString());
    }
    // Renders in steps of iStep until the source has ended; the frames rendered by then.
    std::size_t FramesUntilTheEnd(const IAudioSourcePtr& iSource, std::size_t iStep, std::size_t iMost) {
        // The result is a multiple of iStep, rounded up to the step in which the end was noticed.
        // A source that was not started gives 0, and iMost keeps one that never ends from looping
        // forever.
        std::size_t frames = 0;
        while (iSource->GetIsPlaying() && frames < iMost) {
            Render(iStep);
            frames += iStep;
        }
        return frames;
    }
    std::vector<IAudioSourcePtr> fSources;
};

TEST_F(BassMixCueableSourceTest, ATenSecondFileOnTheDrivenOutputEndsAtExactly441000Frames) {
    const IAudioSourcePtr source = Build(fAudio->Device(), IndexWavData(441000));
    EXPECT_DOUBLE_EQ(source->GetDuration(), 10.0);
    source->Start();
    Render(220500);
    EXPECT_DOUBLE_EQ(source->GetPosition(), 5.0) << "positions count what the output rendered";
    Render(220500);
    EXPECT_EQ(FrameIndex(fOutput, 440999), 440999) << "every frame of the file, in place";
    EXPECT_TRUE(TakeEvents().empty()) << "the file has not been asked for more yet";
    EXPECT_TRUE(source->GetIsPlaying());
    // The end is noticed when the output asks for a frame beyond the last one, not when the last
    // one is delivered; a single extra frame is enough for that.
    Render(1);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF}) << "the output's frame 441,000 finds the end";
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(fOutput.at(2 * 441000), 0.0f);
    EXPECT_EQ(fOutput.at(2 * 441000 + 1), 0.0f);
}

TEST_F(BassMixCueableSourceTest, AFileJoinsTheMixerAsItsChannelsAndTheOutputsNeed) {
    struct TCase {
        const char* Name;
        int SourceChannels;
        int OutputChannels;
        std::uint32_t Flags;
    };
    // Equal channel counts need no flag, more source channels than outputs need the downmix, and
    // mono on four outputs needs a matrix. The buffer flag is expected in all three cases.
    for (const TCase& c : {TCase{"stereo on stereo", 2, 2, 0}, TCase{"5.1 on stereo", 6, 2, msfDownmix},
                           TCase{"mono on four channels", 1, 4, msfMatrix}}) {
        SCOPED_TRACE(c.Name);
        const auto provider = std::make_shared<TTestMixerProvider>(fInstance, c.OutputChannels);
        const auto device = NewDevice(provider, c.OutputChannels);
        const auto source = std::dynamic_pointer_cast<TBassMixCueableSource>(
            Build(device, SignalData(4410, c.SourceChannels)));
        source->Start();
        const TMixerStreamPtr range = device->AcquirePlaybackDevice(0);
        // Flags and mask of 0 make this a plain read of the flags the source joined with.
        EXPECT_EQ(range->SetSourceFlags(source->GetChannel(), 0, 0), c.Flags | msfBuffer);
        device->ReleasePlaybackDevice(0);
        std::vector<float> output;
        provider->Render(441, output);
        const auto channels = std::size_t(c.OutputChannels);
        const std::size_t frame = 100;
        EXPECT_NE(output.at(channels * frame), 0.0f);
        if (c.SourceChannels == 1) {
            for (std::size_t ch = 1; ch < channels; ++ch)
                EXPECT_EQ(output.at(channels * frame + ch), output.at(channels * frame)) << "the mono on all";
        }
    }
}

TEST_F(BassMixCueableSourceTest, PauseLeavesTheMixerWhereTheFileStandsStopRewindsCueModePlaysUnlogged) {
    Observe(TopMixer());
    const IAudioSourcePtr source = Build(fAudio->Device(), IndexWavData(44100));
    source->Start();
    Render(4410);
    source->Pause();
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_DOUBLE_EQ(source->GetPosition(), 0.1);
    Render(441);
    // Output frames 4410 to 4850 are rendered during the pause, and 4500 is one of them.
    EXPECT_EQ(fOutput.at(2 * 4500), 0.0f) << "silent while paused";
    source->Start();
    Render(441);
    // The output has moved on to 4410 + 441 = 4851 frames, the file has stayed at 4410.
    EXPECT_EQ(FrameIndex(fOutput, 4851), 4410) << "on from where it stood";
    source->Stop();
    EXPECT_DOUBLE_EQ(source->GetPosition(), 0.0);
    // Logging is turned on just before cueing, so the empty play log below is due to cue mode and
    // not to logging being off.
    source->SetOptions({TAudioSourceOption::asoLogging});
    source->CueModeOn(0.5);
    EXPECT_TRUE(source->GetIsPlaying()) << "in the mixer";
    Render(441);
    // 0.5 s x 44100 is file frame 22050, and it has to be the first frame heard after the 5292
    // rendered so far.
    EXPECT_EQ(FrameIndex(fOutput, 5292), 22050);
    EXPECT_TRUE(PlayLog().empty()) << "cue mode is no playback";
}

TEST_F(BassMixCueableSourceTest, MovingAPlayingSourceKeepsItPlayingAtItsPositionAPausedOneStaysOut) {
    Observe(TopMixer());
    const auto provider = std::make_shared<TTestMixerProvider>(fInstance, 2);
    const auto other = NewDevice(provider, 2);
    const IAudioSourcePtr playing = Build(fAudio->Device(), IndexWavData(88200));
    const IAudioSourcePtr paused = Build(fAudio->Device(), IndexWavData(88200));
    EXPECT_TRUE(playing->CanChangeDevice(other, nullptr));
    EXPECT_FALSE(playing->CanChangeDevice(nullptr, nullptr));
    playing->Start();
    Render(44100);
    playing->ChangeDevice(other, nullptr);
    paused->ChangeDevice(other, nullptr);
    Settle();
    std::vector<float> moved;
    // Render drives the fixture's output, provider->Render the mixer the sources were moved to;
    // the two advance independently.
    provider->Render(441, moved);
    // The place of the handover may be off by 4410 frames, a tenth of a second, but from there on
    // no frame may be missing or repeated: the next check wants frame 440 exactly 440 further on.
    EXPECT_NEAR(double(FrameIndex(moved, 0)), 44100.0, 4410.0) << "within one buffer of where it was";
    EXPECT_EQ(FrameIndex(moved, 440), FrameIndex(moved, 0) + 440);
    EXPECT_TRUE(playing->GetIsPlaying());
    EXPECT_FALSE(paused->GetIsPlaying());
    Render(441);
    EXPECT_EQ(fOutput.back(), 0.0f) << "the old output no longer plays it";
    EXPECT_EQ(fAudio->Mixer()->GetMixer(0)->GetChannel()->SourceCount(), 0u) << "and closed with it gone";
}

TEST_F(BassMixCueableSourceTest, TempoShortensPlayByItsFactorWhereTheFileHasTwoChannelsAtMost) {
    fManager->SetOptions({TBassOption::boPitching});
    const auto stereo =
        std::dynamic_pointer_cast<IBassAudioSource>(Build(fAudio->Device(), SignalData(88200, 2)));
    // The tempo stage has to be there right after the build, before any tempo is set.
    ASSERT_NE(std::dynamic_pointer_cast<TTempoStream>(stereo->GetChannel()), nullptr);
    stereo->SetTempo(10);
    stereo->Start();
    const double frames = double(FramesUntilTheEnd(stereo, 441, 200000));
    // 10 percent faster makes 88200 / 1.1, about 80182 frames. The tolerance of 1764 also takes in
    // the rounding to steps of 441.
    EXPECT_NEAR(frames, 88200 / 1.1, 88200 * 0.02);

    const auto surround =
        std::dynamic_pointer_cast<IBassAudioSource>(Build(fAudio->Device(), SignalData(44100, 6)));
    EXPECT_EQ(std::dynamic_pointer_cast<TTempoStream>(surround->GetChannel()), nullptr) << "no tempo stage";
    surround->SetTempo(50);
    surround->Start();
    // 100 steps of 441 play the 44100 frames and the 101st finds the end, which gives 44541. A
    // tempo of 50 that took effect would end near 29400.
    EXPECT_EQ(FramesUntilTheEnd(surround, 441, 200000), 44100u + 441u)
        << "tempo did nothing: its end is found in the step after its last frame";
}

TEST_F(BassMixCueableSourceTest, ANameThatIsNeitherAFileNorAnAddressIsRefused) {
    try {
        fAudio->Device()->BuildFileSource(NewItem(), QStringLiteral("ram:jingle.wav"));
        // Reached only if no exception came; without it a successful build would pass the test.
        ADD_FAILURE() << "built";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Invalid file location type"));
    }
}

// A source told to start with another sounds from the trigger's start-next frame on, by
// itself; Start then takes over what sounds, a Start before the point starts it at once, and a
// cancelled arrangement leaves it stopped where it waited. A trigger without a start-next point
// or in another mixer is refused.
TEST_F(BassMixCueableSourceTest, ASourceStartedWithAnotherSoundsFromItsStartNextFrameOn) {
    const auto item = NewItem();
    // 0.55 s is frame 24255, and the sixth pass of 4410 covers frames 22050 to 26459, so the point
    // falls on no pass boundary.
    item->SetCuePosition(TCuePositionType::ptStartNext, 0.55); // inside the sixth pass
    const IAudioSourcePtr plain = Build(fAudio->Device(), IndexWavData(4 * 44100));
    // Build makes an item of its own, so this source, which needs the item with the cue point, is
    // built directly and added to fSources by hand.
    const auto withPoint = fAudio->Device()->BuildFileDataSource(item, IndexWavData(4 * 44100));
    fSources.push_back(withPoint);
    withPoint->Start();
    // The plain source is playing as well, so its refusal below can only come from the missing
    // point.
    plain->Start();
    const IAudioSourcePtr next = Build(fAudio->Device(), SignalData(4 * 44100, 2));
    EXPECT_FALSE(next->StartWith(plain)) << "no start-next point";
    ASSERT_TRUE(next->StartWith(withPoint));
    for (int pass = 0; pass < 7; ++pass)
        Render(4410);
    // Seven passes put the trigger at 0.7 s, 0.15 s past its point. A start rounded to a pass
    // would read 0.2 or 0.1 instead.
    EXPECT_NEAR(next->GetPosition(), 0.7 - 0.55, 1e-9) << "it sounds from the point on, not from a pass";
    EXPECT_FALSE(next->GetIsPlaying()) << "until it is started it is not counted as playing";
    next->CancelStartWith();
    Render(4410);
    EXPECT_DOUBLE_EQ(next->GetPosition(), 0.0) << "cancelled: back where it waited";

    const IAudioSourcePtr other = Build(fAudio->Device(), SignalData(4 * 44100, 2));
    // The trigger has run past its point by now; rewinding puts the point ahead of it again.
    withPoint->SetPosition(0);
    ASSERT_TRUE(other->StartWith(withPoint));
    Render(4410);
    other->Start();
    EXPECT_TRUE(other->GetIsPlaying());
    Render(4410);
    // The trigger stands at 0.2 s here, well before 0.55, so the 0.1 s played can only come from
    // the explicit Start.
    EXPECT_DOUBLE_EQ(other->GetPosition(), 0.1) << "a start before the point starts it at once";

    const auto provider = std::make_shared<TTestMixerProvider>(fInstance, 2);
    const IAudioSourcePtr elsewhere = Build(NewDevice(provider, 2), SignalData(44100, 2));
    // This trigger has a start-next point and was accepted twice above, which leaves the different
    // mixer as the reason for the refusal.
    EXPECT_FALSE(elsewhere->StartWith(withPoint)) << "another mixer";
}

} // namespace
