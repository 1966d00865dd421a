/*
 * Decodes one generated stereo signal through TDecodeStream and compares the floats with what they
 * should be: the source samples for WAV and caller-supplied data, a full linear decode for the
 * encoded formats. The fixture builds the signal and its WAV once per test suite, and the tests
 * share them through static members, so the codec cases encode from the same WAV path. The last
 * test needs no fixture: it pushes PCM into a TPushStream and renders it back.
 */
#include "Platform/Sound/DecodeStream.h"
#include "Platform/Sound/PushStream.h"
#include "SoundFixtures.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int cRate = 44100;
constexpr size_t cFrames = 3 * cRate + 777; // not a multiple of any codec frame

class DecodeFixture : public ::testing::Test {
protected:
    // GoogleTest runs this once for the plain fixture tests and again for the CodecDecode suite,
    // so each suite has its own directory and TearDownTestSuite must free it each time.
    static void SetUpTestSuite() {
        sDir = new QTemporaryDir();
        sSignal = TestSignal(cFrames, 2, cRate);
        sWavPath = sDir->filePath(QStringLiteral("signal.wav"));
        WriteFile(sWavPath, WavBytes(sSignal, 2, cRate));
    }
    static void TearDownTestSuite() { delete sDir; }
    // GetData counts frames, not samples, and may return fewer than the 4096 asked for, so only n
    // * Channels values of the block are kept. The stream is left at its end; a caller must seek
    // before reading again.
    static std::vector<float> ReadAll(TSoundChannel& iChannel) {
        std::vector<float> all;
        std::vector<float> block(4096 * iChannel.Info().Channels);
        size_t n;
        while ((n = iChannel.GetData(block.data(), 4096)) > 0)
            all.insert(all.end(), block.begin(), block.begin() + n * iChannel.Info().Channels);
        return all;
    }
    static inline QTemporaryDir* sDir = nullptr;
    static inline std::vector<int16_t> sSignal;
    static inline QString sWavPath;
};

} // namespace

TEST_F(DecodeFixture, WavDecodesBitExactAsFloat) {
    auto stream = TDecodeStream::CreateFile(sWavPath);
    EXPECT_EQ(stream->Info().SampleRate, cRate);
    EXPECT_EQ(stream->Info().Channels, 2);
    EXPECT_FALSE(stream->Info().FloatSource);
    EXPECT_EQ(stream->Length(), int64_t(cFrames));
    const std::vector<float> all = ReadAll(*stream);
    ASSERT_EQ(all.size(), sSignal.size());
    // Exact equality is fair here: a 16-bit value divided by a power of two fits a float without
    // rounding, for example 16384 gives 0.5 and -32768 gives -1.0.
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], float(sSignal[i]) / 32768.0f) << "sample " << i;
    EXPECT_TRUE(stream->Ended());
}

TEST_F(DecodeFixture, UserFileProceduresFeedTheDecoder) {
    QByteArray data = WavBytes(sSignal, 2, cRate);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    bool closed = false;
    // The procedures capture the buffer, the data and the flag by reference, so those locals are
    // declared ahead of the stream that calls them.
    TSoundFileProcs procs;
    procs.Close = [&] { closed = true; };
    procs.Length = [&] { return int64_t(data.size()); };
    procs.Read = [&](void* oBuffer, int64_t iBytes) { return int64_t(buffer.read(static_cast<char*>(oBuffer), iBytes)); };
    procs.Seek = [&](int64_t iOffset) { return buffer.seek(iOffset); };
    {
        // The inner scope drops the stream before the flag is read, since Close is expected to run
        // when the stream goes away.
        auto stream = TDecodeStream::CreateUser(procs);
        stream->SetPosition(1000);
        std::vector<float> block(2 * 500);
        ASSERT_EQ(stream->GetData(block.data(), 500), 500u);
        // Frame 1000 of a stereo signal starts at sample 2 * 1000 = 2000.
        for (size_t i = 0; i < block.size(); ++i)
            ASSERT_EQ(block[i], float(sSignal[2000 + i]) / 32768.0f);
    }
    EXPECT_TRUE(closed);
}

TEST_F(DecodeFixture, UnreadableDataIsRefused) {
    const QString path = sDir->filePath(QStringLiteral("noise.bin"));
    WriteFile(path, QByteArray(5000, '\x01'));
    EXPECT_THROW(TDecodeStream::CreateFile(path), ESoundError);
    EXPECT_THROW(TDecodeStream::CreateFile(sDir->filePath(QStringLiteral("missing.wav"))), ESoundError);
}

struct TCodecCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* Name;
    const char* Extension;
    QStringList Arguments;
    int FrameSize;  // one codec frame, at the decoded rate
    bool Lossless;
    // Ogg Vorbis: FFmpeg misplaces the first packet's timestamp after a seek into the last
    // pages (granule positions there are end-trimmed), so that case is a known gap.
    bool SeeksNearEnd = true;
};

class CodecDecode : public DecodeFixture, public ::testing::WithParamInterface<TCodecCase> {};

