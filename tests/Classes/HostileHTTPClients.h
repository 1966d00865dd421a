#pragma once

#include "Classes/ResidentMemory.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// A client of a server on 127.0.0.1, plain or over TLS (any certificate), on a blocking
// socket whose sends and reads give up after their own waits.
class THostileClient {
public:
    THostileClient() = default;
    ~THostileClient() { Close(); }
    THostileClient(const THostileClient&) = delete;
    THostileClient& operator=(const THostileClient&) = delete;
    THostileClient(THostileClient&& iOther) noexcept
        : fSocket(std::exchange(iOther.fSocket, -1)), fTLS(std::exchange(iOther.fTLS, nullptr)),
          fContext(std::move(iOther.fContext)) {}

    // TCP only, with a send buffer of iSendBuffer bytes when above 0, from the loopback
    // address iFrom (another one stands for another peer).
    bool ConnectPlain(int iPort, int iSendBuffer = 0, quint32 iFrom = INADDR_LOOPBACK) {
        Close();
        fSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (iSendBuffer > 0)
            ::setsockopt(fSocket, SOL_SOCKET, SO_SNDBUF, &iSendBuffer, sizeof iSendBuffer);
        const int on = 1;
        ::setsockopt(fSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        if (iFrom != INADDR_LOOPBACK) {
            address.sin_addr.s_addr = htonl(iFrom);
            if (::bind(fSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                return false;
        }
        address.sin_port = htons(quint16(iPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    // With iTLS, the handshake too, within 5 s.
    bool Connect(int iPort, bool iTLS, int iSendBuffer = 0, quint32 iFrom = INADDR_LOOPBACK) {
        if (!ConnectPlain(iPort, iSendBuffer, iFrom))
            return false;
        if (!iTLS)
            return true;
        // OpenSSL writes without MSG_NOSIGNAL: a server that closed must not end the test.
        std::signal(SIGPIPE, SIG_IGN);
        // One context for every client: what the process grows by is then the server's.
        static const std::shared_ptr<SSL_CTX> cContext = [] {
            std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
            SSL_CTX_set_verify(context.get(), SSL_VERIFY_NONE, nullptr);
            return context;
        }();
        fContext = cContext;
        fTLS = SSL_new(fContext.get());
        SSL_set_fd(fTLS, fSocket);
        SetWaits(std::chrono::seconds(5));
        return SSL_connect(fTLS) == 1;
    }
    // What the connection took of iData, giving up when it took nothing for iWait.
    qint64 Send(const char* iData, qint64 iSize, std::chrono::milliseconds iWait = std::chrono::seconds(5)) {
        SetWaits(iWait);
        qint64 sent = 0;
        while (sent < iSize) {
            const int chunk = int(std::min<qint64>(iSize - sent, 64 * 1024));
            const long n = fTLS ? SSL_write(fTLS, iData + sent, chunk)
                                : long(::send(fSocket, iData + sent, std::size_t(chunk), MSG_NOSIGNAL));
            if (n <= 0)
                break;
            sent += n;
        }
        return sent;
    }
    bool Send(const QByteArray& iData, std::chrono::milliseconds iWait = std::chrono::seconds(5)) {
        return Send(iData.constData(), iData.size(), iWait) == iData.size();
    }
    // Whether something (or the close) can be read within iWait. Over TLS what comes may be
    // records of the protocol alone (a session ticket after the handshake): only data or
    // the end count.
    bool Readable(std::chrono::milliseconds iWait) {
        const auto deadline = std::chrono::steady_clock::now() + iWait;
        for (;;) {
            if (fTLS && SSL_pending(fTLS) > 0)
                return true;
            const auto left = std::max<long>(0, long(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         deadline - std::chrono::steady_clock::now())
                                                         .count()));
            pollfd descriptor{fSocket, POLLIN, 0};
            if (::poll(&descriptor, 1, int(left)) <= 0)
                return false;
            if (!fTLS)
                return true;
            SetWaits(std::chrono::milliseconds(20));
            char peeked;
            const int n = SSL_peek(fTLS, &peeked, 1);
            const int error = SSL_get_error(fTLS, n);
            ERR_clear_error();
            if (n > 0 || error == SSL_ERROR_ZERO_RETURN || error == SSL_ERROR_SSL ||
                (error == SSL_ERROR_SYSCALL && errno != EAGAIN && errno != EWOULDBLOCK))
                return true;
            if (left == 0)
                return false;
        }
    }
    // The first line that arrives within iWait; empty when none did.
    QByteArray ReadLine(std::chrono::milliseconds iWait) {
        const auto deadline = std::chrono::steady_clock::now() + iWait;
        while (!fReceived.contains("\r\n")) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !Readable(left) || Receive() <= 0)
                break;
        }
        const qsizetype end = fReceived.indexOf("\r\n");
        return end < 0 ? QByteArray() : fReceived.left(end);
    }
    // Whether the server closes the connection within iWait (what it sends first is dropped).
    bool WaitForClose(std::chrono::milliseconds iWait) {
        const auto deadline = std::chrono::steady_clock::now() + iWait;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !Readable(left))
                return false;
            if (Receive() <= 0)
                return true;
        }
    }
    void Close() {
        if (fTLS)
            SSL_free(fTLS);
        fTLS = nullptr;
        if (fSocket >= 0)
            ::close(fSocket);
        fSocket = -1;
        fReceived.clear();
    }

private:
    void SetWaits(std::chrono::milliseconds iWait) {
        timeval wait{long(iWait.count() / 1000), long(iWait.count() % 1000) * 1000};
        ::setsockopt(fSocket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        ::setsockopt(fSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    long Receive() {
        SetWaits(std::chrono::seconds(2));
        char buffer[16384];
        const long n =
            fTLS ? SSL_read(fTLS, buffer, sizeof buffer) : long(::recv(fSocket, buffer, sizeof buffer, 0));
        if (n > 0)
            fReceived.append(buffer, n);
        ERR_clear_error();
        return n;
    }

    int fSocket = -1;
    SSL* fTLS = nullptr;
    std::shared_ptr<SSL_CTX> fContext;
    QByteArray fReceived;
};

// What a server under the hostile clients is and lets in.
struct THostileTarget {
    int Port = 0;
    bool TLS = false;
    // "Authorization: ...\r\n" of an account; empty when the server asks for none.
    QByteArray Credentials;
    // A whole request of that account that is answered 200.
    QByteArray GoodRequest;
    // The request line of a request that takes a body, and the body's bound.
    QByteArray BodyRequestLine;
    qint64 MaxBody = 0;
    // The good request's answer has no end (a live stream): no connection waits idle after it.
    bool EndlessAnswer = false;
};

// A well-behaved client that asks for the good request on a new connection every 100 ms and
// keeps the longest wait for its answer and whether every answer was a 200.
class TGoodClient {
public:
    explicit TGoodClient(const THostileTarget& iTarget) : fTarget(iTarget) {
        fThread = std::thread([this] {
            while (!fStop) {
                const auto start = std::chrono::steady_clock::now();
                THostileClient client;
                const bool ok = client.Connect(fTarget.Port, fTarget.TLS) &&
                                client.Send(fTarget.GoodRequest) &&
                                client.ReadLine(std::chrono::seconds(10)).startsWith("HTTP/1.1 200");
                const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
                fLongest = std::max<long>(fLongest, long(took.count()));
                if (!ok)
                    ++fFailed;
                ++fAnswered;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    ~TGoodClient() { Stop(); }
    TGoodClient(const TGoodClient&) = delete;
    TGoodClient& operator=(const TGoodClient&) = delete;
    void Stop() {
        fStop = true;
        if (fThread.joinable())
            fThread.join();
    }
    long Longest() const { return fLongest; }
    int Failed() const { return fFailed; }
    int Answered() const { return fAnswered; }

private:
    const THostileTarget fTarget;
    std::atomic<bool> fStop{false};
    std::atomic<long> fLongest{0};
    std::atomic<int> fFailed{0};
    std::atomic<int> fAnswered{0};
    std::thread fThread;
};

// A body over iTarget's bound, sent until the server answers or stops taking it: the status
// line of the answer (empty when none came) and what the connection took of the body.
struct TBodyPush {
    QByteArray Status;
    qint64 Pushed = 0;
};
inline TBodyPush PushBody(const THostileTarget& iTarget, bool iCredentials, bool iChunked, qint64 iSize) {
    TBodyPush result;
    THostileClient client;
    // A small send buffer: what the connection took is then what the server's side holds.
    if (!client.Connect(iTarget.Port, iTarget.TLS, 64 * 1024))
        return result;
    QByteArray head = iTarget.BodyRequestLine + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                      (iCredentials ? iTarget.Credentials : QByteArray()) +
                      "Content-Type: application/json\r\n";
    head += iChunked ? QByteArray("Transfer-Encoding: chunked\r\n\r\n")
                     : "Content-Length: " + QByteArray::number(iSize) + "\r\n\r\n";
    if (!client.Send(head))
        return result;
    const QByteArray data(64 * 1024, 'x');
    const QByteArray chunk = QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
    while (result.Pushed < iSize && !client.Readable(std::chrono::milliseconds(0))) {
        const QByteArray& piece = iChunked ? chunk : data;
        const qint64 sent = client.Send(piece.constData(), piece.size(), std::chrono::milliseconds(500));
        result.Pushed += iChunked ? std::max<qint64>(0, sent - (piece.size() - data.size())) : sent;
        if (sent < piece.size())
            break;
    }
    result.Status = client.ReadLine(std::chrono::seconds(10));
    return result;
}

// The hostile clients, one kind after another, each while a good client asks on: its every
// request is answered 200 within a second, and the process grows by less than 50 MB.
inline void RunHostileClients(const THostileTarget& iTarget) {
    const double before = ResidentMB();
    double highest = before;
    const auto during = [&](const char* iName, const std::function<void()>& iAttack) {
        SCOPED_TRACE(std::string(iName) + (iTarget.TLS ? " over TLS" : " over plain TCP"));
        TGoodClient good(iTarget);
        iAttack();
        // The good client has asked at least twice while the attack's connections stand.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (good.Answered() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        highest = std::max(highest, ResidentMB());
        good.Stop();
        EXPECT_GE(good.Answered(), 2);
        EXPECT_EQ(good.Failed(), 0);
        EXPECT_LT(good.Longest(), 1000) << "ms for the good client's answer";
    };

    std::vector<THostileClient> held;
    during("500 connections at once that send nothing", [&] {
        held.resize(500);
        for (THostileClient& client : held)
            EXPECT_TRUE(client.ConnectPlain(iTarget.Port));
    });
    // They are idle connections: the server ends them itself.
    EXPECT_TRUE(held.front().WaitForClose(std::chrono::seconds(20)));
    EXPECT_TRUE(held.back().WaitForClose(std::chrono::seconds(20)));
    held.clear();

    during("200 clients sending a byte a second", [&] {
        held.resize(200);
        for (THostileClient& client : held)
            EXPECT_TRUE(client.Connect(iTarget.Port, iTarget.TLS));
        const QByteArray request = iTarget.GoodRequest;
        for (int second = 0; second < 3; ++second) {
            for (THostileClient& client : held)
                client.Send(request.mid(second, 1), std::chrono::milliseconds(100));
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    // A request that trickles is cut off when its headers' time is up.
    EXPECT_TRUE(held.front().WaitForClose(std::chrono::seconds(20)));
    held.clear();

    if (!iTarget.EndlessAnswer) {
        during("idle connections after an answered request", [&] {
            held.resize(100);
            for (THostileClient& client : held) {
                EXPECT_TRUE(client.Connect(iTarget.Port, iTarget.TLS));
                client.Send(iTarget.GoodRequest);
                EXPECT_TRUE(client.ReadLine(std::chrono::seconds(10)).startsWith("HTTP/1.1 200"));
            }
        });
        EXPECT_TRUE(held.front().WaitForClose(std::chrono::seconds(20)));
        held.clear();
    }

    // Fields beyond the count within the byte bound, and fields beyond the byte bound.
    during("a header flood by count", [&] {
        THostileClient client;
        ASSERT_TRUE(client.Connect(iTarget.Port, iTarget.TLS));
        QByteArray request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + iTarget.Credentials;
        for (int i = 0; i < 500; ++i)
            request += "X:" + QByteArray::number(i % 10) + "\r\n";
        client.Send(request + "\r\n");
        EXPECT_TRUE(client.ReadLine(std::chrono::seconds(10)).startsWith("HTTP/1.1 431"));
        EXPECT_TRUE(client.WaitForClose(std::chrono::seconds(10)));
    });
    during("a header flood by size", [&] {
        THostileClient client;
        ASSERT_TRUE(client.Connect(iTarget.Port, iTarget.TLS, 64 * 1024));
        client.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + iTarget.Credentials);
        const QByteArray line = "X-Long: " + QByteArray(4096, 'a') + "\r\n";
        qint64 pushed = 0;
        for (int i = 0; i < 20000 && !client.Readable(std::chrono::milliseconds(0)); ++i) {
            const qint64 sent = client.Send(line.constData(), line.size(), std::chrono::milliseconds(500));
            pushed += sent;
            if (sent < line.size())
                break;
        }
        EXPECT_TRUE(client.ReadLine(std::chrono::seconds(10)).startsWith("HTTP/1.1 431"));
        // What the connection took of the 80 MB is what the kernel's buffers hold.
        EXPECT_LT(pushed, qint64(16) << 20) << pushed << " bytes taken";
        EXPECT_TRUE(client.WaitForClose(std::chrono::seconds(10)));
    });

    const qint64 attempt = iTarget.MaxBody + (qint64(64) << 20);
    const bool open = iTarget.Credentials.isEmpty();
    for (const bool credentials : {false, true})
        for (const bool chunked : {false, true}) {
            // A server that asks for no credentials has the rows without them alone.
            if (open && credentials)
                continue;
            const bool admitted = credentials || open;
            const std::string name = std::string("a body over the bound, ") +
                                     (chunked ? "chunked" : "with a length") +
                                     (credentials ? ", with credentials" : ", without credentials");
            during(name.c_str(), [&] {
                const TBodyPush push = PushBody(iTarget, credentials, chunked, attempt);
                EXPECT_TRUE(push.Status.startsWith(admitted ? "HTTP/1.1 413" : "HTTP/1.1 401"))
                    << push.Status.toStdString() << " after " << push.Pushed << " bytes";
                // Refused on its headers or at the bound: what the connection took beyond
                // that is what the kernel's buffers hold, a fraction of the 64 MB more.
                EXPECT_LT(push.Pushed, (admitted && chunked ? iTarget.MaxBody : 0) + (qint64(16) << 20))
                    << push.Pushed << " bytes taken";
            });
        }

    if (iTarget.TLS) {
        during("malformed TLS and plain HTTP on the TLS port", [&] {
            static const char cBroken[] = "\x16\x03\x01\x00\xff garbage that is no handshake";
            THostileClient broken, plain;
            ASSERT_TRUE(broken.ConnectPlain(iTarget.Port));
            broken.Send(QByteArray(cBroken, sizeof cBroken - 1));
            ASSERT_TRUE(plain.ConnectPlain(iTarget.Port));
            plain.Send(iTarget.GoodRequest);
            // Neither gets an HTTP answer; both are closed.
            EXPECT_FALSE(plain.ReadLine(std::chrono::seconds(10)).startsWith("HTTP/"));
            EXPECT_TRUE(broken.WaitForClose(std::chrono::seconds(10)));
            EXPECT_TRUE(plain.WaitForClose(std::chrono::seconds(10)));
        });
    } else {
        during("a TLS handshake on the plain port", [&] {
            static const char cHello[] = "\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03";
            THostileClient client;
            ASSERT_TRUE(client.ConnectPlain(iTarget.Port));
            client.Send(QByteArray(cHello, sizeof cHello - 1));
            EXPECT_TRUE(client.WaitForClose(std::chrono::seconds(10)));
        });
    }
    std::cout << "resident " << before << " MB, at most " << highest << " MB under the hostile clients\n";
    // Under a sanitizer the process's resident memory says nothing of what the code keeps
    // (freed memory stays in the address sanitizer's quarantine, the thread sanitizer's
    // shadow grows with every page touched): the bound holds in the normal build.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(highest - before, 50.0);
#endif
}
