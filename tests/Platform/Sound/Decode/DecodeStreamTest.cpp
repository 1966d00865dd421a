#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <sys/resource.h>
#include "TargetPaths.h"

namespace {

constexpr int cRate = 44100;
constexpr size_t cFrames = 3 * cRate + 777; // not a multiple of any codec frame

class DecodeFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sDir = new QTemporaryDir();
        sSignal = TestSignal(cFrames, 2, cRate);
        sWavPath = sDir->filePath(QStringLiteral("signal.wav"));
        WriteFile(sWavPath, WavBytes(sSignal, 2, cRate));
    }
    static void TearDownTestSuite() { delete sDir; }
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
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], float(sSignal[i]) / 32768.0f) << "sample " << i;
    EXPECT_TRUE(stream->Ended());
}

// Offline reads decode on the reading thread and leave the decoder thread idle; a real-time
// pass that follows must find the decoder thread at work again, and every frame comes once, in
// order, whichever thread decoded it. The turn to real time comes where the ring is empty: past
// the two seconds decoded ahead at the start, at a multiple of the decoder's chunks.
TEST_F(DecodeFixture, OfflineAndRealTimeReadsTakeTurnsWithoutLosingAFrame) {
    auto stream = TDecodeStream::CreateFile(sWavPath);
    const TRenderContext offline{true, nullptr};
    const TRenderContext realTime{false, nullptr};
    constexpr size_t cRealTimeFrom = 12 * 8192, cRealTimeTo = 15 * 8192;
    std::vector<float> all;
    std::vector<float> block(2 * 1024);
    while (!stream->Ended()) {
        const size_t at = all.size() / 2;
        size_t got = 0;
        if (at >= cRealTimeFrom && at < cRealTimeTo) {
            ASSERT_TRUE(WaitForState([&] {
                got = stream->Render(realTime, block.data(), 1024);
                return got > 0 || stream->Ended();
            })) << "the decoder thread did not fill the ring for the real-time pass at frame "
                << at;
        } else {
            got = stream->Render(offline, block.data(), 1024);
        }
        all.insert(all.end(), block.begin(), block.begin() + ptrdiff_t(got * 2));
    }
    ASSERT_EQ(all.size(), sSignal.size());
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], float(sSignal[i]) / 32768.0f) << "sample " << i;
}

