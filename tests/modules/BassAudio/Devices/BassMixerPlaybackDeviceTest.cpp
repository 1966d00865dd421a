/*
 * Checks outputs that play through a mixer obtained from a provider: when the shared mixer is
 * opened and released, what happens when opening fails, and which kind of source is built. Sources
 * and lockers both hold the output open, and the source count of the top mixer shows from outside
 * whether it is. A test provider supplies failures and muting on demand, while the messages and
 * log lines are compared after the pending ones have settled.
 */
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"

#include "modules/BassAudio/Sources/BassFxMixCueableSource.h"
#include "modules/BassAudio/TestMixerProvider.h"
#include "modules/BassAudio/TestSources.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using TLines = std::vector<QString>;

class BassMixerPlaybackDeviceTest : public PlayingSourceFixture {
protected:
    // Channel and region counts are the values that the tests vary; the device class, ID and name
    // stay fixed, and the name "Card" reappears in the expected log line.
    std::shared_ptr<TBassMixerPlaybackDevice> NewDevice(const std::shared_ptr<TTestMixerProvider>& iProvider,
                                                        int iChannels, int iRegions) {
        return CreateObject<TBassMixerPlaybackDevice>(fInstance, iProvider, 0, 0, iChannels, iRegions,
                                                      QStringLiteral("TEST"), QStringLiteral("TEST:1"),
                                                      QStringLiteral("Card"), QString());
    }
    // Adds one for each received message that has both the top mixer as sender and the given type.
    // The count runs over everything received so far, so an expected 1 later in a test means one
    // in total.
    int Count(const QString& iType) {
        int n = 0;
        for (const auto& m : fReceived.Messages())
            n += m->GetSender() == TopMixer()->GetObjectID() && m->GetMessageType() == iType;
        return n;
    }
};

TEST_F(BassMixerPlaybackDeviceTest, SourcesShareOneOpeningOfTheOutputWhichClosesWithTheLast) {
    const auto device = fAudio->Device();
    const TMixerStreamPtr top = TopMixer()->GetChannel();
    EXPECT_EQ(device->GetPlaybackLevelInfo(0), nullptr) << "no meter before the output opens";
    EXPECT_EQ(top->SourceCount(), 0u);

    // Observing begins before the first source is built, so the activation message cannot be
    // missed.
    Observe(TopMixer());
    IAudioSourcePtr first = device->BuildFileDataSource(NewItem(QStringLiteral("A")), IndexWavData(44100));
    const ILevelInfoPtr meter = device->GetPlaybackLevelInfo(0);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(device->GetPlaybackLevelInfo(0), meter);
    IAudioSourcePtr second = device->BuildFileDataSource(NewItem(QStringLiteral("B")), IndexWavData(44100));
    EXPECT_EQ(top->SourceCount(), 1u) << "one channel range for both";
    first->Start();
    second->Start();
    Settle();
    EXPECT_EQ(Count(QStringLiteral("MIXER_ACTIVE")), 1);

    // Dropping one of two users must change nothing: the channel range stays in the top mixer and
    // the meter remains the same object.
    first.reset();
    Settle();
    EXPECT_EQ(top->SourceCount(), 1u);
    EXPECT_EQ(device->GetPlaybackLevelInfo(0), meter);
    EXPECT_EQ(Count(QStringLiteral("MIXER_INACTIVE")), 0) << "the second source still plays";

    second.reset();
    Settle();
    EXPECT_EQ(top->SourceCount(), 0u);
    EXPECT_EQ(device->GetPlaybackLevelInfo(0), nullptr);
    EXPECT_EQ(Count(QStringLiteral("MIXER_INACTIVE")), 1);

    // The locker opens the output with no source built, and giving it up closes the output at
    // once.
    IInterfacePtr locker = device->GetLocker();
    EXPECT_EQ(top->SourceCount(), 1u) << "a player's hold opens the output ahead of playback";
    locker.reset();
    EXPECT_EQ(top->SourceCount(), 0u);
}

