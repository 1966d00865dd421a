/*
 * Plays live feed items without sound hardware and checks when they end, what is heard and how
 * they fail. A test input pushes a constant level into a channel, a record device registered in
 * the instance hands that channel on, and the driven output renders just as much as a test asks
 * for. Messages of the source reach a recorder through an observing queue, where the end of the
 * source is looked for. Input must be fed before each render, and the finite feed's test also
 * moves a driven clock in step with the rendered time.
 */
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/DrivenDelayClock.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/Sources/SlaveAudioSource.h"
#include "modules/LiveFeed/FiniteLiveFeedPlaylistItem.h"
#include "modules/LiveFeed/InfiniteLiveFeedPlaylistItem.h"
#include "Platform/Sound/Render/PushStream.h"

#include "modules/BassAudio/NoAudioFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A stereo input whose every sample is cLevel while the test feeds it.
class TTestInput final : public IRecordDeviceAccess {
public:
    static constexpr float cLevel = 0.25f;
    // The device number is ignored: each caller gets the same channel, the one Record feeds.
    TSoundChannelPtr AcquireRecordDevice(int) override { return fInput; }
    void ReleaseRecordDevice(int) override {}
    ILevelInfoPtr GetRecordLevelInfo(int) override { return nullptr; }
    void Record(std::size_t iFrames) {
        // A frame holds one sample for each of the two channels, so 4410 frames are 8820 floats,
        // or a tenth of a second at 44100 Hz.
        const std::vector<float> frames(iFrames * 2, cLevel);
        fInput->Push(frames.data(), iFrames);
    }
    const TPushStreamPtr fInput = TPushStream::Create(44100, 2, 4.0);
};

// The driven no-audio output whose timed sources run on a driven clock, so that a set length
// ends on the exact tick the test moves the clock to.
class TDrivenClockDevice final : public IPlaybackDevice {
public:
    // Wraps another playback device and hands every call on to it, except BuildSlaveSource.
    TDrivenClockDevice(IInstanceDataPtr iInstance, IPlaybackDevicePtr iDevice)
        : fInstance(std::move(iInstance)), fDevice(std::move(iDevice)) {}
    QString GetID() override { return fDevice->GetID(); }
    QString GetDisplayName() override { return fDevice->GetDisplayName(); }
    QString GetSummary() override { return fDevice->GetSummary(); }
    QString GetDeviceClass() override { return fDevice->GetDeviceClass(); }
    TPlaybackDeviceCapabilities GetCapabilities() override { return fDevice->GetCapabilities(); }
    IInterfacePtr GetLocker() override { return fDevice->GetLocker(); }
    IAudioSourcePtr BuildFileSource(const IPlaylistItemPtr& iItem, const QString& iFilename) override {
        return fDevice->BuildFileSource(iItem, iFilename);
    }
    IAudioSourcePtr BuildFileDataSource(const IPlaylistItemPtr& iItem, const IFileDataPtr& iData) override {
        return fDevice->BuildFileDataSource(iItem, iData);
    }
    IAudioSourcePtr BuildNetworkStreamSource(const IPlaylistItemPtr& iItem, const QString& iURL,
                                             TTimeValue iDelay, int iTimeout) override {
        return fDevice->BuildNetworkStreamSource(iItem, iURL, iDelay, iTimeout);
    }
    IAudioSourcePtr BuildRecordDeviceSource(const IPlaylistItemPtr& iItem,
                                            const IRecordDevicePtr& iRecordDevice, TTimeValue iDelay,
                                            int iTimeout) override {
        return fDevice->BuildRecordDeviceSource(iItem, iRecordDevice, iDelay, iTimeout);
    }
    IAudioSourcePtr BuildSlaveSource(const IPlaylistItemPtr& iItem,
                                     const std::vector<IAudioSourcePtr>& iSlaves,
                                     TTimeValue iDuration) override {
        // Built here instead of by the wrapped device, because the source must be given fClock; it
        // still carries the ID of the wrapped device.
        return CreateObject<TSlaveAudioSource>(fInstance, iItem, GetID(), iDuration, iSlaves, fClock);
    }
    IMultiAudioSourcePtr BuildMultiSource(const IPlaylistItemPtr& iItem, const IMultiPlaylistPtr& iItems,
                                          const TByteSet& iRegions, bool iFailsafe) override {
        return fDevice->BuildMultiSource(iItem, iItems, iRegions, iFailsafe);
    }
    IMultiAudioSourcePtr BuildMultiRegionSource(const IPlaylistItemPtr& iItem,
                                                const IMultiPlaylistPtr& iItems, bool iFailsafe) override {
        return fDevice->BuildMultiRegionSource(iItem, iItems, iFailsafe);
    }
    bool IsMuted() override { return fDevice->IsMuted(); }

