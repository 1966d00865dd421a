/*
 * Checks that a sink attached to a channel passes on exactly what the channel renders, either to a
 * callback or to a child process's standard input. A finished push stream supplies a known ramp,
 * and the test's own GetData call pulls it through the sink. The pulled floats, or the ramp
 * formula itself, then serve as the reference for the bytes received.
 */
#include "Platform/Sound/EncoderSink.h"
#include "Platform/Sound/PushStream.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {
TPushStreamPtr Ramp(size_t iFrames) {
    auto stream = TPushStream::Create(8000, 2, 1.0);
    std::vector<float> data(iFrames * 2);
    // The index counts samples, not frames, so left and right differ and swapped channels would
    // show. Dividing by 128 is exact in float: sample 0 is -100/128 = -0.78125, or -25600 in 16
    // bits, matching (0 - 100) * 256 in the callback test.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = float(int(i % 200) - 100) / 128.0f;
    stream->Push(data.data(), iFrames);
    stream->Finish();
    return stream;
}
} // namespace

TEST(EncoderSink, CallbackReceivesWhatTheChannelRendersAs16Bit) {
    auto stream = Ramp(3000);
    QByteArray received;
    auto sink = TEncoderSink::StartCallback(stream, [&](const QByteArray& iData) { received += iData; }, TEncoderFormat::efPcm16);
    std::vector<float> out(2 * 3000);
    EXPECT_EQ(stream->GetData(out.data(), 3000), 3000u);
    EXPECT_TRUE(sink->Stop());
    ASSERT_EQ(received.size(), 3000 * 2 * 2);
    const auto* pcm = reinterpret_cast<const int16_t*>(received.constData());
    for (size_t i = 0; i < 6000; ++i)
        ASSERT_EQ(pcm[i], int16_t((int(i % 200) - 100) * 256)) << i;
}

TEST(EncoderSink, ChildProcessGetsTheDataOnItsStandardInput) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out; rm -rf x.raw")); // a shell would split this
    auto stream = Ramp(2000);
    auto sink = TEncoderSink::StartProcess(stream, {QStringLiteral("dd"), QStringLiteral("of=") + path, QStringLiteral("status=none")},
                                           TEncoderFormat::efFloat);
    std::vector<float> out(2 * 2000);
    EXPECT_EQ(stream->GetData(out.data(), 2000), 2000u);
    // Must come before the file is read, as dd may still be writing until then.
    EXPECT_TRUE(sink->Stop());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    ASSERT_EQ(written.size(), qsizetype(out.size() * sizeof(float)));
    EXPECT_EQ(std::memcmp(written.constData(), out.data(), size_t(written.size())), 0);
    // A program that fails is reported by Stop.
    auto quitter = Ramp(2000);
    auto failing = TEncoderSink::StartProcess(quitter, {QStringLiteral("false")}, TEncoderFormat::efPcm16);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // it has exited: writes now fail
    // A dead encoder must not cost the listener any data: all 2000 frames still arrive.
    EXPECT_EQ(quitter->GetData(out.data(), 2000), 2000u);
    EXPECT_FALSE(failing->Stop());
    EXPECT_THROW(TEncoderSink::StartProcess(stream, {QStringLiteral("/nonexistent/encoder")}, TEncoderFormat::efPcm16), ESoundError);
}
