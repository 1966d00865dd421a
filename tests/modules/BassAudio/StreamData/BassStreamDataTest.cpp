/*
 * Drives TBassStreamData with hand-fed streams and a hand-moved clock, then carries live input
 * through a record device to a reader and to a file recorder. In the time-out tests a short read
 * makes a report due, ReportTimeout sends it, and the fixture counts the messages its observer
 * received. Time stands still unless a test moves fNow, so the limits can be met to the
 * millisecond. The live-input tests give each channel its own level, so a sample's value tells
 * which input channel it came from, and they check the device's use count after release.
 */
#include "modules/BassAudio/StreamData/BassStreamData.h"

#include "Classes/FileData/MemoryFileData.h"
#include "Classes/TestSupport.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/Recording/BassFileDataRecorder.h"
#include "modules/BassAudio/SourceFixtures.h"
#include "modules/BassAudio/StreamData/BassHTTPStreamDataProvider.h"
#include "modules/BassAudio/StreamData/BassRecordStreamDataProvider.h"
#include "Platform/Sound/Render/PushStream.h"

#include <chrono>
#include <cstring>

namespace {

// A provider whose one client stream is what the test pushes.
class TPushProvider : public TUpdateObject, public virtual IBassStreamDataProvider {
    ONDALIS_OBJECT(TPushProvider, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
    QString GetDescription() override { return QStringLiteral("Test stream"); }
    TSoundChannelPtr GetClientStream() override { return fStream; }
    // Counts only returns of the provider's own stream; another channel adds 0.
    void FreeClientStream(const TSoundChannelPtr& iStream) override { fFreed += iStream == fStream; }
    bool HasDynamicTitle() override { return false; }
    QString GetDynamicTitle() override { return {}; }
    using TUpdateObject::SendMessageWithData;

    const TPushStreamPtr fStream = TPushStream::Create(44100, 1);
    int fFreed = 0;
};

class BassStreamDataTest : public SourceFixture {
protected:
    // The stream data goes first: it hands its client stream back to the provider as it ends, and
    // its clock reads fNow through this fixture.
    void TearDown() override {
        fData.reset();
        fProvider.reset();
        SourceFixture::TearDown();
    }
    // iTimeout is in seconds, while the clock counts milliseconds. Tests that call this twice
    // reset fData first, so that the old object has left the provider before the new one joins it.
    void Make(int iTimeout) {
        fData = CreateObject<TBassStreamData>(fInstance, iTimeout, fProvider, [this] { return fNow.load(); });
        Observe(fData);
    }
    // Reads 4096 bytes with iFrames mono frames waiting and returns what came.
    std::vector<float> Read(std::size_t iFrames) {
        // 0.25 is exact in a float, so the tests can compare samples for equality.
        std::vector<float> pushed(iFrames, 0.25f);
        fProvider->fStream->Push(pushed.data(), iFrames);
        // Starts at -1, which is neither the pushed level nor silence, so a sample that GetData
        // leaves unwritten shows up. 1024 floats are the 4096 bytes asked for.
        std::vector<float> buffer(1024, -1.0f);
        EXPECT_EQ(fData->GetData(buffer.data(), 4096), 4096u) << "a short read is padded to the whole";
        return buffer;
    }
    // Counts since fReceived was last cleared, not since the last call.
    int Timeouts() {
        int count = 0;
        for (const auto& m : fReceived.Messages())
            count += m->GetMessageType() == cStreamDataTimeout;
        return count;
    }
    // The report that reads found due, made now; then what it sent has arrived.
    void Report() {
        // Asking directly spares the tests a wait for the object's own check; Settle then lets the
        // message reach the observer before anyone counts.
        fData->ReportTimeout();
        Settle();
    }

