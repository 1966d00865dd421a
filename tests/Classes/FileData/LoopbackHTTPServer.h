#pragma once

#include "Classes/LoopbackSocket.h"

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 and an ephemeral port, for tests of the HTTP client:
// each connection runs on a thread of its own and hands the request to the test's
// handler, which writes the raw response (status line, headers, body as it likes).
class TLoopbackHTTPServer {
public:
    struct TRequest {
        QByteArray Method;
        QByteArray Path; // the request target as received
        QByteArray Head; // the request line and headers as received
        QByteArray Body; // as many bytes as its Content-Length says
    };
    // What the server received of one request, as plain copies.
    struct TRecord {
        std::string Method;
        std::string Target;
        std::string Head;
        std::string Body;
        std::chrono::steady_clock::time_point Arrival;
        QByteArray TargetBytes() const { return QByteArray::fromStdString(Target); }
        QByteArray BodyBytes() const { return QByteArray::fromStdString(Body); }
        // The value of a header, empty when absent.
        QByteArray Header(const char* iName) const {
            for (const QByteArray& line : QByteArray::fromStdString(Head).split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().compare(iName, Qt::CaseInsensitive) == 0)
                    return line.mid(colon + 1).trimmed();
            }
            return QByteArray();
        }
    };
    class TConnection {
    public:
        TConnection(int iSocket, const std::atomic<bool>& iStopping) : fSocket(iSocket), fStopping(iStopping) {}
        // False once the client has gone or the server stops.
        bool Send(const QByteArray& iData) {
            qsizetype sent = 0;
            while (sent < iData.size()) {
                if (fStopping.load())
                    return false;
                const ssize_t n = ::send(fSocket, iData.constData() + sent, std::size_t(iData.size() - sent),
                                         MSG_NOSIGNAL);
                if (n <= 0)
                    return false;
                sent += n;
            }
            return true;
        }
        // False when the server stops during the pause.
        bool Pause(int iMilliseconds) {
            for (int i = 0; i < iMilliseconds / 10; ++i) {
                if (fStopping.load())
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return !fStopping.load();
        }

    private:
        int fSocket;
        const std::atomic<bool>& fStopping;
    };
    using THandler = std::function<void(const TRequest&, TConnection&)>;

    explicit TLoopbackHTTPServer(THandler iHandler) : fHandler(std::move(iHandler)) {
        fListen = ListenOnLoopback(fPort, 16);
        fAcceptThread = std::thread([this] { AcceptLoop(); });
    }
    ~TLoopbackHTTPServer() {
        fStopping.store(true);
        ::shutdown(fListen, SHUT_RDWR);
        ::close(fListen);
        fAcceptThread.join();
        std::list<std::thread> threads;
        {
            std::lock_guard lock(fLock);
            threads.swap(fThreads);
        }
        for (auto& thread : threads)
            thread.join();
    }

    int Port() const { return fPort; }
    QString URL(const char* iPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(fPort).arg(QString::fromLatin1(iPath));
    }
    int RequestCount() {
        std::lock_guard lock(fLock);
        return fRequestCount;
    }
    // The request line and headers of the last request. Kept as a plain copy: the
    // server's threads must not share Qt's implicitly shared data with the test's.
    QByteArray LastRequestHead() {
        std::lock_guard lock(fLock);
        return QByteArray::fromStdString(fLastHead);
    }
    std::vector<TRecord> Requests() {
        std::lock_guard lock(fLock);
        return fRecords;
    }
    // True once iCount requests have arrived, within iTimeout.
    bool WaitForRequests(std::size_t iCount, std::chrono::milliseconds iTimeout = std::chrono::seconds(20)) {
        std::unique_lock lock(fLock);
        return fArrived.wait_for(lock, iTimeout, [&] { return fRecords.size() >= iCount; });
    }

private:
    void AcceptLoop() {
        while (!fStopping.load()) {
            const int socket = ::accept(fListen, nullptr, nullptr);
            if (socket < 0)
                return;
            std::lock_guard lock(fLock);
            fThreads.emplace_back([this, socket] { Serve(socket); });
        }
    }
    void Serve(int iSocket) {
        QByteArray head;
        char buffer[4096];
        while (!head.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(iSocket, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                ::close(iSocket);
                return;
            }
            head.append(buffer, n);
        }
        TRequest request;
        const qsizetype headEnd = head.indexOf("\r\n\r\n");
        request.Head = head.left(headEnd);
        const QList<QByteArray> words = request.Head.left(request.Head.indexOf("\r\n")).split(' ');
        request.Method = words.value(0);
        request.Path = words.value(1);
        TRecord record;
        record.Head = request.Head.toStdString();
        const qsizetype length = record.Header("Content-Length").toLongLong();
        request.Body = head.mid(headEnd + 4);
        while (request.Body.size() < length) {
            const ssize_t n = ::recv(iSocket, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            request.Body.append(buffer, n);
        }
        record.Method = request.Method.toStdString();
        record.Target = request.Path.toStdString();
        record.Body = request.Body.toStdString();
        record.Arrival = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(fLock);
            ++fRequestCount;
            fLastHead = request.Head.toStdString();
            fRecords.push_back(std::move(record));
        }
        fArrived.notify_all();
        TConnection connection(iSocket, fStopping);
        fHandler(request, connection);
        ::shutdown(iSocket, SHUT_WR);
        ::close(iSocket);
    }

    THandler fHandler;
    int fListen = -1;
    int fPort = 0;
    std::atomic<bool> fStopping{false};
    std::thread fAcceptThread;
    std::mutex fLock;
    std::list<std::thread> fThreads;
    std::condition_variable fArrived;
    int fRequestCount = 0;
    std::string fLastHead;
    std::vector<TRecord> fRecords;
};
