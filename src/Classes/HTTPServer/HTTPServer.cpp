/*
 * Serves HTTP/1 requests, plain or over TLS, on Asio and Beast. Listen() starts connection
 * threads, one for each io_context, and handler threads that share the Work context. Accept()
 * deals sockets out to the contexts in turn; an admitted one becomes a session that reads the
 * headers, asks the handlers where the body goes, reads it, runs the request handler and writes
 * the answer. Work passes between the session's thread and a handler thread by posting, so the two
 * never use its request and response at once. UseTLS() belongs before Listen(), and Stop() ends
 * the threads before the contexts are destroyed.
 */
#include "Classes/HTTPServer/HTTPServer.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QFile>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <array>
#include <atomic>
#include <cctype>
#include <limits>
#include <optional>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// What one read takes off a socket at most: past a bound, no more than this is read.
constexpr std::size_t cReadChunk = std::size_t{16} * 1024;
constexpr std::size_t cFirstRead = 1024;
// What is read and dropped of a refused request, so that the peer sees the answer before
// the connection is reset, and how long that may take.
constexpr std::size_t cDrainBytes = std::size_t{256} * 1024;
constexpr auto cDrainTime = std::chrono::seconds(1);

// Header names do not depend on case, so "content-type" equals "Content-Type". The casts matter:
// std::tolower() is undefined for negative values, which a plain char above 127 can be.
bool SameName(std::string_view iA, std::string_view iB) {
    if (iA.size() != iB.size())
        return false;
    for (std::size_t i = 0; i < iA.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(iA[i])) !=
            std::tolower(static_cast<unsigned char>(iB[i])))
            return false;
    return true;
}

// Returns -1 for a character that is no hexadecimal digit, which is how PercentDecoded() knows to
// leave an escape as it stands.
int HexDigit(char iChar) {
    if (iChar >= '0' && iChar <= '9')
        return iChar - '0';
    if (iChar >= 'a' && iChar <= 'f')
        return iChar - 'a' + 10;
    if (iChar >= 'A' && iChar <= 'F')
        return iChar - 'A' + 10;
    return -1;
}

// Turns %XX escapes into bytes: "a%20b" gives "a b", as 2 * 16 + 0 = 32. An escape that is cut
// short or not hexadecimal stays as text, so "100%" and "%zz" come out unchanged. The result is
// raw bytes and may hold a zero byte, a slash or broken UTF-8.
std::string PercentDecoded(std::string_view iText, bool iPlusIsSpace) {
    std::string result;
    result.reserve(iText.size());
    for (std::size_t i = 0; i < iText.size(); ++i) {
        const char c = iText[i];
        // Both digits must lie inside the text: for "%4" the sum i + 2 is 2, not below the size of
        // 2, so the sign is copied as it is.
        if (c == '%' && i + 2 < iText.size()) {
            const int high = HexDigit(iText[i + 1]), low = HexDigit(iText[i + 2]);
            if (high >= 0 && low >= 0) {
                result += char(high * 16 + low);
                // Passes the two digits; the loop's own step passes the percent sign.
                i += 2;
                continue;
            }
        }
        result += c == '+' && iPlusIsSpace ? ' ' : c;
    }
    return result;
}

// Reads "a=1&b&a=2" as a with "1", b with an empty value and a again with "2"; the multimap keeps
// repeated names in the order they came. Fields are split before they are decoded, so that an
// escaped & or = (%26, %3D) stays part of a name or value.
void AddFields(std::string_view iText, std::multimap<std::string, std::string>& ioParams) {
    while (!iText.empty()) {
        const std::size_t end = iText.find('&');
        const std::string_view field = iText.substr(0, end);
        if (!field.empty()) {
            const std::size_t equals = field.find('=');
            // Without an equals sign the position is npos, and substr(0, npos) takes the whole
            // field as the name.
            ioParams.emplace(PercentDecoded(field.substr(0, equals), true),
                             equals == std::string_view::npos
                                 ? std::string()
                                 : PercentDecoded(field.substr(equals + 1), true));
        }
        if (end == std::string_view::npos)
            break;
        iText.remove_prefix(end + 1);
    }
}

std::string Plain(beast::string_view iText) {
    return std::string(iText.data(), iText.size());
}

// A request the parser could not read, as against a connection that broke or ended.
bool IsParseError(const boost::system::error_code& iError) {
    // Beast's HTTP errors share one category, and bad_method serves here just to get hold of it.
    // Two of its members mean that the peer closed, before a message or in the middle of one, so
    // they are left out. Socket errors and timeouts have other categories.
    return iError.category() == http::make_error_code(http::error::bad_method).category() &&
           iError != http::error::end_of_stream && iError != http::error::partial_message;
}

} // namespace

bool THTTPServerRequest::HasHeader(std::string_view iName) const {
    for (const auto& [name, value] : Headers)
        if (SameName(name, iName))
            return true;
    return false;
}

// The first match wins when a name is repeated. An absent header and one with an empty value both
// give an empty string; HasHeader() tells them apart.
std::string THTTPServerRequest::Header(std::string_view iName) const {
    for (const auto& [name, value] : Headers)
        if (SameName(name, iName))
            return value;
    return {};
}

// A chunked body has no length up front, so Transfer-Encoding alone counts as a body. A
// Content-Length of "0" or "000" announces none, while "10" does, since it has a character other
// than zero.
bool THTTPServerRequest::AnnouncesBody() const {
    if (HasHeader("Transfer-Encoding"))
        return true;
    const std::string length = Header("Content-Length");
    return !length.empty() && length.find_first_not_of('0') != std::string::npos;
}

