#include "modules/BassStreaming/IcecastEncoderConnection.h"

#include "StreamingFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// What /proc says of this process: resident memory in kB and the number of threads.
std::pair<long, long> MemoryAndThreads() {
    QFile status("/proc/self/status");
    long rss = 0, threads = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').first().toLong();
            else if (line.startsWith("Threads:"))
                threads = line.mid(8).trimmed().toLong();
        }
    return {rss, threads};
}

// The suite's length: the sanitizers' builds run it at a fraction of the speed.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double cSuiteHours = 0.1;
#else
constexpr double cSuiteHours = 0.5;
#endif

class CastSoakTest : public StreamingFixture {
protected:
    static constexpr std::size_t cStep = 2 * cRate;
    // The most the render goes at: the listeners and the server keep up with it. Each pass
    // also waits for room in the encoder's feed, so that a machine too busy for the encoder
    // program slows the render instead of dropping samples ("Encoder write timeout").
    static constexpr double cSpeed = 150;
    QTemporaryDir fFolder;
    TIcecastServer fServer{fFolder.path()};
};

} // namespace

// Hours of stream at 8 kHz through a real icecast2, rendered at 150 times real time, with the
// server restarted three times, evenly spread: each restart is logged as a loss and
// reconnected, a listener that reads the mount after each reconnect decodes a minute of the
// stream without an error, and the process's threads and memory are the same at the end as
// at the start. Half an hour in the suite; ONDALIS_SOAK_HOURS=24 runs a day of it (some
// ten minutes).
TEST_F(CastSoakTest, HoursOfStreamSurviveThreeServerRestarts) {
    const int port = FreePort();
    if (!fServer.Start(port))
        SKIP_OR_FAIL_ON_CI("icecast2 does not start: " + fServer.Output().toStdString());
    const double hours = qEnvironmentVariableIsSet("ONDALIS_SOAK_HOURS")
                             ? qEnvironmentVariable("ONDALIS_SOAK_HOURS").toDouble()
                             : cSuiteHours;
    fConfig->Set(QStringLiteral("encoder"), QStringLiteral("General"), QStringLiteral("SampleRate"), "8000");
    Make(1, 2);
    fEncoder->SetLocalOutputEnabled(false);
    // A tone of the encoder's own rate: nothing to resample before the encoder.
    PlayerInput(TEncoderInput::eiPlayer)->AddSource(ToneStream(8000, 2, cHertz, 0.5), 0);
    TLogWatcher log(fInstance);
    const auto connection = AddConnection<TIcecastEncoderConnection>({{"Hostname", "127.0.0.1"},
                                                                      {"Port", QString::number(port)},
                                                                      {"Mount", "soak"},
                                                                      {"Password", "sourcepw"},
                                                                      {"Bitrate", "16"},
                                                                      {"ConnectDelay", "5"},
                                                                      {"ReconnectDelay", "1"},
                                                                      {"CountListeners", "off"}});
    const std::weak_ptr<TIcecastEncoderConnection> paced = connection;
    fRoom = [paced](double iSeconds) {
        const auto cast = paced.lock();
        return !cast || cast->HasRoomFor(iSeconds);
    };
    fEncoder->Connect(false);
    const auto connected = [&] { return connection->GetState() == TEncoderConnectionState::ecsConnected; };
    ASSERT_TRUE(RenderUntil(connected, 60));

    // A listener of the mount for a minute of stream, while the stream goes on.
    const auto listen = [&](const char* iWhen) {
        SCOPED_TRACE(iWhen);
        QProcess listener;
        listener.start("ffmpeg",
                       {"-nostdin", "-v", "error", "-i", QStringLiteral("http://127.0.0.1:%1/soak").arg(port),
                        "-t", "60", "-f", "null", "-"});
        ASSERT_TRUE(listener.waitForStarted());
        EXPECT_TRUE(RenderUntil([&] { return listener.waitForFinished(1); }, 120, cSpeed, cStep));
        EXPECT_EQ(listener.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(listener.readAllStandardError()), "");
    };
    // Renders iHours of the encoder's audio in passes of two seconds (half of what the
    // encoder's feed holds), at cSpeed times real time at most and as fast as the encoder
    // takes them.
    const std::uint64_t perHour = std::uint64_t(cRate) * 3600;
    const auto renderHours = [&](double iHours) {
        const std::uint64_t until = fRenderedFrames + std::uint64_t(iHours * double(perHour));
        const auto start = std::chrono::steady_clock::now();
        double rendered = 0;
        while (fRenderedFrames < until && !HasFailure()) {
            if (!fRoom(double(cStep) / cRate)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            Render(cStep);
            fRenderedFrames += cStep;
            rendered += double(cStep) / cRate;
            std::this_thread::sleep_until(start + std::chrono::duration<double>(rendered / cSpeed));
        }
    };

    listen("at the start");
    const auto baseline = MemoryAndThreads();
    const int restarts = 3;
    const QString lost = "Lost encoder connection: error code 0. Reconnect in 1 seconds.";
    const QString established =
        QStringLiteral("Encoder established connection to 127.0.0.1:%1/soak").arg(port);
    for (int restart = 1; restart <= restarts; ++restart) {
        renderHours(hours / (restarts + 1));
        fServer.Stop();
        ASSERT_TRUE(fServer.Start(port));
        const auto count = [&](const QString& iText) { return LogTexts(log).count(iText); };
        ASSERT_TRUE(RenderUntil(
            [&] { return count(lost) == restart && count(established) == restart + 1 && connected(); }, 60))
            << LogTexts(log).join('\n').toStdString() << "\n"
            << fServer.Report().toStdString();
        listen(QStringLiteral("after restart %1").arg(restart).toUtf8().constData());
    }
    renderHours(hours / (restarts + 1));
    listen("at the end");
    const auto end = MemoryAndThreads();
    EXPECT_EQ(end.second, baseline.second) << "threads";
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer holds freed memory back for a while and checks for leaks itself.
    EXPECT_LT(end.first - baseline.first, 16 * 1024) << "kB of resident memory";
#endif
    fEncoder->Disconnect();
}
