/*
 * Plays network streams from a small HTTP server that runs on a thread of the test process. The
 * server answers one connection at a time and closes each after its response, so the client meets
 * the end of the sound as a dropped connection. Each test first has ffmpeg encode a fresh MP3,
 * which the server then holds in memory. The sound is pulled through a hand-driven device or
 * straight from the stream, while title changes and stalls arrive through sync callbacks.
 */
#include "Platform/Sound/DecodeStream.h"
#include "Platform/Sound/NullDevice.h"
#include "SoundFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

namespace {

// A loopback server of the test's own: /stream is an MP3 stream with ICY metadata every
// cMetaInterval bytes whose title changes half-way; the connection then drops. /list.pls
// is a playlist that names a local file first and the stream second.
class TIcyServer {
public:
    static constexpr int cMetaInterval = 8192;
    explicit TIcyServer(QByteArray iMp3) : fMp3(std::move(iMp3)) {
        fSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, so the system picks a free one and getsockname below reads
        // back which; a fixed port could clash with another process.
        bind(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t size = sizeof(address);
        getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &size);
        fPort = ntohs(address.sin_port);
        // Listening starts before the constructor returns, so a client may connect at once: its
        // connection waits in the queue until the thread accepts it.
        listen(fSocket, 4);
        fThread = std::thread([this] { Serve(); });
    }
    ~TIcyServer() {
        // Shutting the socket down wakes the accept that the thread blocks in; its failure ends
        // Serve, and only then can the join return.
        shutdown(fSocket, SHUT_RDWR);
        close(fSocket);
        fThread.join();
    }
    QString Url(const char* iPath) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(fPort).arg(QLatin1String(iPath)); }

private:
    static QByteArray Meta(const QByteArray& iTitle) {
        QByteArray text = "StreamTitle='" + iTitle + "';";
        // Metadata is sent in units of 16 bytes behind one byte that holds their number. The text
        // for "First title" has 26 bytes, so (26 + 15) / 16 = 2 units: 6 zero bytes are added and
        // 33 bytes go out in all.
        const int blocks = (text.size() + 15) / 16;
        text.append(QByteArray(blocks * 16 - text.size(), '\0'));
        return char(blocks) + text;
    }
    void Serve() {
        while (true) {
            const int client = accept(fSocket, nullptr, nullptr);
            if (client < 0)
                return;
            QByteArray request;
            char buffer[4096];
            // A request may arrive in pieces, so reading goes on to the blank line that ends the
            // headers, or until the client closes.
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = read(client, buffer, sizeof(buffer));
                if (n <= 0)
                    break;
                request.append(buffer, int(n));
            }
            QByteArray response;
            if (request.startsWith("GET /list.pls")) {
                const QByteArray body = "[playlist]\nFile1=file:///etc/hostname\nFile2=http://127.0.0.1:" +
                                        QByteArray::number(fPort) + "/stream\nNumberOfEntries=2\n";
                response = "HTTP/1.0 200 OK\r\nContent-Type: audio/x-scpls\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\n\r\n" + body;
            } else {
                // Any other path gets the stream. It has no Content-Length, so the client cannot
                // know how long the sound is and only the closing connection ends it.
                response = "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: test\r\nicy-metaint: " +
                           QByteArray::number(cMetaInterval) + "\r\n\r\n";
                // Six seconds at 128 kbit/s are about 96000 bytes, hence 12 pieces. The title
                // depends on where a piece starts: those at 0 to 40960 lie in the first half, and
                // the one at 49152 is the first to carry the second title.
                for (int at = 0, block = 0; at < fMp3.size(); at += cMetaInterval, ++block) {
                    response += fMp3.mid(at, cMetaInterval);
                    response += Meta(at < fMp3.size() / 2 ? "First title" : "Second title");
                }
            }
            for (qsizetype sent = 0; sent < response.size();) {
                // A write may take only part of the data, so the loop continues from what was sent
                // and gives up when the client is gone.
                const ssize_t n = write(client, response.constData() + sent, size_t(response.size() - sent));
                if (n <= 0)
                    break;
                sent += n;
            }
            close(client); // the connection drops at the end of the data
        }
    }
    QByteArray fMp3;
    int fSocket = -1;
    int fPort = 0;
    std::thread fThread;
};

QByteArray MakeMp3(QTemporaryDir& iDir) {
    const QString wav = iDir.filePath(QStringLiteral("tone.wav"));
    const QString mp3 = iDir.filePath(QStringLiteral("tone.mp3"));
    WriteFile(wav, WavBytes(TestSignal(44100 * 6, 2, 44100), 2, 44100));
    // Without the Xing frame and the ID3 tag the file is bare MP3 audio, as a live station would
    // send it. A failed encoding gives an empty array, which the tests assert against before they
    // start a server.
    if (!Encode(wav, mp3, {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("128k"),
                           QStringLiteral("-write_xing"), QStringLiteral("0"), QStringLiteral("-id3v2_version"), QStringLiteral("0")}))
        return {};
    QFile file(mp3);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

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
        // The title is read while the event is handled, so the list keeps each one even after the
        // stream has moved on to the next.
        titles << stream->Title();
    });
    stream->SetSync(TSyncType::stStall, 0, 0, [&](const TSyncEvent& e) { stalls.push_back(e); });
    auto device = TNullDevice::Create(44100, 2, TNullClock::ncDriven);
    device->Play(stream);
    std::vector<float> out;
    // Each round renders one second. Six seconds of sound end well within 20 rounds; the limit
    // keeps the test from running for ever if the end is never reported.
    for (int i = 0; i < 20 && !stream->Ended(); ++i)
        device->Render(44100, &out);
    EXPECT_TRUE(stream->Ended());
    EXPECT_TRUE(stream->Disconnected());
    // About six seconds of sound came through (MP3 frames at the edges aside).
    EXPECT_NEAR(double(stream->Position()), 6.0 * 44100, 2 * 1152);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    // The two tones of the signal reach up to about 0.6, so 0.3 tells decoded sound from silence
    // and still allows for coding loss.
    EXPECT_GT(peak, 0.3f);
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(titles.contains(QStringLiteral("Second title"))) << titles.join(QLatin1Char('|')).toStdString();
    }
    // One stall is expected, the one at the drop; the assertion also guards the access to the
    // first element.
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
    // A full block of stereo frames can only come from the second entry, as the first names a text
    // file on this machine.
    EXPECT_EQ(stream->GetData(block.data(), 4096), 4096u);
    // Given directly, a local address is refused with an exception, where in a playlist it is
    // passed over.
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
    // These are 79380 frames. Half of the 4000 ms buffer is 2 s, or 88200 frames, so the request
    // fits into the pre-buffer.
    const size_t frames = 44100 * 18 / 10; // more than half the default buffer of 2 s
    std::vector<float> out(2 * frames);
    const TRenderContext realTime{false, nullptr};
    // A stream whose pre-buffer was still being filled would return fewer frames here.
    EXPECT_EQ(stream->Render(realTime, out.data(), frames), frames);
}