// Overwrites the first header of that name in its place, keeping the spelling it already had, and
// appends a new one when there is none.
void THTTPServerResponse::SetHeader(const std::string& iName, const std::string& iValue) {
    for (auto& [name, value] : Headers)
        if (SameName(name, iName)) {
            value = iValue;
            return;
        }
    Headers.emplace_back(iName, iValue);
}

// Body, File and Source exclude one another. Answer() looks at Source first, then File, then Body,
// so one left over from an earlier call would be sent instead of this text.
void THTTPServerResponse::SetContent(std::string iBody, const std::string& iContentType) {
    Body = std::move(iBody);
    File.clear();
    Source.reset();
    SetHeader("Content-Type", iContentType);
}

// Keeps the path alone: Answer() opens the file later, so it must still be there then. A file that
// cannot be opened turns the answer into a 500.
void THTTPServerResponse::SetFile(const QString& iFile, const std::string& iContentType) {
    Body.clear();
    File = iFile;
    Source.reset();
    SetHeader("Content-Type", iContentType);
}

// Members are destroyed from the last to the first. The timer, the acceptor and the guards
// therefore go before the contexts they are bound to, and Work, whose queued calls hold sessions,
// goes before the contexts of those sessions' sockets.
struct THTTPServer::TImpl {
    TImpl(THTTPServerLimits iLimits, THTTPServerHandlers iHandlers, QString iThreadName)
        : Limits(iLimits), Handlers(std::move(iHandlers)), ThreadName(std::move(iThreadName)) {
        // There is at least one context, even for a thread count of 0 or less, because the
        // acceptor and its pause timer are bound to the first. The argument 1 tells Asio to expect
        // a single thread in each.
        for (int i = 0; i < std::max(1, Limits.ConnectionThreads); ++i)
            IO.push_back(std::make_unique<asio::io_context>(1));
        AcceptPause.emplace(*IO.front());
    }

    void Accept();
    template <class TStream>
    void Serve(tcp::socket iSocket);

    const THTTPServerLimits Limits;
    const THTTPServerHandlers Handlers;
    const QString ThreadName;
    // Declared before the contexts: the connections that the contexts' destruction ends
    // count themselves out here and use the TLS settings until then.
    std::atomic<std::size_t> Connections{0};
    // Null means plain HTTP: Accept() chooses the kind of stream by it.
    std::unique_ptr<asio::ssl::context> TLS;
    // One context for each connection thread, so that a connection's operations never pass
    // between threads; the first one accepts.
    std::vector<std::unique_ptr<asio::io_context>> IO;
    // The context for the next accepted socket. Listen() uses it before the threads start and the
    // first context's thread afterwards, so it needs no lock.
    std::size_t NextIO = 0;
    // Shared by the handler threads: a posted request or log call runs on whichever is free, so
    // two handler calls of one connection may run on different threads.
    asio::io_context Work;
    using TGuard = asio::executor_work_guard<asio::io_context::executor_type>;
    // Keep run() from returning while a context has nothing to do.
    std::vector<TGuard> Guards;
    std::optional<tcp::acceptor> Acceptor;
    std::optional<asio::steady_timer> AcceptPause;
    std::vector<std::unique_ptr<TSimpleThread>> Threads;
};

namespace {

// The two overloads give TSession one way to the raw socket, whether or not a TLS layer lies over
// it.
tcp::socket& Socket(beast::tcp_stream& iStream) {
    return iStream.socket();
}

tcp::socket& Socket(beast::ssl_stream<beast::tcp_stream>& iStream) {
    return beast::get_lowest_layer(iStream).socket();
}

// One connection, from its accept to its close; it lives as long as an operation of it is
// under way, on the server's connection thread but for the handlers.
template <class TStream>
class TSession : public std::enable_shared_from_this<TSession<TStream>> {
public:
    // The buffer may grow to the larger of the header bound and one read chunk, plus another
    // chunk: a bound of 8192 gives 16384 + 16384 = 32768 bytes. flat_buffer throws when asked for
    // more than its maximum, and this leaves Drain() room for a full chunk however low the header
    // bound is set.
    TSession(THTTPServer::TImpl& iServer, TStream iStream)
        : fServer(iServer), fStream(std::move(iStream)), fExecutor(fStream.get_executor()),
          fBuffer(std::max<std::size_t>(iServer.Limits.MaxHeaderBytes, cReadChunk) + cReadChunk),
          fConnection(std::make_shared<std::any>()) {
        ++fServer.Connections;
        // A peer that has already gone gives an error here, and the address then stays empty.
        boost::system::error_code error;
        const tcp::endpoint peer = Socket(fStream).remote_endpoint(error);
        if (!error)
            fRemoteAddress = peer.address().to_string();
    }
    // Runs when the last completion handler or posted call that holds the session is gone; the
    // socket closes with it.
    ~TSession() { --fServer.Connections; }
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // Separate from the constructor because shared_from_this() works only once a shared_ptr owns
    // the session. After a failed handshake nothing new is started, so the session is released and
    // the connection closes.
    void Start() {
        if constexpr (std::is_same_v<TStream, beast::tcp_stream>) {
            WaitForRequest();
        } else {
            Lowest().expires_after(fServer.Limits.RequestTimeout);
            fStream.async_handshake(
                asio::ssl::stream_base::server,
                [self = this->shared_from_this()](const boost::system::error_code& iError) {
                    if (!iError)
                        self->WaitForRequest();
                });
        }
    }

private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(fStream); }

