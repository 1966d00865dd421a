#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class TCurlTransfer;

// What the client knows of the response whose body is arriving.
struct THTTPResponseInfo {
    int StatusCode = 0;
    QString StatusLine;            // "HTTP/1.1 200 OK"
    std::int64_t ContentLength = -1; // -1 when the response gives none
    bool Chunked = false;
};

// A request sent as it stands: the URL already encoded and without user information (it
// is not parsed again, so its escapes reach the server as they are), the credentials as
// authentication options, and for a POST the body with its content type.
struct THTTPCall {
    QByteArray Method = "GET"; // "GET" or "POST"
    QByteArray URL;
    QString User;
    QString Password;
    QByteArray Body;
    QByteArray ContentType;
};

// The program's HTTP client. It answers authentication challenges itself with the user
// information of the URL, sends the program's user agent when asked to, gives up when
// the connection or the data stall for longer than the read time-out, and checks TLS
// certificates and host names unless the configuration explicitly switches that off.
class THTTPClient {
public:
    static constexpr int cDefaultReadTimeout = 10000;

    // With an instance the read time-out is its "HTTPTimeout" option, iReadTimeout the
    // default; certificate checks follow its "HTTPVerifyCertificates" option (on).
    THTTPClient(IInstanceDataPtr iInstance, bool iSetUserAgent, int iReadTimeout = cDefaultReadTimeout);
    ~THTTPClient();
    THTTPClient(const THTTPClient&) = delete;
    THTTPClient& operator=(const THTTPClient&) = delete;

    int GetReadTimeout() const { return fReadTimeout; }
    QString GetUserAgent() const { return fUserAgent; }
    bool GetVerifyTLS() const { return fVerifyTLS; }
    // Turning the checks off is logged as a warning with every HTTPS request.
    void SetVerifyTLS(bool iValue) { fVerifyTLS = iValue; }
    // A certificate (or its authority) that HTTPS trusts besides the system's store; empty
    // for none.
    void SetCAFile(const QString& iValue) { fCAFile = iValue; }

    // Sent in the client's own authentication options (never in the URL), for every
    // request from now on; they take the place of any user information of a URL.
    void SetCredentials(const QString& iUser, const QString& iPassword) {
        fUser = iUser;
        fPassword = iPassword;
        fHasCredentials = true;
    }

    using TBodySink = std::function<void(const THTTPResponseInfo& iResponse, const char* iData, std::size_t iCount)>;
    // Sends a GET. The body of a successful (2xx) answer goes to the sink as it arrives;
    // any other final answer raises EMessage with its status line, a failed connection
    // or transfer EMessage with the reason, and an exception of the sink comes through.
    void Get(const QString& iURL, const TBodySink& iSink);
    // Sends the call and returns the body of its successful (2xx) answer; failures raise
    // as with Get.
    QByteArray Send(const THTTPCall& iCall);
    // From any thread: the running or next request ends at its next block or progress tick.
    void Abort();

    // "Mozilla/5.0 (compatible; VELMAR CORAVEL/a.b.c.d)", without the version when the
    // program has none.
    static QString ProgramUserAgent();

private:
    // Sends the prepared transfer with the client's settings; iSink gets the body of a
    // successful answer.
    void Perform(TCurlTransfer& ioTransfer, const QByteArray& iURL, const TBodySink& iSink);

    IInstanceDataPtr fInstance;
    int fReadTimeout;
    QString fUserAgent;
    bool fVerifyTLS = true;
    QString fCAFile;
    QString fUser, fPassword;
    bool fHasCredentials = false;
    std::mutex fLock; // guards fTransfer against Abort from another thread
    TCurlTransfer* fTransfer = nullptr;
    std::atomic<bool> fAborted{false};
};
