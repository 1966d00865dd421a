#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/TempoStream.h"
#include "Platform/Sound/Sinks/EncoderSink.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

// Code of the program that the library calls outside the rendering pass (syncs, user file
// procedures, encoder callbacks, a tempo stream's source) may throw: the failure is reported
// and the streams around it play on, to the sample.

namespace {

constexpr int cCallbackRate = 44100;

// Renders iFrames of a driven stereo output playing iChannels (made fresh by iMake each time).
std::vector<float> RenderScene(const std::function<std::vector<TSoundChannelPtr>(TNullDevice&)>& iMake,
                               size_t iFrames) {
    auto device = TNullDevice::Create(cCallbackRate, 2, TNullClock::ncDriven, {1024, 256});
    const auto channels = iMake(*device);
    for (const auto& c : channels)
        device->Play(c);
    std::vector<float> out;
    device->Render(iFrames, &out);
    return out;
}

class CallbackFailure : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sDir = new QTemporaryDir();
        sWav = WavBytes(TestSignal(3 * cCallbackRate, 2, cCallbackRate), 2, cCallbackRate);
        sWavPath = sDir->filePath(QStringLiteral("signal.wav"));
        WriteFile(sWavPath, sWav);
    }
    static void TearDownTestSuite() { delete sDir; }

    // A user file over the WAV bytes whose read or seek throws once armed.
    struct TThrowingFile {
        QByteArray Data = sWav;
        QBuffer Buffer{&Data};
        std::atomic<bool> ReadThrows{false}, SeekThrows{false};
        TSoundFileProcs Procs() {
            Buffer.open(QIODevice::ReadOnly);
            TSoundFileProcs procs;
            procs.Length = [this] { return int64_t(Data.size()); };
            procs.Read = [this](void* oBuffer, int64_t iBytes) -> int64_t {
                if (ReadThrows)
                    throw std::runtime_error("the disk went away");
                return Buffer.read(static_cast<char*>(oBuffer), iBytes);
            };
            procs.Seek = [this](int64_t iOffset) {
                if (SeekThrows)
                    throw std::runtime_error("no seeking today");
                return Buffer.seek(iOffset);
            };
            return procs;
        }
    };

    static inline QTemporaryDir* sDir = nullptr;
    static inline QByteArray sWav;
    static inline QString sWavPath;
};

} // namespace