    // The idle wait: until the first byte of the next request.
    void WaitForRequest() {
        // A kept connection comes back here for each request, so what belonged to the last one is
        // reset. The buffer, the peer's address and fConnection carry over.
        fRequest = THTTPServerRequest();
        fResponse = THTTPServerResponse();
        fClose = false;
        fHeaders.reset();
        fMemoryBody.reset();
        fFileBody.reset();
        // Bytes left in the buffer are the start of a request that the client sent on without
        // waiting for the last answer. Waiting on the socket could stall, since the client may
        // have nothing more to send until it is answered.
        if (fBuffer.size() > 0) {
            ReadHeaders();
            return;
        }
        Lowest().expires_after(fServer.Limits.IdleTimeout);
        // A small first read: a connection that waits holds little.
        fStream.async_read_some(
            fBuffer.prepare(cFirstRead),
            [self = this->shared_from_this()](const boost::system::error_code& iError, std::size_t iCount) {
                if (iError)
                    return;
                self->fBuffer.commit(iCount);
                self->ReadHeaders();
            });
    }

    // Starts with what fBuffer already holds and stops at the end of the headers; body bytes that
    // came with them stay in fBuffer for ReadBody(). The deadline covers the whole header read and
    // is not renewed by single pieces, so a client that trickles its headers is cut off.
    void ReadHeaders() {
        Lowest().expires_after(fServer.Limits.RequestTimeout);
        fHeaders.emplace();
        fHeaders->header_limit(std::uint32_t(fServer.Limits.MaxHeaderBytes));
        // The body's bound is the one of where it goes, known once the headers are let in.
        fHeaders->body_limit(std::numeric_limits<std::uint64_t>::max());
        http::async_read_header(fStream, fBuffer, *fHeaders,
                                [self = this->shared_from_this()](const boost::system::error_code& iError,
                                                                  std::size_t) { self->OnHeaders(iError); });
    }

    void OnHeaders(const boost::system::error_code& iError) {
        if (iError == http::error::header_limit || iError == http::error::buffer_overflow) {
            Refuse(431, "Request header fields too large");
            return;
        }
        // Other errors, such as a client closing between requests or a deadline passed, get no
        // answer: returning releases the session.
        if (iError) {
            if (IsParseError(iError))
                Refuse(400, "Bad request");
            return;
        }
        const auto& header = fHeaders->get();
        std::size_t count = 0;
        for (const auto& field : header) {
            // With a limit of 100 the 101st field is refused. Method is still empty at this point,
            // so Answer() does not log the refusal.
            if (++count > fServer.Limits.MaxHeaderCount) {
                Refuse(431, "Request header fields too large");
                return;
            }
            fRequest.Headers.emplace_back(Plain(field.name_string()), Plain(field.value()));
        }
        fRequest.Method = Plain(header.method_string());
        fRequest.Target = Plain(header.target());
        fRequest.Version = header.version() == 10 ? "HTTP/1.0" : "HTTP/1.1";
        fRequest.RemoteAddress = fRemoteAddress;
        fRequest.Connection = fConnection;
        // For "/a+b%20c?x=1+2" the path becomes "/a+b c" and x becomes "1 2": a plus stands for a
        // space in form fields, not in a path. Target keeps the text as it was sent.
        const std::string_view target(header.target().data(), header.target().size());
        const std::size_t query = target.find('?');
        fRequest.Path = PercentDecoded(target.substr(0, query), false);
        if (query != std::string_view::npos)
            AddFields(target.substr(query + 1), fRequest.Params);
        fKeepAlive = fServer.Limits.KeepAlive && header.keep_alive();
        // A chunked body counts as one even if it turns out empty, as its length is not known yet.
        const bool hasBody = fHeaders->chunked() || fHeaders->content_length().value_or(0) > 0;
        fAtOnce = false;
        if (fServer.Handlers.AtOnce) {
            // This call runs on the connection's thread, so a slow one holds up the other
            // connections of that context. When it throws, the request takes the ordinary way over
            // Work.
            try {
                fAtOnce = fServer.Handlers.AtOnce(fRequest);
            } catch (...) {
                fAtOnce = false;
            }
        }

        // Without a body, the Headers and Request handlers run in one go. With one, control
        // returns to the connection's thread to read it, since the stream is used there alone. If
        // the Headers handler throws, Run() has left a 500 in fResponse, and btRefuse gets it
        // sent.
        ToHandler([self = this->shared_from_this(), hasBody] {
            THTTPBodyTarget target = THTTPBodyTarget::btMemory;
            if (self->fServer.Handlers.Headers &&
                !self->Run([&] { target = self->fServer.Handlers.Headers(self->fRequest, self->fResponse); }))
                target = THTTPBodyTarget::btRefuse;
            if (target == THTTPBodyTarget::btRefuse) {
                // The body was never read: the connection cannot go on.
                self->fClose = hasBody;
                self->ToConnection([self] { self->Answer(); });
                return;
            }
            if (!hasBody) {
                self->RunRequest();
                self->ToConnection([self] { self->Answer(); });
                return;
            }
            self->ToConnection([self, target] { self->ReadBody(target); });
        });
    }

    // Where the handlers of the request run, and where the connection goes on after them: on
    // the connection's thread straight away for a request that is done at once.
    template <class TCall>
    void ToHandler(TCall&& iCall) {
        if (fAtOnce)
            iCall();
        else
            asio::post(fServer.Work, std::forward<TCall>(iCall));
    }

    template <class TCall>
    void ToConnection(TCall&& iCall) {
        if (fAtOnce)
            iCall();
        else
            asio::post(fExecutor, std::forward<TCall>(iCall));
    }