    // This initializer runs while the fixture is constructed, before SetUp, so fInstance must
    // already exist by then.
    std::shared_ptr<TPushProvider> fProvider = CreateObject<TPushProvider>(fInstance);
    std::shared_ptr<TBassStreamData> fData;
    // Milliseconds. Atomic, so that the clock may also be read away from the test's thread.
    std::atomic<std::int64_t> fNow{1000000};
};

TEST_F(BassStreamDataTest, AShortReadKeepsWhatCameAndPadsTheRestWithSilence) {
    Make(0);
    EXPECT_EQ(fData->GetSamplerate(), 44100);
    EXPECT_EQ(fData->GetChannelCount(), 1);
    EXPECT_EQ(fData->GetSampleFormat(), TSampleFormat::sfFloat);
    const std::vector<float> buffer = Read(25); // 100 of the 4096 bytes
    // 25 mono frames fill samples 0 to 24, so sample 25 is the first of the padding.
    EXPECT_EQ(buffer[24], 0.25f);
    EXPECT_EQ(buffer[25], 0.0f);
    EXPECT_EQ(buffer[1023], 0.0f);
    EXPECT_EQ(Read(0), std::vector<float>(1024, 0.0f)) << "nothing at all is silence";
    fData.reset();
    EXPECT_EQ(fProvider->fFreed, 1) << "the client stream goes back to the provider";
}

// How many reports short reads bring over eight seconds without a full one, by time-out.
TEST_F(BassStreamDataTest, TheTimeOutIsReportedOnceUntilAFullReadOrAResetAndNeverAtZero) {
    struct TCase {
        int Timeout;
        int Reports;
    };
    // 5 reports once and then keeps quiet, 0 and -3 never report, and -1 reports at each of the
    // eight short reads.
    for (const TCase c : {TCase{5, 1}, TCase{0, 0}, TCase{-3, 0}, TCase{-1, 8}}) {
        SCOPED_TRACE(c.Timeout);
        // Cleared for each case, as Timeouts() would otherwise include the reports of the case
        // before.
        fReceived.Clear();
        Make(c.Timeout);
        const std::int64_t start = fNow;
        for (int second = 1; second <= 8; ++second) {
            // The fifth read comes at 4999 ms, one short of a time-out of 5 seconds; the sixth, at
            // 6000 ms, is past it, and the seventh and eighth must add nothing. Counting from
            // start keeps the clock from running back between cases.
            fNow = start + second * 1000 - (second == 5 ? 1 : 0);
            Read(0);
            Report();
        }
        EXPECT_EQ(Timeouts(), c.Reports);
        fData.reset();
    }
}

TEST_F(BassStreamDataTest, AfterAFullReadOrAResetTheTimeOutIsReportedAgain) {
    Make(5);
    // The wait counts from the creation of the stream data, and exactly 5000 ms is already enough.
    fNow += 5000;
    Read(0);
    Report();
    EXPECT_EQ(Timeouts(), 1);
    const auto lines = SystemLog();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        QStringLiteral("Test stream: timeout waiting for data after 5000 milliseconds")),
              lines.end());

    // 1024 mono float frames are the full 4096 bytes, so this read restarts the wait and allows a
    // new report.
    Read(1024);
    fNow += 5000;
    Read(0);
    Report();
    EXPECT_EQ(Timeouts(), 2) << "a full read";
    // ResetTimeout allows another report but does not restart the wait: one second later the data
    // has been missing for 6000 ms since the full read, so the next short read reports at once.
    fData->ResetTimeout();
    fNow += 1000;
    Read(0);
    Report();
    EXPECT_EQ(Timeouts(), 3) << "ResetTimeout, with the data still missing since the full read";
    // Still overdue, but with neither a full read nor a reset in between the count stays at 3.
    fNow += 1000;
    Read(0);
    Report();
    EXPECT_EQ(Timeouts(), 3) << "reported already";
}