    // Public, so that a test can advance the time of the sources built by BuildSlaveSource, which
    // share this clock.
    const std::shared_ptr<TDrivenDelayClock> fClock = std::make_shared<TDrivenDelayClock>();

private:
    const IInstanceDataPtr fInstance;
    const IPlaybackDevicePtr fDevice;
};

class LiveFeedItemTest : public testing::Test {
protected:
    LiveFeedItemTest() {
        // TEST:SAT is the ID the items refer to; fInput is the access through which the device
        // gets its channel.
        fDevice = CreateObject<TBassRecordDevice>(fInstance, QString(), QStringLiteral("Satellite"),
                                                  QStringLiteral("TEST:SAT"), QStringLiteral("TEST"), false,
                                                  1, 2, 0, 0, fInput);
        fInstance->GetRecordDevices()->Add(fDevice);
        // The handler writes into fReceived through this, so the queue must not outlive the
        // fixture's recorder.
        fObserver->SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
    }
    void TearDown() override {
        // The observer goes first so that no more messages are recorded; the device and the audio
        // output follow while the instance they were created on is still there, and the instance
        // is released last.
        fObserver.reset();
        fReceived.Clear();
        fInstance->GetRecordDevices()->Remove(fDevice);
        fDevice.reset();
        fAudio.reset();
        ReleaseInstance(fInstance);
    }
    // Plays iSeconds in steps of one second, the input fed ahead of each; the frames at which
    // the source reported its end, counted from its start.
    std::vector<std::size_t> Play(const IAudioSourcePtr& iSource, int iSeconds, std::vector<float>* oOutput) {
        std::vector<std::size_t> ends;
        fObserver->BeginObserve(std::dynamic_pointer_cast<IObservable>(iSource));
        // A tenth of a second fed in advance keeps the input one step ahead of the output in the
        // whole loop.
        fInput->Record(4410);
        iSource->Start();
        // Tenths of a second, so that an end is placed to within one of them.
        for (int step = 0; step < iSeconds * 10; ++step) {
            fInput->Record(4410);
            // Only messages that arrived since this point are searched, so an end is counted once,
            // in the step that brought it. An end seen in step 299 is noted as 300 * 4410 =
            // 1323000 frames, which is 30 s.
            const std::size_t before = fReceived.Count();
            fAudio->Render(4410, oOutput);
            for (std::size_t i = before; i < fReceived.Count(); ++i)
                if (fReceived.Messages()[i]->GetMessageType() == cAudioSourceEOF)
                    ends.push_back(std::size_t(step + 1) * 4410);
        }
        // The recorder keeps its messages after this; only the observing of this source stops.
        fObserver->EndObserve(std::dynamic_pointer_cast<IObservable>(iSource));
        return ends;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TDrivenNoAudio> fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
    const std::shared_ptr<TTestInput> fInput = std::make_shared<TTestInput>();
    std::shared_ptr<TBassRecordDevice> fDevice;
    std::unique_ptr<TDefaultMessageQueue> fObserver =
        std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TLiveFeedObserver"));
    TMessageRecorder fReceived;
};

TEST_F(LiveFeedItemTest, AFiniteFeedOfThirtySecondsPlaysTheInputAndEndsAtThirtySeconds) {
    auto item = CreateObject<TFiniteLiveFeedPlaylistItem>(fInstance);
    item->SetRecordDevice(QStringLiteral("TEST:SAT"));
    item->SetDuration(30);
    // With this wrapper the duration is measured on the driven clock and not on real time, so the
    // test decides when 30 s are over.
    const auto device = std::make_shared<TDrivenClockDevice>(fInstance, fAudio->Device());
    const IAudioSourcePtr source = item->BuildSource(device, nullptr);
    ASSERT_TRUE(source->IsCueable()) << "its cue points apply to the timeline of its duration";
    EXPECT_DOUBLE_EQ(source->GetDuration(), 30);
    // Searches everything recorded so far, so it can be asked again and again while waiting.
    const auto ended = [&] {
        for (const auto& m : fReceived.Messages())
            if (m->GetMessageType() == cAudioSourceEOF)
                return true;
        return false;
    };
    fObserver->BeginObserve(std::dynamic_pointer_cast<IObservable>(source));
    fInput->Record(4410);
    source->Start();
    std::vector<float> output;
    // Tenths of a second up to 30 s: each time the clock's thread has looked and found no end.
    for (int step = 0; step < 300; ++step) {
        fInput->Record(4410);
        fAudio->Render(4410, &output);
        // The clock counts milliseconds: 300 steps of 100 bring it to 30000, in step with 300
        // renders of a tenth of a second.
        device->fClock->Advance(100);
        // A wait for 5 ms from now shows that the clock's thread has dealt with the present time
        // and gone back to waiting. Without this, the check after the loop could pass merely
        // because the thread had not run yet.
        ASSERT_TRUE(device->fClock->WaitForAWaitUntil(device->fClock->Now() + 5));
    }
    EXPECT_FALSE(ended()) << "not before 30 s";
    // Two samples per frame put the first sample of second 15 at index 1323000, the middle of the
    // feed.
    EXPECT_NEAR(output[std::size_t(15 * 44100 * 2)], TTestInput::cLevel, 1e-3) << "the input is heard";
    device->fClock->Advance(5);
    // The end is reported from another thread, so the test waits for the message instead of
    // expecting it at once.
    EXPECT_TRUE(WaitUntil(ended)) << "one clock step after 30 s";
    EXPECT_DOUBLE_EQ(source->GetPosition(), 30);
    // This block is dropped; silence is asked of the last sample of the next one, so the block
    // around the end may still carry some input.
    fAudio->Render(4410);
    std::vector<float> after;
    fInput->Record(4410);
    fAudio->Render(4410, &after);
    EXPECT_EQ(after.back(), 0.0f) << "the input is silent after the end";
    fObserver->EndObserve(std::dynamic_pointer_cast<IObservable>(source));
}

TEST_F(LiveFeedItemTest, AnInfiniteFeedNeverEndsByItself) {
    auto item = CreateObject<TInfiniteLiveFeedPlaylistItem>(fInstance);
    item->SetRecordDevice(QStringLiteral("TEST:SAT"));
    // The same 30 s as in the finite test, yet playing for 45 s must bring no end: the infinite
    // kind does not stop at its duration.
    item->SetDuration(30);
    const IAudioSourcePtr source = item->BuildSource(fAudio->Device(), nullptr);
    std::vector<float> output;
    EXPECT_TRUE(Play(source, 45, &output).empty());
    // Checked before back() is used, and it proves that all 45 s were rendered; the last sample
    // then shows that the input is still heard.
    ASSERT_GE(output.size(), std::size_t(45 * 44100 * 2));
    EXPECT_NEAR(output.back(), TTestInput::cLevel, 1e-3);
}

TEST_F(LiveFeedItemTest, AFeedWithoutAValidRecordDeviceFailsToPlayWithAClearMessage) {
    struct TCase {
        QString Device;
        QString Error;
    };
    const TCase cases[] = {
        {QString(), QStringLiteral("Record device is not set.")},
        {QStringLiteral("TEST:GONE"), QStringLiteral("Invalid record device: TEST:GONE")},
    };
    for (const TCase& c : cases) {
        // Both kinds are held by their common interface, so each error case runs the same way for
        // the finite and the infinite feed.
        const std::vector<std::shared_ptr<ILiveFeedPlaylistItem>> items = {
            CreateObject<TFiniteLiveFeedPlaylistItem>(fInstance),
            CreateObject<TInfiniteLiveFeedPlaylistItem>(fInstance)};
        for (const auto& item : items) {
            item->SetRecordDevice(c.Device);
            // A valid duration leaves the record device as the cause of the failure.
            item->SetDuration(30);
            try {
                item->BuildSource(fAudio->Device(), nullptr);
                // Reached only if BuildSource did not throw, which would otherwise pass unnoticed.
                ADD_FAILURE() << "built on " << c.Device.toStdString();
            } catch (const EMessage& error) {
                EXPECT_EQ(error.Message(), c.Error);
            }
            EXPECT_EQ(item->GetRecordDevice(), c.Device) << "the item keeps its values";
        }
    }
}

TEST_F(LiveFeedItemTest, AFiniteFeedHasAnEditableDurationAndOneOfZeroIsReported) {
    auto finite = CreateObject<TFiniteLiveFeedPlaylistItem>(fInstance);
    EXPECT_TRUE(finite->GetCapabilities().Contains(TPlaylistItemCapability::picEditDuration));
    // No duration has been set on the new item, so the check has to report it.
    const IStringsPtr problems = finite->ConsistencyCheck();
    EXPECT_TRUE(problems->GetText().contains(QStringLiteral("Duration should be greater than 0 seconds.")));
    finite->SetDuration(30);
    // Only the word Duration is searched for, so other problems in the list, such as the record
    // device not set here, do not matter.
    EXPECT_FALSE(finite->ConsistencyCheck()->GetText().contains(QStringLiteral("Duration")));
}

} // namespace
