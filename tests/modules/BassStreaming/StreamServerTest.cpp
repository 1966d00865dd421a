#include "modules/BassStreaming/StreamServer.h"

#include "Classes/HostileHTTPClients.h"

#include <QDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The stream's bytes count up modulo a prime, so that a listener sees any byte lost,
// doubled or skipped.
constexpr int cPattern = 251;

// A server of 40000 bytes kept (a second of the stream) and 4000 of burst, fed 2000 bytes
// every 50 ms (as a stream of 320 kbit/s) by a thread of its own.
class StreamServerTest : public ::testing::Test {
protected:
    void SetUp() override { Start(40000); }
    // The server again, keeping iKept bytes.
    void Restart(std::size_t iKept) {
        TearDown();
        fStop = false;
        Start(iKept);
    }
    void Start(std::size_t iKept) {
        fServer = TStreamServer::Start("127.0.0.1", 0, "audio/mpeg", iKept, 4000);
        fFeeder = std::thread([this] {
            std::uint64_t written = 0;
            while (!fStop) {
                char piece[2000];
                for (char& byte : piece)
                    byte = char(written++ % cPattern);
                fServer->Write(piece, sizeof piece);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    void TearDown() override {
        fStop = true;
        fFeeder.join();
        fServer->Stop();
    }

    TStreamServerPtr fServer;
    std::atomic<bool> fStop{false};
    std::thread fFeeder;
};

// A listener on a socket of its own, read when the test says so.
class TListener {
public:
    // With iReceiveBuffer above 0, a socket that holds about that much of what it is not
    // reading.
    explicit TListener(int iPort, int iReceiveBuffer = 0) {
        fSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (iReceiveBuffer > 0)
            ::setsockopt(fSocket, SOL_SOCKET, SO_RCVBUF, &iReceiveBuffer, sizeof iReceiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(iPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        static const char cRequest[] = "GET /stream HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        fOpen = ::connect(fSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::send(fSocket, cRequest, sizeof cRequest - 1, MSG_NOSIGNAL) == sizeof cRequest - 1;
    }
    ~TListener() { ::close(fSocket); }
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;

    int Socket() const { return fSocket; }
    // Takes what has come, iMost bytes at most; false once the server closed the connection.
    bool Read(std::size_t iMost = 16384) {
        char buffer[16384];
        const long n = ::recv(fSocket, buffer, std::min(iMost, sizeof buffer), MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            fOpen = false;
        for (long i = 0; i < n; ++i) {
            if (!fHead.endsWith("\r\n\r\n")) {
                fHead += buffer[i];
                continue;
            }
            const int value = static_cast<unsigned char>(buffer[i]);
            if (fAudio > 0 && value != (fLast + 1) % cPattern)
                ++fBreaks;
            fLast = value;
            ++fAudio;
        }
        return fOpen;
    }
    // Reads until the server closes the connection, for at most iWait.
    bool ReadToClose(std::chrono::milliseconds iWait) {
        const auto deadline = std::chrono::steady_clock::now() + iWait;
        while (fOpen && std::chrono::steady_clock::now() < deadline) {
            pollfd descriptor{fSocket, POLLIN, 0};
            ::poll(&descriptor, 1, 100);
            Read();
        }
        return !fOpen;
    }
    const QByteArray& Head() const { return fHead; }
    qint64 Audio() const { return fAudio; }
    // The places where the stream did not go on from the byte before.
    int Breaks() const { return fBreaks; }

private:
    int fSocket = -1;
    bool fOpen = false;
    QByteArray fHead;
    qint64 fAudio = 0;
    int fLast = 0;
    int fBreaks = 0;
};

int ThreadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

// 300 listeners at once each get the stream's bytes in order, from a burst on, with no
// thread of the server each; one that takes a quarter of the stream's rate (never nothing
// for the server's 10 s) is dropped once it falls behind what the server keeps, and what it
// got until then is the stream without a gap.
TEST_F(StreamServerTest, ManyListenersTakeTheStreamInOrderAndOneThatFallsBehindIsDropped) {
    // Ten seconds of the stream kept: this one thread reads all 300 listeners, and on a busy
    // machine (or under a sanitizer) a round of them may take longer than the one second the
    // other tests keep.
    constexpr std::size_t cKept = 400000;
    Restart(cKept);
    const int threads = ThreadCount();
    TListener slow(fServer->GetPort(), 4096);
    std::vector<std::unique_ptr<TListener>> listeners;
    for (int i = 0; i < 300; ++i)
        listeners.push_back(std::make_unique<TListener>(fServer->GetPort()));
    std::vector<pollfd> descriptors;
    for (const auto& listener : listeners)
        descriptors.push_back({listener->Socket(), POLLIN, 0});

    // Every listener reads on this thread, the slow one 1000 bytes every 100 ms: until all of
    // them are served, then until the slow one is dropped.
    auto slowRead = std::chrono::steady_clock::now();
    const auto readUntil = [&](const std::function<bool()>& iDone) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!iDone() && std::chrono::steady_clock::now() < deadline) {
            ::poll(descriptors.data(), descriptors.size(), 100);
            if (std::chrono::steady_clock::now() - slowRead >= std::chrono::milliseconds(100)) {
                slowRead = std::chrono::steady_clock::now();
                slow.Read(1000);
            }
            for (const auto& listener : listeners)
                if (!listener->Read()) {
                    ADD_FAILURE() << "a listener was dropped after " << listener->Audio() << " bytes";
                    return false;
                }
        }
        return iDone();
    };
    ASSERT_TRUE(readUntil([&] { return fServer->GetConnectionCount() == listeners.size() + 1; }));
    ASSERT_TRUE(readUntil([&] { return fServer->GetConnectionCount() == listeners.size(); }));
    EXPECT_LE(ThreadCount(), threads);

    for (const auto& listener : listeners) {
        EXPECT_TRUE(listener->Head().startsWith("HTTP/1.1 200 OK\r\n")) << listener->Head().toStdString();
        EXPECT_TRUE(listener->Head().contains("Content-Type: audio/mpeg\r\n"));
        EXPECT_FALSE(listener->Head().contains("Content-Length"));
        EXPECT_FALSE(listener->Head().contains("chunked"));
        // More than a second of the stream: it went on, with no place missing.
        EXPECT_GT(listener->Audio(), 40000);
        EXPECT_EQ(listener->Breaks(), 0);
    }
    EXPECT_TRUE(slow.ReadToClose(std::chrono::seconds(10)));
    EXPECT_EQ(slow.Breaks(), 0);
    EXPECT_GT(slow.Audio(), 0);
}

// The table of hostile clients, while a listener keeps hearing the stream: no wait between
// two pieces of it reaches a second.
TEST_F(StreamServerTest, HostileClientsAreRefusedOrCutOffWhileAListenerKeepsHearing) {
    std::atomic<bool> listening{true};
    std::atomic<long> longestGap{0};
    std::atomic<bool> broken{false};
    std::thread listen([&] {
        TListener listener(fServer->GetPort());
        auto last = std::chrono::steady_clock::now();
        qint64 heard = 0;
        while (listening) {
            pollfd descriptor{listener.Socket(), POLLIN, 0};
            ::poll(&descriptor, 1, 100);
            if (!listener.Read()) {
                broken = true;
                return;
            }
            const auto now = std::chrono::steady_clock::now();
            if (listener.Audio() > heard) {
                heard = listener.Audio();
                last = now;
            }
            longestGap = std::max<long>(
                longestGap, long(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count()));
        }
        if (listener.Breaks() != 0 || heard == 0)
            broken = true;
    });

    THostileTarget target;
    target.Port = fServer->GetPort();
    target.GoodRequest = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    target.BodyRequestLine = "POST /";
    target.EndlessAnswer = true;
    RunHostileClients(target);

    listening = false;
    listen.join();
    EXPECT_FALSE(broken);
    EXPECT_LT(longestGap, 1000) << "ms without a piece of the stream";
}

// What each kind of request is answered: a GET of either version the stream (the status
// line in its version), a HEAD the headers alone and the close, any other method 405.
TEST_F(StreamServerTest, EachMethodGetsItsAnswer) {
    struct TCase {
        const char* Request;
        const char* Status;
        bool Streams;
    };
    const TCase cases[] = {
        {"GET /any/path?x=1 HTTP/1.0\r\n\r\n", "HTTP/1.0 200 OK", true},
        {"HEAD / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200 OK", false},
        {"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Request);
        THostileClient client;
        ASSERT_TRUE(client.ConnectPlain(fServer->GetPort()));
        ASSERT_TRUE(client.Send(QByteArray(c.Request)));
        EXPECT_TRUE(client.ReadLine(std::chrono::seconds(10)).startsWith(c.Status));
        // A stream stays open; the other answers end.
        if (c.Streams)
            EXPECT_FALSE(client.WaitForClose(std::chrono::seconds(2)));
        else
            EXPECT_TRUE(client.WaitForClose(std::chrono::seconds(10)));
    }
}