TEST_F(BassStreamDataTest, TheOwnCheckReportsWithoutBeingAsked) {
    Make(1);
    fNow += 1000;
    // No Report() here: the message has to come from the object's own check, hence the wait
    // instead of an immediate count.
    Read(0);
    EXPECT_TRUE(WaitUntil([&] { return Timeouts() == 1; }));
}

TEST_F(BassStreamDataTest, ALostConnectionReportsOnceItHasLastedTheTimeOut) {
    Make(5);
    // The message carries how long the connection has been lost, in milliseconds. Against a limit
    // of 5 seconds, 0 and 4999 are too short, 5000 reports, and 6000 must not report again.
    for (const int lost : {0, 4999, 5000, 6000})
        fProvider->SendMessageWithData(cConnectionLost, {lost});
    Settle();
    EXPECT_EQ(Timeouts(), 1);
    EXPECT_TRUE(SystemLog().empty()) << "no log line for a lost connection";
    // The provider's title message is passed on as the stream data's own message type, with the
    // text still in field 0.
    fProvider->SendMessageWithData(cStreamDataProviderSongTitle, {QStringLiteral("News")});
    Settle();
    QStringList titles;
    for (const auto& m : fReceived.Messages())
        if (m->GetMessageType() == cStreamDataSongTitle)
            titles << m->GetData(0).toString();
    EXPECT_EQ(titles, QStringList{QStringLiteral("News")});

    fData.reset();
    fReceived.Clear();
    Make(-1);
    fProvider->SendMessageWithData(cConnectionLost, {0});
    Settle();
    EXPECT_EQ(Timeouts(), 1) << "-1 reports at the loss itself";
}

// ---- live inputs ---------------------------------------------------------------------------

// A four-channel input whose channel c carries (c + 1) / 10, in the format asked for.
class TFourChannelInput final : public IRecordDeviceAccess {
public:
    explicit TFourChannelInput(TPcmFormat iFormat = TPcmFormat::pfFloat, int iChannels = 4)
        : fInput(TPushStream::Create(44100, iChannels, 2.0, iFormat)) {}
    // Ignores the device number and hands the same stream to every caller; the counters record the
    // calls.
    TSoundChannelPtr AcquireRecordDevice(int) override {
        ++fOpened;
        return fInput;
    }
    void ReleaseRecordDevice(int) override { ++fClosed; }
    ILevelInfoPtr GetRecordLevelInfo(int) override { return nullptr; }
    void Record(std::size_t iFrames) {
        const int channels = fInput->Info().Channels;
        std::vector<float> frames(iFrames * std::size_t(channels));
        // Samples are interleaved, so sample i belongs to channel i mod channels: with four
        // channels a frame reads 0.1, 0.2, 0.3, 0.4.
        for (std::size_t i = 0; i < frames.size(); ++i)
            frames[i] = float(int(i % std::size_t(channels)) + 1) / 10.0f;
        // A failed ASSERT leaves only this function, and the calling test goes on.
        ASSERT_EQ(fInput->Push(frames.data(), iFrames), iFrames);
    }

    const TPushStreamPtr fInput;
    int fOpened = 0;
    int fClosed = 0;
};

