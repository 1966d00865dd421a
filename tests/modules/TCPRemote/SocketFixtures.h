#pragma once

#include "Classes/FreeTestPort.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

// One end of a TCP connection on 127.0.0.1, as a peer of the remotes sees it.
class TTestConnection {
public:
    TTestConnection() = default;
    explicit TTestConnection(int iSocket) : fSocket(iSocket) {}
    ~TTestConnection() { Close(); }
    TTestConnection(TTestConnection&& iOther) noexcept : fSocket(std::exchange(iOther.fSocket, -1)) {}
    TTestConnection& operator=(TTestConnection&& iOther) noexcept {
        Close();
        fSocket = std::exchange(iOther.fSocket, -1);
        return *this;
    }

    // Connects to the port of 127.0.0.1 from iFrom (another loopback address stands for
    // another peer); false when refused.
    bool Connect(int iPort, quint32 iFrom = INADDR_LOOPBACK) {
        Close();
        fSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (iFrom != INADDR_LOOPBACK) {
            sockaddr_in local = Loopback(0);
            local.sin_addr.s_addr = htonl(iFrom);
            if (::bind(fSocket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
                return false;
        }
        const sockaddr_in address = Loopback(iPort);
        return ::connect(fSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    bool IsValid() const { return fSocket >= 0; }
    // Whether a read saw the other end close the connection.
    bool IsClosed() const { return fClosed; }
    // False once the other end has closed (no signal for a write to a closed connection).
    bool Send(const QByteArray& iData) {
        qsizetype sent = 0;
        while (sent < iData.size()) {
            const ssize_t n =
                ::send(fSocket, iData.constData() + sent, std::size_t(iData.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }
    // Sends of iData from iFrom on what the socket takes without waiting; -1 once the
    // other end has closed.
    qsizetype SendWhatFits(const QByteArray& iData, qsizetype iFrom) {
        const ssize_t n = ::send(fSocket, iData.constData() + iFrom, std::size_t(iData.size() - iFrom),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
        return n;
    }
    // Whether the socket takes more within iWait.
    bool WaitForRoom(std::chrono::milliseconds iWait) {
        pollfd descriptor{fSocket, POLLOUT, 0};
        return ::poll(&descriptor, 1, int(iWait.count())) > 0;
    }
    // What arrives until it ends with iEnd, the connection closes or nothing comes for iQuiet.
    QByteArray ReadUntil(const QByteArray& iEnd,
                         std::chrono::milliseconds iQuiet = std::chrono::seconds(10)) {
        while (!fReceived.contains(iEnd) && Receive(iQuiet)) {
        }
        const qsizetype at = fReceived.indexOf(iEnd);
        if (at < 0)
            return std::exchange(fReceived, QByteArray());
        const QByteArray result = fReceived.left(at + iEnd.size());
        fReceived.remove(0, at + iEnd.size());
        return result;
    }
    QByteArray ReadLine(std::chrono::milliseconds iQuiet = std::chrono::seconds(10)) {
        return ReadUntil("\r\n", iQuiet);
    }
    // True once the other end has closed, within 10 s; what arrived before is kept.
    bool WaitForClose() {
        while (Receive(std::chrono::seconds(10))) {
        }
        return fClosed;
    }
    // Whatever arrives within iWait (for checking that nothing does).
    QByteArray ReadFor(std::chrono::milliseconds iWait) {
        Receive(iWait);
        return std::exchange(fReceived, QByteArray());
    }
    void Close() {
        if (fSocket >= 0)
            ::close(fSocket);
        fSocket = -1;
    }

    static sockaddr_in Loopback(int iPort) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(iPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

private:
    // False when nothing came in time or the connection closed.
    bool Receive(std::chrono::milliseconds iWait) {
        pollfd descriptor{fSocket, POLLIN, 0};
        if (fSocket < 0 || ::poll(&descriptor, 1, int(iWait.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::recv(fSocket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            fClosed = true;
            return false;
        }
        fReceived.append(buffer, n);
        return true;
    }

    int fSocket = -1;
    bool fClosed = false;
    QByteArray fReceived;
};

// A listener on a free port of 127.0.0.1, standing in for the peer a client remote
// connects to.
class TTestListener {
public:
    // On iPort, or on a free one.
    explicit TTestListener(int iPort = 0) {
        fSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(fSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address = TTestConnection::Loopback(iPort);
        fBound = ::bind(fSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::listen(fSocket, 16);
        socklen_t length = sizeof address;
        ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
    }
    ~TTestListener() { ::close(fSocket); }
    TTestListener(const TTestListener&) = delete;
    TTestListener& operator=(const TTestListener&) = delete;

    int Port() const { return fPort; }
    bool IsBound() const { return fBound; }
    // The next connection within 20 s; an invalid one when none came.
    TTestConnection Accept() { return AcceptWithin(std::chrono::seconds(20)); }
    TTestConnection AcceptWithin(std::chrono::milliseconds iWait) {
        pollfd descriptor{fSocket, POLLIN, 0};
        if (::poll(&descriptor, 1, int(iWait.count())) <= 0)
            return TTestConnection();
        return TTestConnection(::accept(fSocket, nullptr, nullptr));
    }

private:
    int fSocket = -1;
    int fPort = 0;
    bool fBound = false;
};

// A port of 127.0.0.1 that nothing listens on right now.
inline int FreeLoopbackPort() {
    return FreeTestPort();
}

// The peer of a burst's client iIndex among eight: 127.0.0.1 and 127.0.0.3 to 127.0.0.9, so
// that a burst of wrong logins makes several slow checks run at once; 127.0.0.2 stays
// another peer.
inline quint32 BurstPeer(int iIndex) {
    return iIndex % 8 == 0 ? quint32(INADDR_LOOPBACK) : quint32(INADDR_LOOPBACK + 1 + iIndex % 8);
}

// iCount clients at once, each sending the request iRequest gives for its number on a
// connection of its own from the loopback address iFrom gives for it (127.0.0.1 without
// iFrom) and reading the first line of the answer.
class TRequestBurst {
public:
    // What client iIndex does on a connection of its own: it sends its request, calls iSent
    // (also when the request could not be sent), and gives the first line of the answer.
    using TExchange = std::function<QByteArray(int iIndex, const std::function<void()>& iSent)>;

    TRequestBurst(int iPort, int iCount, const std::function<QByteArray(int)>& iRequest,
                  const std::function<quint32(int)>& iFrom = {})
        : TRequestBurst(iCount, [iPort, iRequest, iFrom](int iIndex, const std::function<void()>& iSent) {
              TTestConnection connection;
              const bool sent = connection.Connect(iPort, iFrom ? iFrom(iIndex) : INADDR_LOOPBACK) &&
                                connection.Send(iRequest(iIndex));
              iSent();
              return sent ? connection.ReadLine() : QByteArray();
          }) {}
    TRequestBurst(int iCount, const TExchange& iExchange) : fStatusLines(std::size_t(iCount)) {
        for (int i = 0; i < iCount; ++i)
            fClients.emplace_back(
                [this, i, iExchange] { fStatusLines[std::size_t(i)] = iExchange(i, [this] { ++fSent; }); });
    }
    ~TRequestBurst() { Join(); }
    TRequestBurst(const TRequestBurst&) = delete;
    TRequestBurst& operator=(const TRequestBurst&) = delete;

    int Sent() const { return fSent; }
    // The first line of each answer (empty when none came), once every client is through.
    const std::vector<QByteArray>& Join() {
        for (std::thread& client : fClients)
            if (client.joinable())
                client.join();
        return fStatusLines;
    }

private:
    std::atomic<int> fSent{0};
    std::vector<QByteArray> fStatusLines;
    std::vector<std::thread> fClients;
};
