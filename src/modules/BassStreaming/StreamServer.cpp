#include "modules/BassStreaming/StreamServer.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/ServerSocket.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr qsizetype cOggPageHeader = 27;

// The length of the Ogg page at the start of iData, 0 while it is incomplete.
qsizetype OggPageLength(const QByteArray& iData, qsizetype iAt) {
    if (iData.size() - iAt < cOggPageHeader || iData.mid(iAt, 4) != "OggS")
        return 0;
    const int segments = static_cast<unsigned char>(iData[iAt + 26]);
    if (iData.size() - iAt < cOggPageHeader + segments)
        return 0;
    qsizetype length = cOggPageHeader + segments;
    for (int i = 0; i < segments; ++i)
        length += static_cast<unsigned char>(iData[iAt + cOggPageHeader + i]);
    return iData.size() - iAt < length ? 0 : length;
}

std::int64_t OggGranule(const QByteArray& iData, qsizetype iAt) {
    std::int64_t granule = 0;
    for (int i = 7; i >= 0; --i)
        granule = (granule << 8) | static_cast<unsigned char>(iData[iAt + 6 + i]);
    return granule;
}

} // namespace

struct TStreamServer::TImpl {
    httplib::Server Server;
    std::thread Thread;
    int Port = 0;
    QByteArray MimeType;
    bool Ogg = false;
    std::size_t BufferBytes = 0;
    std::size_t BurstBytes = 0;

    std::mutex Lock;
    std::condition_variable Wake;
    QByteArray Buffer;       // the newest BufferBytes of the stream
    std::uint64_t Total = 0; // bytes of the stream so far; Buffer ends there
    bool Stopping = false;
    // Ogg: the header pages, gathered until the first page of audio; Scan collects pages.
    QByteArray Headers;
    QByteArray Scan;
    bool HeadersComplete = false;

    void CollectOggHeaders(const char* iData, std::size_t iCount) {
        Scan.append(iData, qsizetype(iCount));
        qsizetype at = 0;
        while (!HeadersComplete) {
            const qsizetype length = OggPageLength(Scan, at);
            if (length == 0)
                break;
            if (OggGranule(Scan, at) != 0)
                HeadersComplete = true;
            else
                Headers.append(Scan.mid(at, length));
            at += length;
        }
        Scan.remove(0, at);
        if (HeadersComplete || Scan.size() > (1 << 20))
            Scan.clear();
    }

    // Where a new listener starts: a burst back from the end, for Ogg at a page.
    std::uint64_t StartPosition() const {
        const std::uint64_t back = std::min<std::uint64_t>(BurstBytes, std::uint64_t(Buffer.size()));
        std::uint64_t start = Total - back;
        if (Ogg) {
            const qsizetype offset = Buffer.size() - qsizetype(back);
            const qsizetype page = Buffer.indexOf("OggS", offset);
            start = page < 0 ? Total : Total - std::uint64_t(Buffer.size() - page);
        }
        return start;
    }

    bool Serve(std::uint64_t& ioPosition, bool& ioHeadersSent, httplib::DataSink& iSink) {
        std::unique_lock lock(Lock);
        if (!ioHeadersSent) {
            ioHeadersSent = true;
            if (Ogg && !Headers.isEmpty()) {
                const QByteArray headers = Headers;
                lock.unlock();
                return iSink.write(headers.constData(), std::size_t(headers.size()));
            }
        }
        Wake.wait_for(lock, std::chrono::milliseconds(500), [&] { return Stopping || Total > ioPosition; });
        if (Stopping)
            return false;
        if (Total <= ioPosition)
            return iSink.is_writable(); // nothing new: stay while the listener is there
        const std::uint64_t oldest = Total - std::uint64_t(Buffer.size());
        if (ioPosition < oldest) // a listener that fell behind the buffer skips ahead
            ioPosition = Ogg ? StartPosition() : oldest;
        const QByteArray data = Buffer.right(qsizetype(Total - ioPosition));
        ioPosition = Total;
        lock.unlock();
        return iSink.write(data.constData(), std::size_t(data.size()));
    }
};

TStreamServer::TStreamServer(std::unique_ptr<TImpl> iImpl) : fImpl(std::move(iImpl)) {}

std::shared_ptr<TStreamServer> TStreamServer::Start(const QString& iHost, int iPort,
                                                    const QByteArray& iMimeType, std::size_t iBufferBytes,
                                                    std::size_t iBurstBytes) {
    auto impl = std::make_unique<TImpl>();
    impl->MimeType = iMimeType;
    impl->Ogg = iMimeType.contains("ogg");
    impl->BufferBytes = std::max<std::size_t>(iBufferBytes, 1);
    impl->BurstBytes = std::min(iBurstBytes, impl->BufferBytes);
    TImpl* raw = impl.get();
    raw->Server.Get(".*", [raw](const httplib::Request&, httplib::Response& oResponse) {
        oResponse.set_header("Cache-Control", "no-cache");
        oResponse.set_header("icy-pub", "0");
        auto position = std::make_shared<std::uint64_t>();
        auto headersSent = std::make_shared<bool>(false);
        {
            std::lock_guard lock(raw->Lock);
            *position = raw->StartPosition();
        }
        oResponse.set_content_provider(
            raw->MimeType.toStdString(),
            [raw, position, headersSent](std::size_t, httplib::DataSink& iSink) {
                return raw->Serve(*position, *headersSent, iSink);
            });
    });
    // Every listener holds one of the server's threads; a listener that takes nothing for
    // the write time-out is dropped.
    raw->Server.set_write_timeout(10, 0);
    const std::string host = iHost.isEmpty() ? std::string("0.0.0.0") : iHost.toStdString();
    int port = iPort;
    if (!BindServerSocket(raw->Server, host, port))
        throw EMessage(iPort == 0 ? QStringLiteral("Cannot listen on %1").arg(iHost)
                                  : QStringLiteral("Cannot listen on %1:%2").arg(iHost).arg(iPort));
    raw->Port = port;
    raw->Thread = std::thread([raw] { raw->Server.listen_after_bind(); });
    return std::shared_ptr<TStreamServer>(new TStreamServer(std::move(impl)));
}

TStreamServer::~TStreamServer() {
    Stop();
}

bool TStreamServer::Write(const char* iData, std::size_t iCount) {
    {
        std::lock_guard lock(fImpl->Lock);
        if (fImpl->Stopping)
            return false;
        if (fImpl->Ogg && !fImpl->HeadersComplete)
            fImpl->CollectOggHeaders(iData, iCount);
        fImpl->Buffer.append(iData, qsizetype(iCount));
        const auto limit = qsizetype(fImpl->BufferBytes);
        if (fImpl->Buffer.size() > limit)
            fImpl->Buffer.remove(0, fImpl->Buffer.size() - limit);
        fImpl->Total += iCount;
    }
    fImpl->Wake.notify_all();
    return true;
}

void TStreamServer::Stop() {
    {
        std::lock_guard lock(fImpl->Lock);
        if (fImpl->Stopping && !fImpl->Thread.joinable())
            return;
        fImpl->Stopping = true;
    }
    fImpl->Wake.notify_all();
    fImpl->Server.stop();
    if (fImpl->Thread.joinable())
        fImpl->Thread.join();
}

int TStreamServer::GetPort() const {
    return fImpl->Port;
}