TEST_F(BassStreamDataTest, AStereoInputAtOffsetTwoOfFourChannelsCarriesInputsThreeAndFour) {
    const auto input = std::make_shared<TFourChannelInput>();
    // The second 2 is the channel offset, which the 16-bit test below sets to 0.
    const auto device = CreateObject<TBassRecordDevice>(fInstance, QString(), QStringLiteral("Line 3/4"),
                                                        QStringLiteral("TEST:3"), QStringLiteral("TEST"),
                                                        false, 1, 2, 2, 0, input);
    auto provider = CreateObject<TBassRecordStreamDataProvider>(fInstance, 0, device);
    EXPECT_EQ(provider->GetDescription(), QStringLiteral("Line 3/4"));
    EXPECT_FALSE(provider->HasDynamicTitle());
    EXPECT_EQ(provider->GetClientStream(), provider->GetClientStream())
        << "one client stream for every caller";
    auto data = CreateObject<TBassStreamData>(fInstance, 0, provider);
    EXPECT_EQ(data->GetChannelCount(), 2);
    input->Record(100);
    // 100 stereo float frames are 200 samples or 800 bytes, exactly what was recorded, so no
    // padding can hide a missing frame. Sample 0 comes from channel 2, which carries (2 + 1) / 10.
    std::vector<float> buffer(200);
    ASSERT_EQ(data->GetData(buffer.data(), 800), 800u);
    EXPECT_FLOAT_EQ(buffer[0], 0.3f);
    EXPECT_FLOAT_EQ(buffer[1], 0.4f);
    EXPECT_FLOAT_EQ(buffer[199], 0.4f);
    EXPECT_EQ(device->GetUseCount(), 2) << "the provider's own hold and its client stream";
    // The reader lets go before its provider; with both holds gone the count is 0 and the input is
    // closed once.
    data.reset();
    provider.reset();
    EXPECT_EQ(device->GetUseCount(), 0);
    EXPECT_EQ(input->fClosed, 1);
}

TEST_F(BassStreamDataTest, ARecorderOfSixteenBitStereoCountsItsBytesAndWaitsForDataWithoutSpinning) {
    const auto input = std::make_shared<TFourChannelInput>(TPcmFormat::pf16Bit, 2);
    const auto device = CreateObject<TBassRecordDevice>(fInstance, QString(), QStringLiteral("Line"),
                                                        QStringLiteral("TEST:1"), QStringLiteral("TEST"),
                                                        false, 1, 2, 0, 0, input);
    const auto file = std::make_shared<TMemoryFileData>();
    IFileDataRecorderPtr recorder = device->RecordToFileData(file);
    // Cast only to reach GetIdleReads. The pointer does not own the recorder and is not to be used
    // after the reset below.
    const auto* pull = dynamic_cast<TBassFileDataRecorder*>(recorder.get());
    ASSERT_NE(pull, nullptr);
    EXPECT_EQ(recorder->GetSamplerate(), 44100);
    EXPECT_EQ(recorder->GetChannelCount(), 2);
    EXPECT_EQ(recorder->GetSampleFormat(), TSampleFormat::sf16bit);

    // While nothing comes, the thread rests between its reads.
    const auto idleFrom = std::chrono::steady_clock::now();
    // Ten more idle reads must take at least 40 ms, an average of 4 ms each; a loop without a rest
    // would be through far sooner. The time is taken before this count, so the measured span
    // covers all ten.
    const std::int64_t idleReads = pull->GetIdleReads();
    ASSERT_TRUE(WaitUntil([&] { return pull->GetIdleReads() >= idleReads + 10; }));
    EXPECT_GE(std::chrono::steady_clock::now() - idleFrom, std::chrono::milliseconds(40));

    // 44100 frames of 2 channels at 2 bytes are 176400 bytes, one second. The wait accepts more
    // than that, so the equality after it catches bytes counted twice.
    input->Record(44100);
    ASSERT_TRUE(WaitUntil([&] { return recorder->GetBytesWritten() >= 176400; }, std::chrono::seconds(20)));
    EXPECT_EQ(recorder->GetBytesWritten(), 176400);
    EXPECT_DOUBLE_EQ(recorder->GetDuration(), 1.0);
    // The size equals the sample bytes alone, so the data starts at offset 0 without a header.
    ASSERT_EQ(file->GetSize(), 176400);
    std::int16_t first[2];
    ASSERT_EQ(file->Read(0, first, int(sizeof(first))), int(sizeof(first)));
    EXPECT_EQ(first[0], ToPcm16(0.1f));
    EXPECT_EQ(first[1], ToPcm16(0.2f));
    recorder.reset();
    EXPECT_EQ(device->GetUseCount(), 0) << "the recorder gave its client stream back";
}

} // namespace
