#pragma once

#include "Classes/HTTPServer/HTTPBodySource.h"
#include "Classes/Messaging/SimpleThread.h"

#include <QString>

#include <any>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a server lets a peer take of it. Each bound holds for every connection at once:
// nothing beyond it is read before the request is refused.
struct THTTPServerLimits {
    // Connections served at once; one more is closed as it is accepted.
    std::size_t MaxConnections = 1000;
    // The request line and the header fields together, in bytes and in fields.
    std::size_t MaxHeaderBytes = std::size_t{8} * 1024;
    std::size_t MaxHeaderCount = 100;
    // A body held in memory, and one written to a file, plain or chunked alike.
    std::uint64_t MaxBodyBytes = std::uint64_t{1024} * 1024;
    std::uint64_t MaxFileBodyBytes = 0;
    // A kept-alive connection may wait this long for its next request ...
    std::chrono::milliseconds IdleTimeout = std::chrono::seconds(5);
    // ... the TLS handshake and a request's headers must then come within this ...
    std::chrono::milliseconds RequestTimeout = std::chrono::seconds(5);
    // ... and its body, and the answer must leave, within this.
    std::chrono::milliseconds TransferTimeout = std::chrono::seconds(30);
    // What the system holds of a streamed body (IHTTPBodySource) for a peer that does not
    // take it, beside the piece under way; it would grow to megabytes on its own.
    int StreamSendBufferBytes = 64 * 1024;
    bool KeepAlive = true;
    // The threads that serve the connections, each a share of them taken in turn as they
    // are accepted; a request's reading and writing wait on none of them.
    int ConnectionThreads = 1;
    // The threads that run the handlers (the connections themselves take none while they
    // wait), and their priority.
    int HandlerThreads = 8;
    TThreadPriority HandlerPriority = TThreadPriority::tpNormal;
};

// A request as the handlers see it.
struct THTTPServerRequest {
    std::string Method;
    std::string Target;
    // The target's path, percent-decoded.
    std::string Path;
    std::string Version;
    std::string RemoteAddress;
    std::vector<std::pair<std::string, std::string>> Headers;
    // The query's fields, and those of a form body ("application/x-www-form-urlencoded").
    std::multimap<std::string, std::string> Params;
    // The body, when it was read into memory ...
    std::string Body;
    // ... or the file it was written to (removed once the request is answered).
    QString BodyFile;
    std::uint64_t BodySize = 0;
    // What the header handler found out, for the request handler.
    std::any State;
    // What the handlers keep of the connection from one of its requests to the next: the
    // same for each of them, which are served one at a time.
    std::shared_ptr<std::any> Connection;

    // The first field of that name, in any letter case; empty when there is none.
    bool HasHeader(std::string_view iName) const;
    std::string Header(std::string_view iName) const;
    // Whether the headers announce a body (a length above 0, or chunks).
    bool AnnouncesBody() const;
};

struct THTTPServerResponse {
    int Status = 200;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    // A file sent from the disk as it is read, in place of Body.
    QString File;
    // A body sent as its source hands it out, in place of Body, without a length: the
    // connection closes at its end.
    IHTTPBodySourcePtr Source;

    void SetHeader(const std::string& iName, const std::string& iValue);
    void SetContent(std::string iBody, const std::string& iContentType);
    void SetFile(const QString& iFile, const std::string& iContentType);
};

enum class THTTPBodyTarget { btRefuse, btMemory, btFile };

struct THTTPServerHandlers {
    // Whether both handlers are known to be done with this request at once (no slow work, no
    // lock held for long, no wait on another request): they then run on the connection's own
    // thread, which spares the hand-off to a handler thread and back. It runs there itself,
    // once the headers are in, and may leave what it found out in ioRequest.State. Without it
    // every request is handed off.
    std::function<bool(THTTPServerRequest& ioRequest)> AtOnce;
    // Runs once the headers are in, before any of the body is read: it may answer at once
    // (btRefuse, with oResponse filled; a body is then never read and the connection is
    // closed), or names where the body goes; btFile writes it to ioRequest.BodyFile, which it
    // sets. Without it every body goes to memory.
    std::function<THTTPBodyTarget(THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse)> Headers;
    // Answers a request whose headers were let in and whose body was read.
    std::function<void(THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse)> Request;
    // Told of every answer sent for a request that got as far as its headers.
    std::function<void(const THTTPServerRequest& iRequest, const THTTPServerResponse& iResponse)> Log;
};

struct THTTPServerTLS {
    QString CertificateFile;
    QString KeyFile;
    // A further certificate sent with the chain; empty for none.
    QString ExtraCertificateFile;
};

// An HTTP/1.1 server on one listening socket, plain or TLS (1.2 at least). Its connections
// are served by threads of its own as they become readable or writable, so a connection
// that waits costs no thread; the handlers run on a pool of their own threads but for those
// known to be done at once. Handlers
// that throw answer a plain 500. A parse error answers 400, headers beyond their bounds 431,
// a body beyond its bound 413, and all three close the connection.
class THTTPServer {
public:
    THTTPServer(THTTPServerLimits iLimits, THTTPServerHandlers iHandlers, QString iThreadName);
    ~THTTPServer();
    THTTPServer(const THTTPServer&) = delete;
    THTTPServer& operator=(const THTTPServer&) = delete;

    // Serves TLS only; raises EMessage when the files cannot be used.
    void UseTLS(const THTTPServerTLS& iTLS);
    // Listens on iAddress (every address when empty) and iPort (any free one when 0) and
    // starts serving; returns the port. Raises EMessage when the address cannot be had.
    int Listen(const QString& iAddress, int iPort);
    // Ends every connection; a handler under way finishes first.
    void Stop();

    // The connections open now.
    std::size_t GetConnectionCount() const;

    struct TImpl;

private:
    std::unique_ptr<TImpl> fImpl;
};