    // Runs a handler; false, with a plain 500 as the answer, when it threw.
    template <class TCall>
    bool Run(const TCall& iCall) {
        try {
            iCall();
            return true;
        } catch (...) {
            // Drops whatever the handler had set so far. An exception let through would leave
            // io_context::run() and with it the thread's function.
            fResponse = THTTPServerResponse();
            fResponse.Status = 500;
            fResponse.SetContent("500 - internal server error", "text/plain; charset=UTF-8");
            return false;
        }
    }

    // Without a Request handler the answer is what the Headers handler left in fResponse, or a
    // default response.
    void RunRequest() {
        if (fServer.Handlers.Request)
            Run([&] { fServer.Handlers.Request(fRequest, fResponse); });
    }

    void ReadBody(THTTPBodyTarget iTarget) {
        const bool toFile = iTarget == THTTPBodyTarget::btFile;
        const std::uint64_t limit = toFile ? fServer.Limits.MaxFileBodyBytes : fServer.Limits.MaxBodyBytes;
        // An announced length is checked before anything is read. A chunked body has none and
        // counts as 0 here, so the parser's own body_limit stops it on the way and OnBody()
        // answers 413.
        if (fHeaders->content_length().value_or(0) > limit) {
            Refuse(413, "Payload too large");
            return;
        }
        Lowest().expires_after(fServer.Limits.TransferTimeout);
        // A closure, because reading starts either at once or after the 100 Continue has been
        // written; its self keeps the session alive until then.
        const auto self = this->shared_from_this();
        const auto read = [self, toFile, limit] {
            if (toFile) {
                // The parser is moved, not made anew, because it holds the headers and how far
                // reading has come; Beast allows the change of body type only while no body has
                // been parsed. The real bound replaces the unlimited one of ReadHeaders().
                self->fFileBody.emplace(std::move(*self->fHeaders));
                self->fFileBody->body_limit(limit);
                boost::system::error_code error;
                // Opening for writing empties a file that is already there. The path must be in
                // fRequest.BodyFile by now: nothing in this class sets it, so choosing btFile
                // obliges the handlers to.
                self->fFileBody->get().body().open(self->fRequest.BodyFile.toLocal8Bit().constData(),
                                                   beast::file_mode::write, error);
                if (error) {
                    self->Refuse(500, "500 - internal server error");
                    return;
                }
                SetCloseOnExec(self->fFileBody->get().body().file().native_handle());
                http::async_read(self->fStream, self->fBuffer, *self->fFileBody,
                                 [self](const boost::system::error_code& iError, std::size_t) {
                                     boost::system::error_code ignored;
                                     // Asked before the close, as the size is read from the open
                                     // file.
                                     self->fRequest.BodySize =
                                         self->fFileBody->get().body().file().size(ignored);
                                     self->fFileBody->get().body().close();
                                     self->OnBody(iError);
                                 });
            } else {
                self->fMemoryBody.emplace(std::move(*self->fHeaders));
                self->fMemoryBody->body_limit(limit);
                http::async_read(self->fStream, self->fBuffer, *self->fMemoryBody,
                                 [self](const boost::system::error_code& iError, std::size_t) {
                                     self->fRequest.Body = std::move(self->fMemoryBody->get().body());
                                     // Read from fRequest, since the parser's body has just been
                                     // moved out.
                                     self->fRequest.BodySize = self->fRequest.Body.size();
                                     self->OnBody(iError);
                                 });
            }
        };
        // A client that waits to be told to send its body is told so now that it is let in.
        if (SameName(fRequest.Header("Expect"), "100-continue")) {
            // Sent after the length check, so a client that waits is refused before it sends a
            // body that is too large. The string is static because the write refers to it without
            // copying.
            static const std::string cContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            asio::async_write(fStream, asio::buffer(cContinue),
                              [read](const boost::system::error_code& iError, std::size_t) {
                                  if (!iError)
                                      read();
                              });
            return;
        }
        read();
    }

    // Back on the connection's thread. Too large a body gets 413 and a malformed one 400, while a
    // connection that broke or timed out gets no answer, just its body file removed.
    void OnBody(const boost::system::error_code& iError) {
        if (iError == http::error::body_limit) {
            Refuse(413, "Payload too large");
            return;
        }
        if (iError) {
            RemoveBodyFile();
            if (IsParseError(iError))
                Refuse(400, "Bad request");
            return;
        }
        // The media type is 33 characters long, so cutting there lets
        // "application/x-www-form-urlencoded; charset=UTF-8" match too. A body that went to a file
        // leaves Body empty and adds no fields.
        if (SameName(fRequest.Header("Content-Type").substr(0, 33), "application/x-www-form-urlencoded"))
            AddFields(fRequest.Body, fRequest.Params);
        // The body file lasts only until the Request handler returns: a handler that wants to keep
        // the content has to copy or move it before that.
        ToHandler([self = this->shared_from_this()] {
            self->RunRequest();
            self->RemoveBodyFile();
            self->ToConnection([self] { self->Answer(); });
        });
    }

    // Closes the file before removing it. It can run twice for one request, as when OnBody() calls
    // it and then Refuse() does; the second call finds nothing left to remove.
    void RemoveBodyFile() {
        if (fFileBody && fFileBody->get().body().is_open())
            fFileBody->get().body().close();
        fFileBody.reset();
        if (!fRequest.BodyFile.isEmpty())
            QFile::remove(fRequest.BodyFile);
    }

    // Answers and closes without a handler: what was sent is not a request to serve.
    void Refuse(int iStatus, const std::string& iText) {
        RemoveBodyFile();
        fResponse = THTTPServerResponse();
        fResponse.Status = iStatus;
        fResponse.SetContent(iText, "text/plain; charset=UTF-8");
        // Part of the refused request may still be unread, so the next bytes need not be the start
        // of a new one and the connection cannot be reused.
        fClose = true;
        Answer();
    }