// Two syncs at the same frame, the first throwing: on a device's sync thread (driven here, after
// the pass) and in place on the thread that reads a channel's data. The second sync still runs,
// the output is the same as without the failing sync, and the failure is one reported line.
TEST_F(CallbackFailure, ASyncThatThrowsIsReportedAndTheOthersRun) {
    TSoundLogCapture log;
    std::atomic<int> after{0};
    auto scene = [&](bool iThrow) {
        return [&, iThrow](TNullDevice&) {
            auto tone = ToneStream(cCallbackRate, 2, 440.0, 0.5);
            auto file = TDecodeStream::CreateFile(sWavPath);
            tone->SetSync(TSyncType::stPosition, 5000, 0, [iThrow](const TSyncEvent&) {
                if (iThrow)
                    throw std::runtime_error("cue handler broke");
            });
            tone->SetSync(TSyncType::stPosition, 5000, 0, [&](const TSyncEvent&) { ++after; });
            return std::vector<TSoundChannelPtr>{tone, file};
        };
    };
    const std::vector<float> reference = RenderScene(scene(false), 2 * cCallbackRate);
    const std::vector<float> failing = RenderScene(scene(true), 2 * cCallbackRate);
    EXPECT_EQ(failing, reference);
    EXPECT_EQ(after.load(), 2);
    const QStringList lines = log.Matching(QStringLiteral("cue handler broke"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().contains(QStringLiteral("sync"))) << lines.front().toStdString();

    // Read as data: the end sync runs in place, throws, and the data is all there.
    auto file = TDecodeStream::CreateFile(sWavPath);
    file->SetSync(TSyncType::stEnd, 0, 0,
                  [](const TSyncEvent&) { throw std::runtime_error("end handler broke"); });
    std::vector<float> all(2 * 3 * cCallbackRate);
    EXPECT_EQ(file->GetData(all.data(), 3 * cCallbackRate), size_t(3 * cCallbackRate));
    EXPECT_EQ(file->GetData(all.data(), 1), 0u);
    EXPECT_TRUE(file->Ended());
    EXPECT_EQ(log.Matching(QStringLiteral("end handler broke")).size(), 1);
}

// A user file whose read, or whose seek, throws on the decoder thread: FFmpeg gets an I/O error
// instead of an exception through its C code, the stream ends (its end sync fires) and tells
// why, and a stream beside it on the same device plays its exact samples.
// FFmpeg reaches a seek target ahead of where it reads by reading on when the seek procedure
// fails, and one within its own buffer without calling it: so the seek goes back, from 2 s to
// 0.5 s, and the failing stream decodes only a tenth of a second ahead, which keeps both the
// target and the start of the file out of FFmpeg's buffer and leaves more of the file to read
// when the read starts to fail, however far the decoder had got.
TEST_F(CallbackFailure, AUserFileThatThrowsEndsItsStreamOnly) {
    TDecodeOptions shortBuffer;
    shortBuffer.BufferSeconds = 0.1;
    const std::vector<float> reference = RenderScene(
        [](TNullDevice&) { return std::vector<TSoundChannelPtr>{TDecodeStream::CreateFile(sWavPath)}; },
        4 * cCallbackRate);
    for (const bool seek : {false, true}) {
        SCOPED_TRACE(seek ? "seek" : "read");
        TSoundLogCapture log;
        TThrowingFile user;
        TSoundChannelPtr broken;
        std::atomic<int> ends{0};
        auto device = TNullDevice::Create(cCallbackRate, 2, TNullClock::ncDriven, {1024, 256});
        auto other = TDecodeStream::CreateFile(sWavPath);
        broken = TDecodeStream::CreateUser(user.Procs(), shortBuffer);
        broken->SetAttribute(TSoundAttribute::saVolume, 0.0f); // the output is the other stream's alone
        broken->SetSync(TSyncType::stEnd, 0, 0, [&](const TSyncEvent&) { ++ends; });
        device->Play(other);
        device->Play(broken);
        std::vector<float> out;
        const size_t before = seek ? 2 * cCallbackRate : cCallbackRate;
        device->Render(before, &out);
        if (seek) {
            user.SeekThrows = true;
            broken->SetPosition(cCallbackRate / 2);
        } else {
            user.ReadThrows = true;
        }
        device->Render(4 * cCallbackRate - before, &out); // past the failure, wherever the decoder met it
        EXPECT_EQ(out, reference);
        EXPECT_EQ(ends.load(), 1);
        EXPECT_TRUE(broken->Ended());
        const QString why = seek ? QStringLiteral("no seeking today") : QStringLiteral("the disk went away");
        EXPECT_TRUE(broken->Error().contains(why)) << broken->Error().toStdString();
        EXPECT_EQ(log.Matching(why).size(), 1) << log.Lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(other->Error().isEmpty());
    }
}

// An encoder callback that throws ends that encoder's feed (Stop says so, Error tells why) while
// the channel it encodes and the others play on unchanged.
TEST_F(CallbackFailure, AnEncoderCallbackThatThrowsEndsItsFeedOnly) {
    TSoundLogCapture log;
    TEncoderSinkPtr sink;
    std::atomic<int> calls{0};
    const auto scene = [&](bool iEncode) {
        return [&, iEncode](TNullDevice&) {
            auto tone = ToneStream(cCallbackRate, 2, 440.0, 0.5);
            if (iEncode)
                sink = TEncoderSink::StartCallback(
                    tone,
                    [&](const QByteArray&) {
                        ++calls;
                        throw std::runtime_error("the stream server hung up");
                    },
                    TEncoderFormat::efPcm16);
            return std::vector<TSoundChannelPtr>{tone, TDecodeStream::CreateFile(sWavPath)};
        };
    };
    const std::vector<float> reference = RenderScene(scene(false), 2 * cCallbackRate);
    EXPECT_EQ(RenderScene(scene(true), 2 * cCallbackRate), reference);
    EXPECT_FALSE(sink->Stop());
    EXPECT_TRUE(sink->Failed());
    EXPECT_EQ(calls.load(), 1); // a failed feed is not called again
    EXPECT_TRUE(sink->Error().contains(QStringLiteral("the stream server hung up")));
    EXPECT_EQ(sink->FramesDropped(), 0u);
    EXPECT_EQ(log.Matching(QStringLiteral("the stream server hung up")).size(), 1);
}

// The source of a tempo stream is rendered on its worker: a source that throws there ends the
// tempo stream, which tells why.
TEST_F(CallbackFailure, ATempoSourceThatThrowsEndsTheTempoStream) {
    TSoundLogCapture log;
    auto frames = std::make_shared<size_t>(0);
    auto source = TProcStream::Create(cCallbackRate, 2, [frames](float* oBuffer, size_t iFrames, bool&) {
        if (*frames >= size_t(cCallbackRate))
            throw std::runtime_error("generator overheated");
        std::fill(oBuffer, oBuffer + 2 * iFrames, 0.25f);
        *frames += iFrames;
        return iFrames;
    });
    auto tempo = TTempoStream::Create(source);
    tempo->SetAttribute(TSoundAttribute::saTempo, 10.0f);
    std::vector<float> out(2 * 4 * cCallbackRate);
    const size_t got = tempo->GetData(out.data(), 4 * cCallbackRate);
    EXPECT_GT(got, 0u);
    EXPECT_LT(got, size_t(cCallbackRate));
    EXPECT_TRUE(tempo->Ended());
    EXPECT_TRUE(tempo->Error().contains(QStringLiteral("generator overheated")));
    EXPECT_EQ(log.Matching(QStringLiteral("generator overheated")).size(), 1);
}
