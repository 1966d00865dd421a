#include "Classes/FreeTestPort.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/IcyTestServer.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>


TEST(UrlStream, PlaysIcyStreamReportsTitleChangeAndStallsWhenTheConnectionDrops) {
    QTemporaryDir dir;
    const QByteArray mp3 = MakeMp3(dir);
    ASSERT_FALSE(mp3.isEmpty());
    TIcyServer server(mp3);
    auto stream = TDecodeStream::CreateUrl(server.Url("/stream"));
    EXPECT_EQ(stream->Length(), -1);
    EXPECT_FALSE(stream->CanSeek());
    std::mutex mutex;
    QStringList titles;
    std::vector<TSyncEvent> stalls;
    stream->SetSync(TSyncType::stMeta, 0, 0, [&](const TSyncEvent&) {
        std::lock_guard lock(mutex);
        titles << stream->Title();
    });
    stream->SetSync(TSyncType::stStall, 0, 0, [&](const TSyncEvent& e) { stalls.push_back(e); });
    auto device = TNullDevice::Create(44100, 2, TNullClock::ncDriven);
    device->Play(stream);
    std::vector<float> out;
    for (int i = 0; i < 20 && !stream->Ended(); ++i)
        device->Render(44100, &out);
    EXPECT_TRUE(stream->Ended());
    EXPECT_TRUE(stream->Disconnected());
    // About six seconds of sound came through (MP3 frames at the edges aside).
    EXPECT_NEAR(double(stream->Position()), 6.0 * 44100, 2 * 1152);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f);
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(titles.contains(QStringLiteral("Second title"))) << titles.join(QLatin1Char('|')).toStdString();
    }
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_EQ(stalls[0].Data, 0);
}

TEST(UrlStream, PlaylistsAreFollowedToNetworkUrlsOnly) {
    QTemporaryDir dir;
    const QByteArray mp3 = MakeMp3(dir);
    ASSERT_FALSE(mp3.isEmpty());
    TIcyServer server(mp3);
    auto stream = TDecodeStream::CreateUrl(server.Url("/list.pls"));
    std::vector<float> block(2 * 4096);
    EXPECT_EQ(stream->GetData(block.data(), 4096), 4096u);
    EXPECT_THROW(TDecodeStream::CreateUrl(QStringLiteral("file:///etc/hostname")), ESoundError);
}

// A stream is handed out with its pre-buffer decoded, in a buffer of the configured length:
// the first pass of a real-time output, which never waits, finds it there.
TEST(UrlStream, ThePreBufferIsDecodedBeforeTheStreamIsHandedOut) {
    QTemporaryDir dir;
    const QByteArray mp3 = MakeMp3(dir);
    ASSERT_FALSE(mp3.isEmpty());
    TIcyServer server(mp3);
    TDecodeOptions options;
    options.Network.BufferMs = 4000;
    options.Network.PreBufferPercent = 50;
    auto stream = TDecodeStream::CreateUrl(server.Url("/stream"), options);
    const size_t frames = 44100 * 18 / 10; // more than half the default buffer of 2 s
    std::vector<float> out(2 * frames);
    const TRenderContext realTime{false, nullptr};
    EXPECT_EQ(stream->Render(realTime, out.data(), frames), frames);
}

// An https stream is played only from a server whose certificate the system trusts: one
// that shows a certificate of its own making is refused, though it serves the stream.
TEST(UrlStream, AnHttpsServerWhoseCertificateIsNotTrustedIsRefused) {
    QTemporaryDir dir;
    const QByteArray mp3 = MakeMp3(dir);
    ASSERT_FALSE(mp3.isEmpty());
    QFile file(dir.filePath(QStringLiteral("tone.mp3")));
    ASSERT_TRUE(file.exists());
    QProcess make;
    make.setWorkingDirectory(dir.path());
    make.start(QStringLiteral("openssl"),
               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-days"), QStringLiteral("1"),
                QStringLiteral("-keyout"), QStringLiteral("key.pem"), QStringLiteral("-out"),
                QStringLiteral("cert.pem")});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

    // A free loopback port for the server.
    const int port = FreeTestPort();
    ASSERT_NE(port, 0);
    QProcess server;
    server.setWorkingDirectory(dir.path());
    server.start(QStringLiteral("openssl"),
                 {QStringLiteral("s_server"), QStringLiteral("-quiet"), QStringLiteral("-WWW"),
                  QStringLiteral("-accept"), QStringLiteral("127.0.0.1:%1").arg(port),
                  QStringLiteral("-cert"), QStringLiteral("cert.pem"), QStringLiteral("-key"),
                  QStringLiteral("key.pem")});
    ASSERT_TRUE(server.waitForStarted(30000));
    const QString url = QStringLiteral("https://127.0.0.1:%1/tone.mp3").arg(port);
    // The server answers, and serves the stream to a client that does not check it.
    bool served = false;
    for (int attempt = 0; attempt < 120 && !served; ++attempt) {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
                    {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-tls_verify"),
                     QStringLiteral("0"), QStringLiteral("-show_entries"),
                     QStringLiteral("format=format_name"), url});
        served = probe.waitForFinished(30000) && probe.exitCode() == 0 &&
                 probe.readAllStandardOutput().contains("mp3");
        if (!served)
            QThread::msleep(250); // the server is still starting: ask again
    }
    ASSERT_TRUE(served) << "the test server did not serve " << url.toStdString();
    EXPECT_THROW(TDecodeStream::CreateUrl(url), ESoundError);
    server.kill();
    server.waitForFinished(10000);
}