    template <class TBody>
    void Prepare(http::response<TBody>& ioAnswer) {
        for (const auto& [name, value] : fResponse.Headers)
            ioAnswer.set(name, value);
        // Comes after the handler's headers because it edits the Connection header they may have
        // set.
        ioAnswer.keep_alive(!fClose && fKeepAlive);
    }

    // A source is streamed, a file is sent from disk, and anything else is a body in memory. Where
    // a Beast message is written, its completion handler owns it, because async_write() keeps just
    // a reference. An empty Method means that the headers were not taken in, and such an answer is
    // not logged.
    void Answer() {
        // The log is told on a handler thread, of what the answer holds but its body.
        if (fServer.Handlers.Log && !fRequest.Method.empty()) {
            // Copies, because the session may have reset both for its next request before a
            // handler thread gets to the log.
            auto request = std::make_shared<THTTPServerRequest>(fRequest);
            request->Body.clear();
            auto response = std::make_shared<THTTPServerResponse>(fResponse);
            response->Body.clear();
            asio::post(fServer.Work,
                       [&server = fServer, request, response] { server.Handlers.Log(*request, *response); });
        }
        Lowest().expires_after(fServer.Limits.TransferTimeout);
        const unsigned version = fRequest.Version == "HTTP/1.0" ? 10 : 11;
        const auto status = http::status(fResponse.Status);
        const bool head = fRequest.Method == "HEAD";
        const auto self = this->shared_from_this();
        if (fResponse.Source) {
            auto answer = std::make_shared<http::response<http::empty_body>>(status, version);
            // A stream has no announced length: the peer knows its end by the connection closing.
            // This must be set before Prepare(), which derives the Connection header from it.
            fClose = true;
            Prepare(*answer);
            fSource = std::move(fResponse.Source);
            http::async_write(fStream, *answer,
                              [self, answer, head](const boost::system::error_code& iError, std::size_t) {
                                  if (iError)
                                      return;
                                  if (head)
                                      self->Close();
                                  else
                                      self->StartStreaming();
                              });
            return;
        }
        if (!fResponse.File.isEmpty()) {
            auto answer = std::make_shared<http::response<http::file_body>>(status, version);
            boost::system::error_code error;
            answer->body().open(fResponse.File.toLocal8Bit().constData(), beast::file_mode::scan, error);
            if (!error) {
                SetCloseOnExec(answer->body().file().native_handle());
                Prepare(*answer);
                answer->prepare_payload();
                if (head) {
                    // Takes the headers after prepare_payload() has set the length: for a file of
                    // 5000 bytes a HEAD answer says Content-Length: 5000 and sends no body.
                    auto empty = std::make_shared<http::response<http::empty_body>>(answer->base());
                    http::async_write(fStream, *empty,
                                      [self, empty](const boost::system::error_code& iError, std::size_t) {
                                          self->Answered(iError);
                                      });
                    return;
                }
                http::async_write(fStream, *answer,
                                  [self, answer](const boost::system::error_code& iError, std::size_t) {
                                      self->Answered(iError);
                                  });
                return;
            }
            // Nothing has been sent yet, so the answer can still become a 500, which goes out
            // below as a body in memory. The local status holds the old code by now, which is why
            // the code below reads fResponse.Status again.
            fResponse = THTTPServerResponse();
            fResponse.Status = 500;
            fResponse.SetContent("500 - internal server error", "text/plain; charset=UTF-8");
        }
        if (WritePlainAnswer(version, head))
            return;
        auto answer =
            std::make_shared<http::response<http::string_body>>(http::status(fResponse.Status), version);
        Prepare(*answer);
        // Taken before the body is moved away. For HEAD the message's body stays empty, so
        // prepare_payload() cannot know the length and it is set afterwards.
        const std::size_t length = fResponse.Body.size();
        if (!head)
            answer->body() = std::move(fResponse.Body);
        answer->prepare_payload();
        if (head)
            answer->content_length(length);
        http::async_write(
            fStream, *answer,
            [self, answer](const boost::system::error_code& iError, std::size_t) { self->Answered(iError); });
    }

    // A body in memory as the general serializer would write it, from a head put together in
    // a buffer the connection keeps: for a small answer that serializer and its fields cost
    // more than the rest of the request. False for what it leaves to that serializer: a
    // status without a body, and headers of the connection or the body's framing that the
    // handler set itself.
    bool WritePlainAnswer(unsigned iVersion, bool iHead) {
        const int status = fResponse.Status;
        if (status < 200 || status == 204 || status == 304 || status > 999)
            return false;
        const auto& headers = fResponse.Headers;
        for (const auto& [name, value] : headers)
            if (SameName(name, "Connection") || SameName(name, "Content-Length") ||
                SameName(name, "Transfer-Encoding"))
                return false;
        fHead.clear();
        fHead += iVersion == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
        fHead += std::to_string(status);
        fHead += ' ';
        const beast::string_view reason = http::obsolete_reason(http::status(status));
        fHead.append(reason.data(), reason.size());
        fHead += "\r\n";
        for (std::size_t i = 0; i < headers.size(); ++i) {
            // A later field of the same name takes this one's place, as setting it would.
            bool replaced = false;
            // With "X: 1", "Y: 2" and "x: 3" the first is skipped, and "Y: 2" and "x: 3" are
            // written.
            for (std::size_t j = i + 1; j < headers.size() && !replaced; ++j)
                replaced = SameName(headers[i].first, headers[j].first);
            if (replaced)
                continue;
            fHead += headers[i].first;
            fHead += ": ";
            fHead += headers[i].second;
            fHead += "\r\n";
        }
        // HTTP/1.1 keeps a connection unless told otherwise and HTTP/1.0 closes it, so a
        // Connection header is written just where the answer departs from its version's default.
        const bool keepAlive = !fClose && fKeepAlive;
        if (iVersion == 10 && keepAlive)
            fHead += "Connection: keep-alive\r\n";
        else if (iVersion != 10 && !keepAlive)
            fHead += "Connection: close\r\n";
        // Counted before the body is cleared for HEAD, so that HEAD still tells the length a GET
        // would have.
        fHead += "Content-Length: ";
        fHead += std::to_string(fResponse.Body.size());
        fHead += "\r\n\r\n";
        if (iHead)
            fResponse.Body.clear();
        // Head and body go out in one write without being joined. The buffers point into the
        // session, so fHead and fResponse must stay as they are until Answered().
        const std::array<asio::const_buffer, 2> buffers{asio::buffer(fHead), asio::buffer(fResponse.Body)};
        asio::async_write(fStream, buffers,
                          [self = this->shared_from_this()](const boost::system::error_code& iError,
                                                            std::size_t) { self->Answered(iError); });
        return true;
    }

