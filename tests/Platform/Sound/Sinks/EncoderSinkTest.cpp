#include "Platform/Sound/Sinks/EncoderSink.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
TPushStreamPtr Ramp(size_t iFrames) {
    auto stream = TPushStream::Create(8000, 2, 1.0);
    std::vector<float> data(iFrames * 2);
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

TEST(EncoderSink, RoundsAndClipsTo16BitAsTheSoundLayerDoes) {
    // Halves of a step go away from zero; beyond full scale the samples clip.
    const float step = 1.0f / 32768;
    const std::vector<float> values = {0.5f * step, -0.5f * step, 0.49f * step, 1.5f * step,    -2.5f * step,
                                       0.3f,        -0.123456f,   1.0f,         -1.0f,          1.5f,
                                       -1.5f,       1e20f,        -1e20f,       32766.5f * step};
    auto stream = TPushStream::Create(8000, 2, 1.0);
    stream->Push(values.data(), values.size() / 2);
    stream->Finish();
    QByteArray received;
    auto sink = TEncoderSink::StartCallback(
        stream, [&](const QByteArray& iData) { received += iData; }, TEncoderFormat::efPcm16);
    std::vector<float> out(values.size());
    EXPECT_EQ(stream->GetData(out.data(), values.size() / 2), values.size() / 2);
    EXPECT_TRUE(sink->Stop());
    ASSERT_EQ(received.size(), qsizetype(values.size() * 2));
    const auto* pcm = reinterpret_cast<const int16_t*>(received.constData());
    const std::vector<int16_t> expected = {1,     -1,     0,     2,      -3,    9830,   -4045,
                                           32767, -32768, 32767, -32768, 32767, -32768, 32767};
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(pcm[i], expected[i]) << values[i];
        // ToPcm16 overflows its rounding far beyond full scale: only in range it must agree.
        if (std::fabs(values[i]) < 2) {
            EXPECT_EQ(pcm[i], ToPcm16(values[i])) << values[i];
        }
    }
}

// Sinks stopped and destroyed while a real-time output renders their channel: the pass under
// way when a sink goes may still feed it, and must not reach the memory of the destroyed sink.
TEST(EncoderSink, GoesWhileARealTimeOutputRendersItsChannel) {
    auto device = TNullDevice::Create(8000, 2, TNullClock::ncRealTime, {256, 64});
    auto slow = TProcStream::Create(8000, 2, [](float* oBuffer, size_t iFrames, bool&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a quarter of each period: a pass under way
        std::fill(oBuffer, oBuffer + 2 * iFrames, 0.25f);
        return iFrames;
    });
    device->Play(slow);
    for (int i = 0; i < 30; ++i) {
        std::atomic<qsizetype> bytes{0};
        auto sink = TEncoderSink::StartCallback(
            slow, [&](const QByteArray& iData) { bytes += iData.size(); }, TEncoderFormat::efPcm16);
        ASSERT_TRUE(WaitForState([&] { return bytes.load() > 0; }))
            << "sink " << i << " is fed by the real-time output";
        std::this_thread::sleep_for(std::chrono::microseconds((i * 997) % 8000)); // somewhere in a period
        sink.reset();
    }
}

TEST(EncoderSink, ChildProcessGetsTheDataOnItsStandardInput) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out; rm -rf x.raw")); // a shell would split this
    auto stream = Ramp(2000);
    auto sink = TEncoderSink::StartProcess(stream, {QStringLiteral("dd"), QStringLiteral("of=") + path, QStringLiteral("status=none")},
                                           TEncoderFormat::efFloat);
    std::vector<float> out(2 * 2000);
    EXPECT_EQ(stream->GetData(out.data(), 2000), 2000u);
    EXPECT_TRUE(sink->Stop());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    ASSERT_EQ(written.size(), qsizetype(out.size() * sizeof(float)));
    EXPECT_EQ(std::memcmp(written.constData(), out.data(), size_t(written.size())), 0);
    // A program that fails is reported by Stop.
    // One that exits at once: the writes to it fail (without a signal that ends the program) once
    // it is gone, and the sink says so while the channel goes on.
    auto endless = ToneStream(8000, 2, 440.0, 0.5);
    auto failing = TEncoderSink::StartProcess(endless, {QStringLiteral("false")}, TEncoderFormat::efPcm16);
    EXPECT_TRUE(
        WaitForState([&] { return endless->GetData(out.data(), 2000) == 2000u && failing->Failed(); }));
    EXPECT_FALSE(failing->Stop());
    EXPECT_FALSE(failing->Error().isEmpty());
    EXPECT_THROW(TEncoderSink::StartProcess(stream, {QStringLiteral("/nonexistent/encoder")}, TEncoderFormat::efPcm16), ESoundError);
}