TEST_F(BassMixerPlaybackDeviceTest, AnOutputThatCannotOpenGivesAnEmptyHoldAndAWarning) {
    const auto provider = std::make_shared<TTestMixerProvider>(fInstance, 2);
    provider->fFailure = QStringLiteral("the card is gone");
    const auto device = NewDevice(provider, 2, 1);
    // A failed opening is not thrown at the holder of the locker. It gets an object that holds
    // nothing, and the error goes to the system log.
    EXPECT_NE(device->GetLocker(), nullptr);
    Settle();
    EXPECT_EQ(SystemLog(), TLines{"Error opening audio device Card: the card is gone"});
    EXPECT_THROW(device->BuildFileDataSource(NewItem(), IndexWavData(4410)), EMessage)
        << "a source cannot be built on it";
    // With the failure gone, the same device can open, so the failed attempts left no half-open
    // state in it.
    provider->fFailure.clear();
    EXPECT_NE(device->BuildFileDataSource(NewItem(), IndexWavData(4410)), nullptr) << "nothing stayed held";
}

TEST_F(BassMixerPlaybackDeviceTest, RegionsMutingAndTheSourceClassFollowTheOutputAndTheOptions) {
    const auto provider = std::make_shared<TTestMixerProvider>(fInstance, 4);
    // Four channels divide into two regions of two, which makes the device a multi-region one;
    // three channels for two regions are refused below.
    EXPECT_EQ(NewDevice(provider, 4, 2)->GetCapabilities(),
              TPlaybackDeviceCapabilities{TPlaybackDeviceCapability::pdcMultiRegion});
    const auto stereo = NewDevice(provider, 2, 1);
    EXPECT_EQ(stereo->GetCapabilities(), TPlaybackDeviceCapabilities{});
    EXPECT_THROW(NewDevice(provider, 3, 2), EAssertionFailed);
    // Mixer indexes count from zero, so a device of one region has index 0 and nothing beyond.
    EXPECT_THROW(stereo->GetMixer(1), EAssertionFailed);
    EXPECT_FALSE(stereo->IsMuted());
    // Muting is changed after the device was created, so the device has to ask the provider at the
    // time of the call.
    provider->fMuted = true;
    EXPECT_TRUE(stereo->IsMuted());
    EXPECT_EQ(stereo->GetSummary(), QString());
    EXPECT_EQ(stereo->GetDeviceClass(), QStringLiteral("TEST"));

    const IAudioSourcePtr plain = stereo->BuildFileDataSource(NewItem(), IndexWavData(4410));
    EXPECT_NE(std::dynamic_pointer_cast<TBassMixCueableSource>(plain), nullptr);
    // The second cast is the one that excludes the effects variant; the first alone would also
    // accept a derived class.
    EXPECT_EQ(std::dynamic_pointer_cast<TBassFxMixCueableSource>(plain), nullptr);
    // The option is read when a source is built: the same device now yields the other class,
    // without being created again.
    fManager->SetOptions({TBassOption::boPitching});
    EXPECT_NE(std::dynamic_pointer_cast<TBassFxMixCueableSource>(
                  stereo->BuildFileDataSource(NewItem(), IndexWavData(4410))),
              nullptr);
}

TEST_F(BassMixerPlaybackDeviceTest, TheOutputBuildsTimedSources) {
    const auto device = fAudio->Device();
    const IAudioSourcePtr timed = device->BuildSlaveSource(NewItem(), {}, 3);
    EXPECT_DOUBLE_EQ(timed->GetDuration(), 3.0);
    EXPECT_TRUE(timed->CanChangeDevice(device, nullptr));
    // Only an input of the audio engine feeds one of its outputs.
    EXPECT_EQ(ErrorOf([&] { device->BuildRecordDeviceSource(NewItem(), nullptr, 0, 5); }),
              "The record device is not compatible with this output device");
}

} // namespace