    void Answered(const boost::system::error_code& iError) {
        if (iError)
            return;
        // fKeepAlive is what the client and the limits allow, fClose what this answer demands.
        // Both must agree before another request is awaited.
        if (!fClose && fKeepAlive) {
            WaitForRequest();
            return;
        }
        Close();
    }

    // A peer of a streamed body has nothing more to send: once its side becomes readable (it
    // closed, or sent anything) the stream ends. The wait holds the connection while the
    // source has nothing for it; the source's wake does not.
    void StartStreaming() {
        // Bounds what the system queues for a peer that reads slowly. The stream goes on even if
        // the option cannot be set.
        boost::system::error_code ignored;
        Socket(fStream).set_option(asio::socket_base::send_buffer_size(fServer.Limits.StreamSendBufferBytes),
                                   ignored);
        // Waits on the raw socket and not through the stream, so the stream's deadline does not
        // apply to it and a source may stay quiet for long without the connection timing out.
        Socket(fStream).async_wait(
            tcp::socket::wait_read,
            [self = this->shared_from_this()](const boost::system::error_code&) { self->EndStream(); });
        SendNextPiece();
    }

    void SendNextPiece() {
        if (fStreamEnded)
            return;
        // The source can call this from another thread, as it does no more than post to the
        // connection's context. It holds the session weakly, so a call after the connection has
        // ended does nothing.
        const auto wake = [weak = this->weak_from_this(), executor = fExecutor] {
            asio::post(executor, [weak] {
                if (const auto self = weak.lock())
                    self->SendNextPiece();
            });
        };
        // After data, the next piece is asked for once the last one has been written, so the
        // source is read no faster than the peer takes it.
        switch (fSource->Next(fPiece, cReadChunk, wake)) {
        case IHTTPBodySource::TNext::bnData:
            // A peer that takes nothing of a piece for this long is dropped.
            Lowest().expires_after(fServer.Limits.TransferTimeout);
            asio::async_write(
                fStream, asio::buffer(fPiece),
                [self = this->shared_from_this()](const boost::system::error_code& iError, std::size_t) {
                    if (iError)
                        self->EndStream();
                    else
                        self->SendNextPiece();
                });
            break;
        case IHTTPBodySource::TNext::bnWait:
            break;
        case IHTTPBodySource::TNext::bnEnd:
            EndStream();
            break;
        }
    }

    void EndStream() {
        // Closing the socket cancels the wait and any write under way, and their handlers come
        // back here. The flag lets the first call alone act, and keeps SendNextPiece() from using
        // the released source.
        if (fStreamEnded)
            return;
        fStreamEnded = true;
        fSource.reset();
        Lowest().close();
    }

    // Ends the connection once the peer has had the answer: what it still sends of a
    // refused request is read and dropped, a bounded amount for a bounded time, so that the
    // answer is not lost to a reset.
    void Close() {
        // Plain TCP can announce at once that nothing more will come. TLS still has its closing
        // message to send in Drained(), so its sending side stays open here.
        if constexpr (std::is_same_v<TStream, beast::tcp_stream>) {
            boost::system::error_code ignored;
            Socket(fStream).shutdown(tcp::socket::shutdown_send, ignored);
        }
        fBuffer.clear();
        Drain(0);
    }

    void Drain(std::size_t iDrained) {
        // With full reads of 16384 bytes the bound of 262144 is reached after 16 rounds. An error,
        // which includes the peer closing and the deadline passing, ends the draining sooner.
        if (iDrained >= cDrainBytes) {
            Drained();
            return;
        }
        Lowest().expires_after(cDrainTime);
        fStream.async_read_some(fBuffer.prepare(cReadChunk),
                                [self = this->shared_from_this(),
                                 iDrained](const boost::system::error_code& iError, std::size_t iCount) {
                                    self->fBuffer.clear();
                                    if (iError)
                                        self->Drained();
                                    else
                                        self->Drain(iDrained + iCount);
                                });
    }

    void Drained() {
        // A plain connection needs no further step: the session is released and its socket closes.
        // For TLS the empty handler has one task, to keep the session alive until the shutdown has
        // finished or run out of time.
        if constexpr (!std::is_same_v<TStream, beast::tcp_stream>) {
            Lowest().expires_after(cDrainTime);
            fStream.async_shutdown([self = this->shared_from_this()](const boost::system::error_code&) {});
        }
    }

