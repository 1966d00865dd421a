#include "modules/BassStreaming/StreamServer.h"

#include "Classes/HTTPServer/HTTPServer.h"
#include "Classes/Object/Exceptions.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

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

// What every listener is sent: the newest bytes of the stream, and for Ogg its header pages.
struct TStreamServer::TImpl {
    QByteArray MimeType;
    bool Ogg = false;
    std::size_t BufferBytes = 0;
    std::size_t BurstBytes = 0;
    std::unique_ptr<THTTPServer> Server;
    int Port = 0;

    std::mutex Lock;
    QByteArray Buffer;       // the newest BufferBytes of the stream
    std::uint64_t Total = 0; // bytes of the stream so far; Buffer ends there
    bool Stopping = false;
    // The listeners that have had all there is, woken by the next write.
    std::vector<std::function<void()>> Waiting;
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

    // Tells the listeners that wait that there is more, or that the stream ended; under Lock.
    void WakeListeners() {
        std::vector<std::function<void()>> waiting;
        waiting.swap(Waiting);
        for (const auto& wake : waiting)
            wake();
    }
};

namespace {

// One listener's place in the stream. A listener that falls behind by more than what is
// kept of the stream (what its connection has not taken yet aside) is dropped, as it would
// only hear a broken stream.
class TStreamListener final : public IHTTPBodySource {
public:
    TStreamListener(std::shared_ptr<TStreamServer::TImpl> iServer, std::uint64_t iPosition)
        : fServer(std::move(iServer)), fPosition(iPosition) {}

    TNext Next(std::string& oData, std::size_t iMax, std::function<void()> iWake) override {
        TStreamServer::TImpl& server = *fServer;
        std::lock_guard lock(server.Lock);
        if (server.Stopping)
            return TNext::bnEnd;
        if (!fHeadersTaken) {
            fHeadersTaken = true;
            if (server.Ogg)
                fHeaders = server.Headers;
        }
        if (fHeadersSent < fHeaders.size()) {
            const qsizetype count = std::min(qsizetype(iMax), fHeaders.size() - fHeadersSent);
            oData.assign(fHeaders.constData() + fHeadersSent, std::size_t(count));
            fHeadersSent += count;
            return TNext::bnData;
        }
        const std::uint64_t oldest = server.Total - std::uint64_t(server.Buffer.size());
        if (fPosition < oldest)
            return TNext::bnEnd;
        if (fPosition == server.Total) {
            server.Waiting.push_back(std::move(iWake));
            return TNext::bnWait;
        }
        const auto count = std::size_t(std::min<std::uint64_t>(iMax, server.Total - fPosition));
        oData.assign(server.Buffer.constData() + (fPosition - oldest), count);
        fPosition += count;
        return TNext::bnData;
    }

private:
    const std::shared_ptr<TStreamServer::TImpl> fServer;
    std::uint64_t fPosition;
    // Ogg: the header pages as they were when it came, and how much of them it has had.
    bool fHeadersTaken = false;
    QByteArray fHeaders;
    qsizetype fHeadersSent = 0;
};

} // namespace

TStreamServer::TStreamServer(std::shared_ptr<TImpl> iImpl) : fImpl(std::move(iImpl)) {}

std::shared_ptr<TStreamServer> TStreamServer::Start(const QString& iHost, int iPort,
                                                    const QByteArray& iMimeType, std::size_t iBufferBytes,
                                                    std::size_t iBurstBytes) {
    auto impl = std::make_shared<TImpl>();
    impl->MimeType = iMimeType;
    impl->Ogg = iMimeType.contains("ogg");
    impl->BufferBytes = std::max<std::size_t>(iBufferBytes, 1);
    impl->BurstBytes = std::min(iBurstBytes, impl->BufferBytes);
    // A listener sends its request and then only takes: it has no body, and one that takes
    // nothing of the stream for 10 s is dropped. Listeners wait on the server's one
    // connection thread; the handlers only place them in the stream.
    THTTPServerLimits limits;
    limits.MaxBodyBytes = 0;
    limits.KeepAlive = false;
    limits.TransferTimeout = std::chrono::seconds(10);
    limits.HandlerThreads = 2;
    THTTPServerHandlers handlers;
    const std::weak_ptr<TImpl> weak = impl;
    handlers.Request = [weak](THTTPServerRequest& iRequest, THTTPServerResponse& oResponse) {
        const auto server = weak.lock();
        if (!server || (iRequest.Method != "GET" && iRequest.Method != "HEAD")) {
            oResponse.Status = 405;
            oResponse.SetHeader("Allow", "GET, HEAD");
            oResponse.SetContent("Method not allowed", "text/plain; charset=UTF-8");
            return;
        }
        oResponse.SetHeader("Content-Type", server->MimeType.toStdString());
        oResponse.SetHeader("Cache-Control", "no-cache");
        oResponse.SetHeader("icy-pub", "0");
        std::lock_guard lock(server->Lock);
        oResponse.Source = std::make_shared<TStreamListener>(server, server->StartPosition());
    };
    impl->Server =
        std::make_unique<THTTPServer>(limits, std::move(handlers), QStringLiteral("Stream server"));
    impl->Port = impl->Server->Listen(iHost, iPort);
    return std::shared_ptr<TStreamServer>(new TStreamServer(std::move(impl)));
}

TStreamServer::~TStreamServer() {
    Stop();
}

bool TStreamServer::Write(const char* iData, std::size_t iCount) {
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
    // Under the lock: once Stop has it, no wake reaches the server it ends.
    fImpl->WakeListeners();
    return true;
}

void TStreamServer::Stop() {
    {
        std::lock_guard lock(fImpl->Lock);
        fImpl->Stopping = true;
        fImpl->Waiting.clear();
    }
    // Its end closes every listener's connection.
    fImpl->Server.reset();
}

int TStreamServer::GetPort() const {
    return fImpl->Port;
}

std::size_t TStreamServer::GetConnectionCount() const {
    return fImpl->Server ? fImpl->Server->GetConnectionCount() : 0;
}