TEST(EncoderSink, WavFilesDecodeToWhatTheChannelRendered) {
    QTemporaryDir dir;
    for (const TEncoderFormat format : {TEncoderFormat::efPcm16, TEncoderFormat::efFloat}) {
        const bool isFloat = format == TEncoderFormat::efFloat;
        SCOPED_TRACE(isFloat ? "float" : "16-bit");
        const QString path = dir.filePath(isFloat ? QStringLiteral("float.wav") : QStringLiteral("pcm.wav"));
        auto stream = Ramp(3000);
        auto sink = TEncoderSink::StartWavFile(stream, path, format);
        std::vector<float> out(2 * 3000);
        EXPECT_EQ(stream->GetData(out.data(), 3000), 3000u);
        EXPECT_TRUE(sink->Stop());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const qsizetype dataBytes = 3000 * 2 * (isFloat ? 4 : 2);
        ASSERT_EQ(bytes.size(), TWavHeader::Size(isFloat) + dataBytes);
        EXPECT_EQ(bytes.left(TWavHeader::Size(isFloat)), TWavHeader::Build(isFloat, 2, 8000, uint64_t(dataBytes)));
        // An independent reader (FFmpeg) takes the file as the same frames.
        auto decoded = TDecodeStream::CreateFile(path);
        EXPECT_EQ(decoded->Info().SampleRate, 8000);
        EXPECT_EQ(decoded->Length(), 3000);
        std::vector<float> back(2 * 3000);
        ASSERT_EQ(decoded->GetData(back.data(), 3000), 3000u);
        for (size_t i = 0; i < back.size(); ++i)
            ASSERT_FLOAT_EQ(back[i], out[i]) << i; // the ramp's values are exact in 16 bits
    }
    EXPECT_THROW(TEncoderSink::StartWavFile(Ramp(10), dir.filePath(QStringLiteral("no/such/folder.wav")), TEncoderFormat::efPcm16),
                 ESoundError);
}

TEST(EncoderSink, ByteLimitEndsTheFileAndTheEncodersInput) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("limited.wav"));
    const QString raw = dir.filePath(QStringLiteral("limited.raw"));
    auto first = Ramp(3000);
    auto second = Ramp(3000);
    TEncoderOptions options;
    options.LimitBytes = 1000 * 2 * 2; // 1000 frames of 16-bit stereo
    auto file = TEncoderSink::StartWavFile(first, wav, TEncoderFormat::efPcm16, options);
    auto process = TEncoderSink::StartProcess(second, {QStringLiteral("dd"), QStringLiteral("of=") + raw, QStringLiteral("status=none")},
                                              TEncoderFormat::efPcm16, options);
    std::vector<float> out(2 * 3000);
    EXPECT_EQ(first->GetData(out.data(), 3000), 3000u);
    EXPECT_EQ(second->GetData(out.data(), 3000), 3000u);
    EXPECT_TRUE(file->Stop());
    EXPECT_TRUE(process->Stop());
    EXPECT_TRUE(file->LimitReached());
    EXPECT_TRUE(process->LimitReached());
    EXPECT_EQ(QFileInfo(wav).size(), 44 + 4000);
    EXPECT_EQ(QFileInfo(raw).size(), 4000);
    EXPECT_EQ(TDecodeStream::CreateFile(wav)->Length(), 1000);
    EXPECT_EQ(TEncoderSink::BytesPerSecond(*first, TEncoderFormat::efPcm16), 8000u * 2 * 2);
    EXPECT_EQ(TEncoderSink::BytesPerSecond(*first, TEncoderFormat::efFloat), 8000u * 2 * 4);
}

TEST(EncoderSink, StartsPausedWhenAsked) {
    auto stream = Ramp(3000);
    QByteArray received;
    TEncoderOptions options;
    options.Paused = true;
    auto sink = TEncoderSink::StartCallback(stream, [&](const QByteArray& iData) { received += iData; }, TEncoderFormat::efPcm16, options);
    std::vector<float> out(2 * 1000);
    EXPECT_EQ(stream->GetData(out.data(), 1000), 1000u);
    sink->SetPaused(false);
    EXPECT_EQ(stream->GetData(out.data(), 1000), 1000u);
    EXPECT_TRUE(sink->Stop());
    EXPECT_EQ(received.size(), 1000 * 2 * 2); // only what came after the pause ended
}