    // Outlives the session, since the contexts whose pending calls hold sessions are members of
    // it.
    THTTPServer::TImpl& fServer;
    TStream fStream;
    // The connection's context, which only its thread runs.
    const typename TStream::executor_type fExecutor;
    // Can hold bytes beyond the current request, so it is not cleared between requests, only when
    // the connection is ending.
    beast::flat_buffer fBuffer;
    // Handed to each request of the connection, so what a handler stores in it is there for the
    // next one.
    const std::shared_ptr<std::any> fConnection;
    bool fAtOnce = false;
    // The head of an answer under way.
    std::string fHead;
    std::string fRemoteAddress;
    // Holds the headers until the body's destination is known, then is moved into one of the two
    // parsers below.
    std::optional<http::request_parser<http::empty_body>> fHeaders;
    std::optional<http::request_parser<http::string_body>> fMemoryBody;
    std::optional<http::request_parser<http::file_body>> fFileBody;
    THTTPServerRequest fRequest;
    THTTPServerResponse fResponse;
    bool fKeepAlive = false;
    bool fClose = false;
    IHTTPBodySourcePtr fSource;
    // The piece being written. A member, because the write refers to it until it completes.
    std::string fPiece;
    bool fStreamEnded = false;
};

// A TLS connection until its first bytes come: the TLS state (some 80 KB) is made only
// then, so that connections that send nothing hold little but their socket.
class TTLSWait : public std::enable_shared_from_this<TTLSWait> {
public:
    TTLSWait(THTTPServer::TImpl& iServer, tcp::socket iSocket)
        : fServer(iServer), fSocket(std::move(iSocket)), fTimer(fSocket.get_executor()) {
        // Waiting connections count towards MaxConnections too. While one is handed over to its
        // TSession it counts twice for a moment.
        ++fServer.Connections;
    }
    ~TTLSWait() { --fServer.Connections; }
    TTLSWait(const TTLSWait&) = delete;
    TTLSWait& operator=(const TTLSWait&) = delete;

    void Start() {
        fTimer.expires_after(fServer.Limits.IdleTimeout);
        // The timer and the wait for bytes race. If the timer wins, the closed socket makes the
        // other handler stop, by its error or by is_open(). If bytes win, the socket is moved
        // away, and a timer handler that was already queued closes just the empty socket left
        // behind.
        fTimer.async_wait([self = shared_from_this()](const boost::system::error_code& iError) {
            if (!iError) {
                boost::system::error_code ignored;
                self->fSocket.close(ignored);
            }
        });
        // Waits until there is something to read without reading it, so the first bytes are still
        // there for the handshake.
        fSocket.async_wait(
            tcp::socket::wait_read, [self = shared_from_this()](const boost::system::error_code& iError) {
                self->fTimer.cancel();
                if (iError || !self->fSocket.is_open())
                    return;
                using TStream = beast::ssl_stream<beast::tcp_stream>;
                std::make_shared<TSession<TStream>>(
                    self->fServer, TStream(beast::tcp_stream(std::move(self->fSocket)), *self->fServer.TLS))
                    ->Start();
            });
    }

private:
    THTTPServer::TImpl& fServer;
    tcp::socket fSocket;
    asio::steady_timer fTimer;
};

} // namespace

// Started on the connection's own thread.
template <class TStream>
void THTTPServer::TImpl::Serve(tcp::socket iSocket) {
    // Taken before the socket is moved away. The object is built here, on the accepting thread, so
    // the connection is counted before the next one is checked against the limit; the post then
    // starts it on its own thread.
    const auto executor = iSocket.get_executor();
    if constexpr (std::is_same_v<TStream, beast::tcp_stream>) {
        auto session = std::make_shared<TSession<TStream>>(*this, TStream(std::move(iSocket)));
        asio::post(executor, [session] { session->Start(); });
    } else {
        auto wait = std::make_shared<TTLSWait>(*this, std::move(iSocket));
        asio::post(executor, [wait] { wait->Start(); });
    }
}

void THTTPServer::TImpl::Accept() {
    // With three contexts the sockets go to 0, 1, 2, 0 and so on. A socket is tied to its context
    // from the accept on, while the accept's handler runs on the acceptor's, the first.
    asio::io_context& next = *IO[NextIO];
    NextIO = (NextIO + 1) % IO.size();
    Acceptor->async_accept(next, [this](const boost::system::error_code& iError, tcp::socket iSocket) {
        // The acceptor was closed or the wait cancelled: returning without another Accept() ends
        // the chain.
        if (iError == asio::error::operation_aborted || !Acceptor->is_open())
            return;
        if (!iError) {
            SetCloseOnExec(iSocket.native_handle());
            // Beyond the limit a connection is accepted and closed at once, so the client learns
            // of it instead of waiting in the system's queue.
            if (Connections.load() >= Limits.MaxConnections) {
                boost::system::error_code ignored;
                iSocket.close(ignored);
            } else {
                boost::system::error_code ignored;
                // Turns off Nagle's algorithm, which could hold back a small write until the peer
                // has acknowledged earlier data.
                iSocket.set_option(tcp::no_delay(true), ignored);
                if (TLS)
                    Serve<beast::ssl_stream<beast::tcp_stream>>(std::move(iSocket));
                else
                    Serve<beast::tcp_stream>(std::move(iSocket));
            }
            Accept();
            return;
        }
        // Out of descriptors or memory: a pause, or the accept would fail again at once for
        // as long as that lasts.
        AcceptPause->expires_after(std::chrono::milliseconds(100));
        AcceptPause->async_wait([this](const boost::system::error_code& iPause) {
            if (!iPause)
                Accept();
        });
    });
}