TEST_P(CodecDecode, LengthWithinOneFrameAndSeeksLandOnTheFrame) {
    const TCodecCase& codec = GetParam();
    const QString path = sDir->filePath(QStringLiteral("signal.") + QLatin1String(codec.Extension));
    ASSERT_TRUE(Encode(sWavPath, path, codec.Arguments)) << codec.Name;
    auto stream = TDecodeStream::CreateFile(path);
    const int rate = stream->Info().SampleRate;
    // The decoder may run at another rate than the source. At 48000, the 133077 source frames
    // become 144845; the product passes 32 bits, hence the cast before multiplying.
    const int64_t expected = int64_t(cFrames) * rate / cRate;
    const std::vector<float> all = ReadAll(*stream);
    const int64_t decoded = int64_t(all.size() / 2);
    EXPECT_LE(std::llabs(decoded - expected), codec.FrameSize) << codec.Name << " decoded " << decoded;
    EXPECT_LE(std::llabs(stream->Length() - expected), codec.FrameSize) << codec.Name << " length " << stream->Length();

    // A seek lands on the exact frame: what follows equals the linear decode from there, and
    // differs clearly from the decode one frame off.
    std::vector<uint64_t> targets{uint64_t(rate / 3 + 1), uint64_t(rate + 4321)};
    // Stopping 30000 frames short of the end leaves room for the 2048 frames read and for the
    // comparison one frame later.
    if (codec.SeeksNearEnd)
        targets.push_back(uint64_t(decoded - 30000));
    // The linear decode left the stream at its end, so the first seek goes backwards and the later
    // ones go forwards.
    for (uint64_t target : targets) {
        stream->SetPosition(target);
        EXPECT_EQ(stream->Position(), target);
        std::vector<float> block(2 * 2048);
        ASSERT_EQ(stream->GetData(block.data(), 2048), 2048u) << codec.Name;
        EXPECT_EQ(stream->Position(), target + 2048);
        double exact = 0, shifted = 0;
        // Both differences are the worst over all samples of both channels: one against the linear
        // decode at the target, one against it a frame (two samples) later.
        for (size_t i = 0; i < block.size(); ++i) {
            exact = std::max(exact, double(std::fabs(block[i] - all[target * 2 + i])));
            shifted = std::max(shifted, double(std::fabs(block[i] - all[(target + 1) * 2 + i])));
        }
        if (codec.Lossless)
            EXPECT_EQ(exact, 0.0) << codec.Name << " at " << target;
        else
            EXPECT_LT(exact, 0.02) << codec.Name << " at " << target;
        // Guards against a signal so quiet or slow that a seek one frame off would pass too. With
        // an exact error of 0.001, the shifted one must exceed 0.02.
        EXPECT_GT(shifted, 10 * exact + 0.01) << codec.Name << " at " << target;
    }
    // A byte position is a position in float frames.
    stream->SetPosition(stream->BytesToFrames(8 * 1000));
    // A stereo float frame takes 2 * 4 = 8 bytes, so byte 8000 is frame 1000 whatever the codec.
    EXPECT_EQ(stream->Position(), 1000u);
}

// Only FLAC is held to a zero difference, and only Vorbis leaves out the seek near the end.
INSTANTIATE_TEST_SUITE_P(
    Formats, CodecDecode,
    ::testing::Values(
        TCodecCase{"flac", "flac", {QStringLiteral("-c:a"), QStringLiteral("flac")}, 4608, true},
        TCodecCase{"mp3", "mp3", {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("192k")}, 1152, false},
        TCodecCase{"vorbis", "ogg", {QStringLiteral("-c:a"), QStringLiteral("libvorbis"), QStringLiteral("-q:a"), QStringLiteral("5")}, 2048, false, false},
        TCodecCase{"opus", "opus", {QStringLiteral("-c:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"), QStringLiteral("128k")}, 960, false},
        TCodecCase{"aac", "m4a", {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-aac_pns"), QStringLiteral("0"), QStringLiteral("-b:a"), QStringLiteral("160k")}, 1024, false}),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

TEST(PushStream, DeliversPushedFramesAndEndsAfterFinish) {
    // A ring of 0.1 s at 48000 holds 4800 frames, the count expected further down.
    auto stream = TPushStream::Create(48000, 2, 0.1);
    const std::vector<int16_t> pcm{16384, -16384, 32767, -32768};
    // Four interleaved samples are two stereo frames; Push counts frames.
    EXPECT_EQ(stream->Push(pcm.data(), 2), 2u);
    std::vector<float> out(4);
    TRenderContext realTime{false, nullptr};
    ASSERT_EQ(stream->Render(realTime, out.data(), 2), 2u);
    EXPECT_EQ(out, (std::vector<float>{0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f}));
    EXPECT_EQ(stream->Render(realTime, out.data(), 2), 0u); // starved, not ended
    EXPECT_FALSE(stream->Ended());
    EXPECT_EQ(stream->Activity(), TChannelActivity::caStalled);
    // A full ring takes what fits.
    std::vector<float> lots(2 * 10000, 0.25f);
    // The two earlier frames have been rendered, so the whole ring is free. The return value tells
    // the caller that 5200 of the 10000 frames were not taken.
    EXPECT_EQ(stream->Push(lots.data(), 10000), 4800u);
    stream->Finish();
    std::vector<float> rest(2 * 6000);
    // Finish does not discard what is queued: the 4800 frames still come out, and this short pass
    // is also the one that ends the stream.
    EXPECT_EQ(stream->Render(realTime, rest.data(), 6000), 4800u);
    EXPECT_TRUE(stream->Ended());
}
