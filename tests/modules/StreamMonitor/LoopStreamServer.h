/*
 * Serves an endless MP3 stream over plain sockets to as many clients as connect, with an outage
 * that a test can switch on and off. One thread accepts connections and starts a feeder thread for
 * each, which answers the request and then sends the file in timed chunks. The down and closing
 * flags and the client list are shared under one mutex, and a condition variable wakes the feeders
 * when the server goes down. The MP3 must not be empty, because the read position is taken modulo
 * its size.
 */
#pragma once

#include "Classes/LoopbackSocket.h"

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// A loopback relay stream: every connection gets the MP3 over and over, a little faster than it
// plays, until the server is killed. Killing drops every connection and answers new ones with
// an error until the server is revived.
class TLoopStreamServer {
public:
    explicit TLoopStreamServer(QByteArray iMp3) : fMp3(std::move(iMp3)) {
        fSocket = ListenOnLoopback(fPort, 8);
        // Started last, since the thread reads fSocket at once.
        fAcceptor = std::thread([this] { Accept(); });
    }
    ~TLoopStreamServer() {
        {
            // Closing is set before Kill, so that a later Revive leaves the server down and a
            // connection still accepted is closed without a feeder. The lock has a scope of its
            // own because Kill takes the same mutex, which is not recursive.
            std::lock_guard lock(fLock);
            fClosing = true;
        }
        Kill();
        // Wakes the acceptor out of a blocked accept, which then fails and ends its loop.
        shutdown(fSocket, SHUT_RDWR);
        close(fSocket);
        fAcceptor.join();
        // The acceptor has been joined by now, so nothing can add to fFeeders while it is walked
        // without the lock.
        for (std::thread& feeder : fFeeders)
            feeder.join();
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/relay").arg(fPort); }

    // Shutting the sockets down, rather than only setting the flag, also ends a feeder that is
    // blocked in a send. It holds when Revive follows so quickly that a feeder never sees fDown:
    // its next send fails anyway. The descriptors stay open here, as each feeder closes its own.
    void Kill() {
        std::lock_guard lock(fLock);
        fDown = true;
        for (const int client : fClients)
            shutdown(client, SHUT_RDWR);
        fWake.notify_all();
    }
    void Revive() {
        std::lock_guard lock(fLock);
        fDown = fClosing;
    }

private:
    // 128 kbit/s, sent at one and a half times that.
    static constexpr std::size_t cChunk = 4000;
    // 128 kbit/s is 16000 bytes a second, so a chunk of 4000 bytes plays for 250 ms; one every 167
    // ms gives about 1.5 times that rate. The opening burst of four chunks is 16000 bytes, one
    // second of sound.
    static constexpr auto cChunkTime = std::chrono::milliseconds(167);

    void Accept() {
        while (true) {
            const int client = accept(fSocket, nullptr, nullptr);
            if (client < 0)
                return;
            std::lock_guard lock(fLock);
            if (fClosing) {
                close(client);
                return;
            }
            fClients.push_back(client);
            // The client is listed before its feeder starts and under the same lock, so Kill
            // reaches it from the beginning.
            fFeeders.emplace_back([this, client] { Feed(client); });
        }
    }
    bool Send(int iClient, const char* iData, std::size_t iSize) {
        for (std::size_t sent = 0; sent < iSize;) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
            // dropped connection into an error instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = send(iClient, iData + sent, iSize - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += std::size_t(n);
        }
        return true;
    }
    void Feed(int iClient) {
        // Whatever it asks, the answer is the relay.
        ReadRequestHead(iClient);
        bool down = false;
        {
            std::lock_guard lock(fLock);
            down = fDown;
        }
        if (down) {
            const QByteArray refusal = "HTTP/1.0 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n";
            Send(iClient, refusal.constData(), std::size_t(refusal.size()));
        } else {
            const QByteArray header =
                "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: relay\r\n\r\n";
            bool open = Send(iClient, header.constData(), std::size_t(header.size()));
            // A second ahead at once, so that playback never waits for the pace.
            std::size_t at = 0;
            for (int burst = 0; open && burst < 4; ++burst)
                open = SendChunk(iClient, at);
            while (open) {
                std::unique_lock lock(fLock);
                // True means the server went down during the pause; false means the pause ran out
                // and the next chunk is due.
                if (fWake.wait_for(lock, cChunkTime, [this] { return fDown; }))
                    break;
                // The send may block on a slow client, and Kill needs this lock to shut that
                // client's socket down.
                lock.unlock();
                open = SendChunk(iClient, at);
            }
        }
        std::lock_guard lock(fLock);
        // Removed and closed under one lock, so Kill cannot shut down a number that the system has
        // already given to another socket.
        fClients.erase(std::remove(fClients.begin(), fClients.end(), iClient), fClients.end());
        close(iClient);
    }
    // Sends up to the end of the file at most and then wraps: with 10000 bytes the chunks are
    // 4000, 4000 and 2000, after which ioAt is 0 again.
    bool SendChunk(int iClient, std::size_t& ioAt) {
        const std::size_t size = std::min(cChunk, std::size_t(fMp3.size()) - ioAt);
        const bool sent = Send(iClient, fMp3.constData() + ioAt, size);
        ioAt = (ioAt + size) % std::size_t(fMp3.size());
        return sent;
    }

    const QByteArray fMp3;
    int fSocket = -1;
    int fPort = 0;
    std::mutex fLock;
    std::condition_variable fWake;
    bool fDown = false;
    bool fClosing = false;
    std::vector<int> fClients;
    // Feeders that have finished stay here until the destructor joins them.
    std::vector<std::thread> fFeeders;
    std::thread fAcceptor;
};