THTTPServer::THTTPServer(THTTPServerLimits iLimits, THTTPServerHandlers iHandlers, QString iThreadName)
    : fImpl(std::make_unique<TImpl>(iLimits, std::move(iHandlers), std::move(iThreadName))) {}

THTTPServer::~THTTPServer() {
    Stop();
}

// Builds the context aside and installs it only once it is complete, so a failure leaves the
// previous setting alone. Call it before Listen(), as the accepting thread reads TLS without a
// lock.
void THTTPServer::UseTLS(const THTTPServerTLS& iTLS) {
    auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    SSL_CTX* native = context->native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    // A connection that waits holds no buffers of its own.
    SSL_CTX_set_mode(native, SSL_MODE_RELEASE_BUFFERS);
    const QByteArray certificate = iTLS.CertificateFile.toLocal8Bit();
    const QByteArray key = iTLS.KeyFile.toLocal8Bit();
    // The checks run in order and stop at the first failure; the last one makes sure that the key
    // belongs to the certificate.
    bool valid = SSL_CTX_use_certificate_chain_file(native, certificate.constData()) == 1 &&
                 SSL_CTX_use_PrivateKey_file(native, key.constData(), SSL_FILETYPE_PEM) == 1 &&
                 SSL_CTX_check_private_key(native) == 1;
    if (valid && !iTLS.ExtraCertificateFile.isEmpty()) {
        FILE* file = std::fopen(iTLS.ExtraCertificateFile.toLocal8Bit().constData(), "re");
        // Reads one certificate, the first in the file.
        X509* extra = file ? PEM_read_X509(file, nullptr, nullptr, nullptr) : nullptr;
        if (file)
            std::fclose(file);
        // On success the context owns the certificate and it must not be freed here; on failure it
        // is still ours. X509_free() accepts the null of a file that could not be read.
        valid = extra && SSL_CTX_add_extra_chain_cert(native, extra) == 1;
        if (!valid)
            X509_free(extra);
    }
    if (!valid)
        throw EMessage(Translate("Cannot use the certificate %1 with the key %2")
                           .arg(iTLS.CertificateFile, iTLS.KeyFile));
    fImpl->TLS = std::move(context);
}

// Takes a numeric address, as make_address() looks up no names: "localhost" fails, and an empty
// address means all IPv4 interfaces. With port 0 the system picks a free one, so the returned port
// is the one to use. Raises EMessage when it cannot listen.
int THTTPServer::Listen(const QString& iAddress, int iPort) {
    TImpl& impl = *fImpl;
    const QString shown = iAddress.isEmpty() ? QStringLiteral("0.0.0.0") : iAddress;
    boost::system::error_code error;
    const asio::ip::address address = asio::ip::make_address(shown.toStdString(), error);
    const auto failed = [&] {
        return EMessage(Translate("Cannot listen on %1 port %2").arg(shown).arg(iPort));
    };
    // The range is checked before the cast to quint16 below, which would turn 65536 into 0 and so
    // into a port of the system's choice.
    if (error || iPort < 0 || iPort > 65535)
        throw failed();
    impl.Acceptor.emplace(*impl.IO.front());
    const tcp::endpoint endpoint(address, quint16(iPort));
    impl.Acceptor->open(endpoint.protocol(), error);
    if (!error)
        SetCloseOnExec(impl.Acceptor->native_handle());
    // The port is this server's alone (SO_REUSEADDR lets it be had again while old
    // connections of it linger, never at once by another listener); the queue of connections
    // not yet accepted takes what a burst of clients brings.
    if (!error)
        impl.Acceptor->set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        impl.Acceptor->bind(endpoint, error);
    if (!error)
        impl.Acceptor->listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        // No thread has been started yet, so dropping the acceptor is enough to let Listen() be
        // tried again.
        impl.Acceptor.reset();
        throw failed();
    }
    const int port = impl.Acceptor->local_endpoint().port();
    // The guards must exist before the threads: a context without work would let run() return at
    // once. The first accept is also set up before any thread runs, so nothing else uses the
    // acceptor meanwhile.
    for (const auto& io : impl.IO)
        impl.Guards.emplace_back(io->get_executor());
    impl.Guards.emplace_back(impl.Work.get_executor());
    impl.Accept();
    for (const auto& io : impl.IO)
        impl.Threads.push_back(std::make_unique<TSimpleThread>(
            false, [&context = *io] { context.run(); }, impl.ThreadName));
    // At least one handler thread is started, or requests posted to Work would never be run.
    for (int i = 0; i < std::max(1, impl.Limits.HandlerThreads); ++i)
        impl.Threads.push_back(std::make_unique<TSimpleThread>(
            false, [&impl] { impl.Work.run(); }, impl.ThreadName, impl.Limits.HandlerPriority));
    return port;
}

// Stopping a context does not interrupt a handler that is running; it just keeps further ones from
// starting. The contexts are not restarted, so this is final for the server. A second call, as
// from the destructor, finds nothing left to do.
void THTTPServer::Stop() {
    TImpl& impl = *fImpl;
    impl.Guards.clear();
    for (const auto& io : impl.IO)
        io->stop();
    impl.Work.stop();
    for (const auto& thread : impl.Threads)
        thread->TerminateAndWait();
    impl.Threads.clear();
    // Closed after the threads have ended, because the first connection thread uses the acceptor
    // without a lock.
    if (impl.Acceptor) {
        boost::system::error_code ignored;
        impl.Acceptor->close(ignored);
    }
}

std::size_t THTTPServer::GetConnectionCount() const {
    // An atomic read, so it can be asked from another thread. Connections still waiting for their
    // first TLS bytes are included, and those left open at Stop() count until the server is
    // destroyed.
    return fImpl->Connections.load();
}