TEST_F(DecodeFixture, UserFileProceduresFeedTheDecoder) {
    QByteArray data = WavBytes(sSignal, 2, cRate);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    bool closed = false;
    TSoundFileProcs procs;
    procs.Close = [&] { closed = true; };
    procs.Length = [&] { return int64_t(data.size()); };
    procs.Read = [&](void* oBuffer, int64_t iBytes) { return int64_t(buffer.read(static_cast<char*>(oBuffer), iBytes)); };
    procs.Seek = [&](int64_t iOffset) { return buffer.seek(iOffset); };
    {
        auto stream = TDecodeStream::CreateUser(procs);
        stream->SetPosition(1000);
        std::vector<float> block(2 * 500);
        ASSERT_EQ(stream->GetData(block.data(), 500), 500u);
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
    // A damaged header's rate would size the decoder's buffer: 1 GHz asks for 8 GB.
    const QString fast = sDir->filePath(QStringLiteral("fast.wav"));
    WriteFile(fast, WavBytes(std::vector<int16_t>(1000), 1, 1000000000));
    try {
        TDecodeStream::CreateFile(fast);
        ADD_FAILURE() << "opened";
    } catch (const ESoundError& e) {
        EXPECT_EQ(e.Code(), TSoundError::seFormat) << e.Message().toStdString();
    }
    WriteFile(fast, WavBytes(std::vector<int16_t>(1000), 1, cMaxSampleRate));
    EXPECT_EQ(TDecodeStream::CreateFile(fast)->Info().SampleRate, cMaxSampleRate);
}

struct TCodecCase {
    const char* Name;
    const char* Extension;
    QStringList Arguments;
    int FrameSize; // one codec frame, at the decoded rate
    // Largest difference allowed between the samples after a seek and the same samples of a
    // decode from the start. 0 where the decoder's state after its pre-roll is the state a
    // decode from the start has there (finite memory: PCM, FLAC, MP3, Vorbis, AAC). Opus
    // carries state from frame to frame without end (energy prediction, the pitch post-filter),
    // so after its pre-roll it is a few millionths off, far below one 16-bit step (3e-5).
    double Tolerance = 0.0;
};

class CodecDecode : public DecodeFixture, public ::testing::WithParamInterface<TCodecCase> {};

TEST_P(CodecDecode, LengthMatchesTheDecodeAndSeeksGiveItsSamples) {
    const TCodecCase& codec = GetParam();
    const QString path = sDir->filePath(QStringLiteral("encoded.") + QLatin1String(codec.Name) + QLatin1Char('.') +
                                        QLatin1String(codec.Extension));
    ASSERT_TRUE(Encode(sWavPath, path, codec.Arguments)) << codec.Name;
    auto stream = TDecodeStream::CreateFile(path);
    const int rate = stream->Info().SampleRate;
    const int64_t expected = int64_t(cFrames) * rate / cRate;
    const std::vector<float> all = ReadAll(*stream);
    const int64_t decoded = int64_t(all.size() / 2);
    EXPECT_LE(std::llabs(decoded - expected), codec.FrameSize) << codec.Name << " decoded " << decoded;
    EXPECT_EQ(stream->Length(), decoded) << codec.Name;

    // Through the file and into its last second and last frames, the samples after a seek are
    // those of the decode from the start at that position, and differ clearly from the ones a
    // frame off.
    const std::vector<int64_t> targets{0,
                                       777,
                                       rate / 3 + 1,
                                       rate + 4321,
                                       decoded - 30000,
                                       decoded - rate,
                                       decoded - rate / 2 - 3,
                                       decoded - 4 * codec.FrameSize - 5,
                                       decoded - 2 * codec.FrameSize,
                                       decoded - codec.FrameSize / 2 - 1,
                                       decoded - 300,
                                       decoded - 1};
    for (int64_t target : targets) {
        const auto at = uint64_t(target);
        stream->SetPosition(at);
        EXPECT_EQ(stream->Position(), at);
        std::vector<float> block(2 * 4096);
        const size_t want = size_t(std::min<int64_t>(4096, decoded - target));
        ASSERT_EQ(stream->GetData(block.data(), 4096), want) << codec.Name << " at " << target;
        EXPECT_EQ(stream->Position(), at + want);
        double exact = 0, shifted = 0;
        for (size_t i = 0; i < want * 2; ++i) {
            exact = std::max(exact, double(std::fabs(block[i] - all[at * 2 + i])));
            if (at * 2 + i + 2 < all.size())
                shifted = std::max(shifted, double(std::fabs(block[i] - all[at * 2 + i + 2])));
        }
        EXPECT_LE(exact, codec.Tolerance) << codec.Name << " at " << target;
        if (want > 1) {
            EXPECT_GT(shifted, 10 * exact + 0.01) << codec.Name << " at " << target;
        }
    }
    // A byte position is a position in float frames (8 bytes a stereo frame).
    stream->SetPosition(stream->BytesToFrames(8 * 1000));
    EXPECT_EQ(stream->Position(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CodecDecode,
    ::testing::Values(
        TCodecCase{"wav", "wav", {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")}, 1},
        TCodecCase{"flac", "flac", {QStringLiteral("-c:a"), QStringLiteral("flac")}, 4608},
        TCodecCase{"oggflac", "oga", {QStringLiteral("-c:a"), QStringLiteral("flac")}, 4608},
        TCodecCase{"mp3", "mp3", {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("192k")}, 1152},
        TCodecCase{"vorbis", "ogg", {QStringLiteral("-c:a"), QStringLiteral("libvorbis"), QStringLiteral("-q:a"), QStringLiteral("5")}, 2048},
        TCodecCase{"opus", "opus", {QStringLiteral("-c:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"), QStringLiteral("128k")}, 960, 1e-4},
        TCodecCase{"aac", "m4a", {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-aac_pns"), QStringLiteral("0"), QStringLiteral("-b:a"), QStringLiteral("160k")}, 1024}),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

// The decoded samples of each lossy codec, in one, two and six channels, are the ones FFmpeg's
// own program makes of the same file as interleaved floats: converting a codec's planar floats
// loses nothing and puts every channel in its place, and the return to the start after the
// open's look at the end starts where a decode from the file's first byte does (an MP4's AAC
// decodes its delay packet before the origin again).
TEST_F(DecodeFixture, LossyCodecsDecodeToTheSamplesOfFFmpegsOwnDecode) {
    struct TCase {
        const char* Name;
        const char* Extension;
        int Channels;
        QStringList Arguments;
    };
    const std::vector<TCase> cases{
        {"mp3 stereo", "mp3", 2, {"-c:a", "libmp3lame", "-b:a", "192k"}},
        {"mp3 mono", "mp3", 1, {"-ac", "1", "-c:a", "libmp3lame", "-b:a", "96k"}},
        {"vorbis 5.1", "ogg", 6, {"-af", "pan=5.1|c0=c0|c1=c1|c2=c0|c3=c1|c4=c0|c5=c1", "-c:a", "libvorbis"}},
        {"opus stereo", "opus", 2, {"-c:a", "libopus", "-b:a", "128k"}},
        // Without noise substitution, whose decoder draws its noise from a generator that a
        // decode of the file's end before has moved on.
        {"aac stereo", "m4a", 2, {"-c:a", "aac", "-aac_pns", "0", "-b:a", "160k"}},
    };
    for (const TCase& c : cases) {
        const QString path =
            sDir->filePath(QStringLiteral("reference.%1.%2")
                               .arg(QString::fromLatin1(c.Name).replace(' ', '_'), c.Extension));
        ASSERT_TRUE(Encode(sWavPath, path, c.Arguments)) << c.Name;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-i", path, "-f", "f32le", "-c:a", "pcm_f32le", "-"});
        ASSERT_TRUE(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0) << c.Name;
        const QByteArray raw = ffmpeg.readAllStandardOutput();
        std::vector<float> reference(size_t(raw.size()) / sizeof(float));
        std::memcpy(reference.data(), raw.constData(), reference.size() * sizeof(float));

        auto stream = TDecodeStream::CreateFile(path);
        ASSERT_EQ(stream->Info().Channels, c.Channels) << c.Name;
        const std::vector<float> all = ReadAll(*stream);
        ASSERT_EQ(all.size(), reference.size()) << c.Name;
        size_t differing = 0;
        for (size_t i = 0; i < all.size(); ++i)
            differing += all[i] != reference[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << c.Name << ": of " << all.size() << " samples";
    }
}

// An MP3's length at its open is the length its decode plays, whether it comes from the
// encoder's tag (MPEG 1, 2 and 2.5, mono and stereo, constant and variable rates, a cover in
// front, a tag behind) or from decoding its end where the tag does not hold (two files joined,
// a file that tells no padding).
TEST_F(DecodeFixture, AnMp3sLengthAtItsOpenIsWhatItsDecodePlays) {
    const auto encoded = [&](const QString& iName, const QStringList& iArguments) {
        const QString path = sDir->filePath(iName);
        EXPECT_TRUE(Encode(sWavPath, path, iArguments)) << iName.toStdString();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString lame = QStringLiteral("libmp3lame");
    const QByteArray stereo =
        encoded(QStringLiteral("stereo.mp3"),
                {QStringLiteral("-c:a"), lame, QStringLiteral("-b:a"), QStringLiteral("192k")});
    const QByteArray mono = encoded(QStringLiteral("mono.mp3"),
                                    {QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-c:a"), lame,
                                     QStringLiteral("-q:a"), QStringLiteral("2")});
    const QByteArray mpeg2 = encoded(QStringLiteral("mpeg2.mp3"),
                                     {QStringLiteral("-ar"), QStringLiteral("22050"), QStringLiteral("-c:a"),
                                      lame, QStringLiteral("-b:a"), QStringLiteral("64k")});
    const QByteArray mpeg25 =
        encoded(QStringLiteral("mpeg25.mp3"),
                {QStringLiteral("-ar"), QStringLiteral("8000"), QStringLiteral("-ac"), QStringLiteral("1"),
                 QStringLiteral("-c:a"), lame, QStringLiteral("-q:a"), QStringLiteral("5")});
    const QByteArray plain =
        encoded(QStringLiteral("plain.mp3"),
                {QStringLiteral("-c:a"), lame, QStringLiteral("-b:a"), QStringLiteral("128k"),
                 QStringLiteral("-write_xing"), QStringLiteral("0")});
    ASSERT_FALSE(stereo.isEmpty() || mono.isEmpty() || mpeg2.isEmpty() || mpeg25.isEmpty() ||
                 plain.isEmpty());
    // A cover of 20,000 bytes in an ID3v2 tag before the audio, an ID3v1 tag after it.
    QByteArray cover("ID3\x03\x00\x00", 6);
    const int coverBytes = 20000;
    for (int shift : {21, 14, 7, 0})
        cover.append(char((coverBytes >> shift) & 0x7F));
    cover.append(QByteArray(coverBytes, '\0'));
    const QByteArray id3v1 = QByteArray("TAG").append(QByteArray(125, ' '));
    struct TCase {
        const char* Name;
        QByteArray Bytes;
    };
    for (const TCase& c : {TCase{"stereo", stereo}, TCase{"mono", mono}, TCase{"mpeg2", mpeg2},
                           TCase{"mpeg25", mpeg25}, TCase{"tagged", cover + stereo + id3v1},
                           TCase{"joined", stereo + mono}, TCase{"untagged", plain}}) {
        SCOPED_TRACE(c.Name);
        const QString path = sDir->filePath(QStringLiteral("case-%1.mp3").arg(QLatin1String(c.Name)));
        WriteFile(path, c.Bytes);
        auto stream = TDecodeStream::CreateFile(path);
        const int channels = stream->Info().Channels;
        std::vector<float> block(size_t(4096) * size_t(channels));
        int64_t decoded = 0;
        size_t n;
        while ((n = stream->GetData(block.data(), 4096)) > 0)
            decoded += int64_t(n);
        EXPECT_GT(decoded, 0);
        EXPECT_EQ(stream->Length(), decoded);
    }
}

TEST_F(DecodeFixture, SeeksInAnOggFileOfOnePageGiveTheSamplesOfItsDecode) {
    // The one page is also the last, which only its end trimming places: no packet of it
    // carries a timestamp, so a seek counts from the start.
    const size_t frames = cRate / 2 + 99;
    const QString wav = sDir->filePath(QStringLiteral("short.wav"));
    const QString ogg = sDir->filePath(QStringLiteral("short.ogg"));
    WriteFile(wav, WavBytes(TestSignal(frames, 2, cRate), 2, cRate));
    ASSERT_TRUE(Encode(wav, ogg, {QStringLiteral("-c:a"), QStringLiteral("libvorbis")}));
    auto stream = TDecodeStream::CreateFile(ogg);
    const std::vector<float> all = ReadAll(*stream);
    ASSERT_EQ(all.size(), frames * 2);
    EXPECT_EQ(stream->Length(), int64_t(frames));
    for (size_t target : {size_t(1), size_t(12345), frames - 2500, frames - 7}) {
        stream->SetPosition(target);
        std::vector<float> block((frames - target) * 2);
        ASSERT_EQ(stream->GetData(block.data(), frames - target), frames - target);
        EXPECT_TRUE(std::equal(block.begin(), block.end(), all.begin() + std::ptrdiff_t(target * 2))) << "at " << target;
    }
}

TEST(PushStream, DeliversPushedFramesAndEndsAfterFinish) {
    auto stream = TPushStream::Create(48000, 2, 0.1);
    const std::vector<int16_t> pcm{16384, -16384, 32767, -32768};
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
    EXPECT_EQ(stream->Push(lots.data(), 10000), 4800u);
    stream->Finish();
    std::vector<float> rest(2 * 6000);
    EXPECT_EQ(stream->Render(realTime, rest.data(), 6000), 4800u);
    EXPECT_TRUE(stream->Ended());
}

namespace {
// The most memory the process has held at once, in bytes.
int64_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return int64_t(usage.ru_maxrss) * 1024;
}
} // namespace

// Files that once broke the decoder (data/bad-audio/README.md): each opens and plays what it
// holds, in the channel count it opened with, or is refused with a clear error; none makes an
// allocation near what a damaged header declares (the WAV's 2 GB chunk in a 33-byte file), from
// a path or through user file procedures.
TEST(BadAudio, DamagedFilesPlayWhatTheyHoldOrAreRefused) {
    struct TCase {
        const char* File;
        int Channels; // as opened, 0: refused
        int SampleRate;
    };
    const QString folder = ONDALIS_TEST_DATA + QStringLiteral("/bad-audio/");
    for (const TCase& c : {TCase{"mp3-mono-then-stereo.mp3", 1, 8000}, TCase{"mp3-stereo-then-mono.mp3", 2, 44100},
                           TCase{"wav-huge-info-chunk.wav", 0, 0}}) {
        const QString path = folder + QLatin1String(c.File);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.File;
        QByteArray bytes = file.readAll();
        for (const bool user : {false, true}) {
            SCOPED_TRACE(std::string(c.File) + (user ? " through user file procedures" : " by its path"));
            const int64_t peak = PeakMemory();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            TSoundFileProcs procs;
            procs.Length = [&] { return int64_t(bytes.size()); };
            procs.Read = [&](void* oBuffer, int64_t iBytes) { return int64_t(buffer.read(static_cast<char*>(oBuffer), iBytes)); };
            procs.Seek = [&](int64_t iOffset) { return buffer.seek(iOffset); };
            try {
                auto stream = user ? TDecodeStream::CreateUser(procs) : TDecodeStream::CreateFile(path);
                EXPECT_EQ(stream->Info().Channels, c.Channels);
                EXPECT_EQ(stream->Info().SampleRate, c.SampleRate);
                std::vector<float> block(4096 * size_t(stream->Info().Channels));
                size_t frames = 0, n;
                while ((n = stream->GetData(block.data(), 4096)) > 0)
                    frames += n;
                EXPECT_GT(frames, 0u);
                EXPECT_TRUE(stream->Ended());
            } catch (const ESoundError& e) {
                EXPECT_EQ(c.Channels, 0) << e.Message().toStdString();
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot open"))) << e.Message().toStdString();
            }
            EXPECT_LT(PeakMemory() - peak, int64_t(64) << 20);
        }
    }
}

namespace {
// The most address space the process has held at once, in bytes: an allocation counts here
// even when its pages are never touched.
int64_t PeakAddressSpace() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// An APE tag of one text field that declares iFieldBytes, appended to iAudio.
QByteArray WithApeTag(QByteArray iAudio, uint32_t iFieldBytes) {
    QByteArray tag;
    const auto u32 = [](QByteArray& ioTo, uint32_t iValue) {
        for (int i = 0; i < 4; ++i)
            ioTo.append(char((iValue >> (8 * i)) & 0xFF));
    };
    u32(tag, iFieldBytes);
    u32(tag, 0); // a text field
    tag.append("Title", 6);
    tag.append("abc");
    QByteArray footer("APETAGEX");
    u32(footer, 2000);
    u32(footer, uint32_t(tag.size() + 32));
    u32(footer, 1);
    u32(footer, 0);
    footer.append(8, '\0');
    return iAudio + tag + footer;
}

std::vector<float> ReadStream(TSoundChannel& iChannel) {
    std::vector<float> all;
    std::vector<float> block(4096 * size_t(iChannel.Info().Channels));
    size_t n;
    while ((n = iChannel.GetData(block.data(), 4096)) > 0)
        all.insert(all.end(), block.begin(), block.begin() + ptrdiff_t(n) * iChannel.Info().Channels);
    return all;
}
} // namespace

// A header or tag that declares gigabytes makes the library allocate no more than a few tens
// of MB, whatever the format, and the audio still plays.
TEST(BadAudio, DeclaredSizesDoNotBecomeAllocations) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    WriteFile(wav, WavBytes(TestSignal(cRate / 2, 2, cRate), 2, cRate));
    const QString packed = dir.filePath(QStringLiteral("tone.wv"));
    ASSERT_TRUE(Encode(wav, packed, {QStringLiteral("-c:a"), QStringLiteral("wavpack")}));
    QFile file(packed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString hostile = dir.filePath(QStringLiteral("hostile.wv"));
    WriteFile(hostile, WithApeTag(file.readAll(), 0x68000000u));
    const int64_t before = PeakAddressSpace();
    ASSERT_GT(before, 0);
    auto stream = TDecodeStream::CreateFile(hostile);
    EXPECT_EQ(ReadStream(*stream).size(), size_t(cRate / 2) * 2);
    EXPECT_LT(PeakAddressSpace() - before, int64_t(512) << 20);
}

// Data that is there but is not audio, or damaged audio, is an unsupported format; a file
// that is not there could not be opened.
TEST(BadAudio, DataThatIsNotAudioIsAFormatError) {
    QTemporaryDir dir;
    struct TCase {
        const char* Name;
        QByteArray Bytes; // empty: no file
        TSoundError Code;
    };
    for (const TCase& c :
         {TCase{"noise.bin", QByteArray(5000, '\x01'), TSoundError::seFormat},
          TCase{"text.mp3", QByteArray("this is not audio\n").repeated(100), TSoundError::seFormat},
          TCase{"missing.wav", QByteArray(), TSoundError::seFileOpen}}) {
        const QString path = dir.filePath(QLatin1String(c.Name));
        if (!c.Bytes.isEmpty())
            WriteFile(path, c.Bytes);
        try {
            TDecodeStream::CreateFile(path);
            ADD_FAILURE() << c.Name << " opened";
        } catch (const ESoundError& e) {
            EXPECT_EQ(e.Code(), c.Code) << c.Name << ": " << e.Message().toStdString();
        }
    }
}

// A damaged or cut MP3 gets the length of the audio it holds, not its header's, and says that
// it ends early; a FLAC file cut short of what its header counts says so when its decode stops.
TEST(BadAudio, FilesThatEndEarlyHaveTheLengthTheyPlayAndAreLogged) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    WriteFile(wav, WavBytes(TestSignal(3 * cRate, 2, cRate), 2, cRate));
    const QString shortMp3 = dir.filePath(QStringLiteral("short.mp3"));
    const QString vbrMp3 = dir.filePath(QStringLiteral("vbr.mp3"));
    const QString flac = dir.filePath(QStringLiteral("full.flac"));
    ASSERT_TRUE(Encode(wav, flac, {QStringLiteral("-c:a"), QStringLiteral("flac")}));
    {
        const QString shortWav = dir.filePath(QStringLiteral("short.wav"));
        WriteFile(shortWav, WavBytes(TestSignal(cRate * 13 / 100, 2, cRate), 2, cRate));
        ASSERT_TRUE(Encode(shortWav, shortMp3,
                           {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                            QStringLiteral("128k")}));
        ASSERT_TRUE(Encode(wav, vbrMp3,
                           {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-q:a"),
                            QStringLiteral("4")}));
    }
    const auto read = [](const QString& iPath) {
        QFile f(iPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // 0.13 s whose Info header counts 1,445,000 frames (37,746 s).
    QByteArray garbled = read(shortMp3);
    const qsizetype info = garbled.indexOf("Info");
    ASSERT_GT(info, 0);
    for (int i = 0; i < 4; ++i)
        garbled[info + 8 + i] = char((1445000u >> (8 * (3 - i))) & 0xFF);
    const QByteArray vbr = read(vbrMp3);
    const QByteArray cutFlac = read(flac).left(read(flac).size() / 3);
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        double MaxSeconds; // what it holds, at most
        bool KnowsAtOpen;  // the length is the decoded one from the open on
    };
    for (const TCase& c :
         {TCase{"garbled.mp3", garbled, 0.2, true}, TCase{"cut.mp3", vbr.left(vbr.size() / 2), 1.7, true},
          TCase{"cut.flac", cutFlac, 1.5, false}}) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QLatin1String(c.Name));
        WriteFile(path, c.Bytes);
        TSoundLogCapture log;
        auto stream = TDecodeStream::CreateFile(path);
        const auto decoded = int64_t(ReadStream(*stream).size() / 2);
        EXPECT_GT(decoded, 0);
        EXPECT_LE(decoded, int64_t(c.MaxSeconds * cRate));
        if (c.KnowsAtOpen) {
            EXPECT_EQ(stream->Length(), decoded);
            EXPECT_EQ(log.Matching(QStringLiteral("ends early")).size(), 1)
                << log.Lines().join(u'\n').toStdString();
        } else {
            EXPECT_EQ(log.Matching(QStringLiteral("ended early")).size(), 1)
                << log.Lines().join(u'\n').toStdString();
        }
    }
}