namespace {

// Whether iPid is still in the process table as a child of this program (a zombie left
// unreaped counts): the kernel's own answers, waitpid's and /proc's.
bool ChildLeft(int iPid) {
    int status = 0;
    if (waitpid(iPid, &status, WNOHANG) != -1 || errno != ECHILD)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(iPid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ppid ...": the name may hold blanks, the fields after it do not.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 && fields[1].toInt() == int(getpid());
}

} // namespace

// An encoder process that hangs (takes no data), dies under the sink, or floods its outputs
// and fails is stopped and reported while the channel plays on, and is reaped: no zombie.
TEST(EncoderSink, AProcessThatHangsDiesOrFloodsIsStoppedReportedAndReaped) {
    struct TCase {
        const char* Name;
        QStringList Arguments;
        bool KillIt;
        double StallSeconds;
        const char* Error;
    };
    const TCase cases[] = {
        {"hangs", {"sleep", "600"}, false, 1, "took no data for 1 s (killed)"},
        {"is killed", {"cat"}, true, 60, "no longer takes data (signal 9)"},
        // Megabytes of garbage on its outputs, which neither stop it nor reach the program, and
        // of the error output only the end is kept.
        {"floods its outputs and fails",
         {"sh", "-c", "head -c 4000000 /dev/urandom; head -c 4000000 /dev/zero | tr '\\0' x >&2; exit 3"},
         false,
         60,
         "no longer takes data (status 3): xxxx"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto endless = ToneStream(8000, 2, 440.0, 0.5);
        TEncoderOptions options;
        options.StallSeconds = c.StallSeconds;
        auto sink = TEncoderSink::StartProcess(endless, c.Arguments, TEncoderFormat::efPcm16, options);
        const int pid = sink->ProcessId();
        ASSERT_GT(pid, 0);
        std::vector<float> out(2 * 800);
        ASSERT_TRUE(WaitForState(
            [&] { return endless->GetData(out.data(), 800) == 800u && sink->BytesWritten() > 0; }));
        if (c.KillIt)
            kill(pid, SIGKILL);
        ASSERT_TRUE(
            WaitForState([&] { return endless->GetData(out.data(), 800) == 800u && sink->Failed(); }));
        EXPECT_TRUE(sink->Error().contains(QString::fromUtf8(c.Error))) << sink->Error().toStdString();
        EXPECT_LT(sink->Error().size(), 2500);
        EXPECT_FALSE(ChildLeft(pid)) << "reaped as soon as it failed";
        EXPECT_EQ(endless->GetData(out.data(), 800), 800u) << "the channel plays on";
        EXPECT_FALSE(sink->Stop());
        EXPECT_FALSE(ChildLeft(pid));
    }
}

// A process that does not finish once its input is closed is killed at the end of its time,
// reaped, and the stop reports it.
TEST(EncoderSink, AProcessThatDoesNotExitAtTheEndIsKilled) {
    auto stream = Ramp(2000);
    TEncoderOptions options;
    options.ExitSeconds = 0.5;
    auto sink = TEncoderSink::StartProcess(stream, {"sh", "-c", "cat >/dev/null; exec sleep 600"},
                                           TEncoderFormat::efPcm16, options);
    std::vector<float> out(2 * 2000);
    EXPECT_EQ(stream->GetData(out.data(), 2000), 2000u);
    EXPECT_FALSE(sink->Stop());
    EXPECT_TRUE(sink->Error().contains("killed")) << sink->Error().toStdString();
    EXPECT_FALSE(ChildLeft(sink->ProcessId()));
}

// The encoder program has its standard streams and nothing else of the program's, not even
// a listening socket and a file that a library opened without close-on-exec.
TEST(EncoderSink, TheProcessInheritsOnlyItsStandardStreams) {
    QTemporaryDir dir;
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    const int file = ::open(QFile::encodeName(dir.filePath(QStringLiteral("open.txt"))).constData(),
                            O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);

    auto stream = ToneStream(8000, 2, 440.0, 0.5);
    TEncoderOptions options;
    options.Output = [](const char*, size_t) {};
    auto sink = TEncoderSink::StartProcess(stream, {QStringLiteral("cat")}, TEncoderFormat::efPcm16, options);
    const QString proc = QStringLiteral("/proc/%1/").arg(sink->ProcessId());
    ASSERT_TRUE(WaitForState(
        [&] { return QFile::symLinkTarget(proc + QStringLiteral("exe")).endsWith(QStringLiteral("/cat")); }));
    const auto openDescriptors = [&] {
        QStringList found;
        for (const QString& name : QDir(proc + QStringLiteral("fd"))
                                       .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char target[256] = {};
            const ssize_t n = ::readlink(QFile::encodeName(proc + QStringLiteral("fd/") + name).constData(),
                                         target, sizeof target - 1);
            found << name + QStringLiteral(" ") + QString::fromLocal8Bit(target, n > 0 ? n : 0);
        }
        found.sort();
        return found;
    };
    // During its start-up the program briefly holds files of its own (the loader's libraries,
    // the locale's); once it waits to read its input (nothing is sent to it here) it is past
    // that, and an inherited descriptor stays for good.
    ASSERT_TRUE(WaitForState([&] {
        QFile call(proc + QStringLiteral("syscall"));
        return call.open(QIODevice::ReadOnly) && call.readAll().startsWith("0 0x0 ");
    }));
    const QStringList descriptors = openDescriptors();
    ASSERT_EQ(descriptors.size(), 3) << descriptors.join(QStringLiteral(", ")).toStdString();
    // Input, output and error output, each a pipe of the sink's.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(descriptors[i].startsWith(QStringLiteral("%1 pipe:[").arg(i)))
            << descriptors[i].toStdString();
    sink->Stop();
    ::close(file);
    ::close(listening);
}
