#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>

typedef void CURL;

// The address as it may appear in logs, thread names and messages: without a password.
QString URLWithoutPassword(const QString& iURL);

// One transfer through libcurl, shared by the HTTP client and the FTP download. The body
// goes to a sink as it arrives; a sink that throws ends the transfer and its exception
// comes out of Perform. Abort may be called from any thread: the transfer then ends at
// its next block or progress tick (about once a second while nothing arrives).
class TCurlTransfer {
public:
    using TSink = std::function<void(const char* iData, std::size_t iCount)>;
    // What of the request's body has been sent, of how much; libcurl's progress ticks call it.
    using TUploadProgress = std::function<void(std::int64_t iSent, std::int64_t iTotal)>;

    TCurlTransfer();
    ~TCurlTransfer();
    TCurlTransfer(const TCurlTransfer&) = delete;
    TCurlTransfer& operator=(const TCurlTransfer&) = delete;

    CURL* Handle() const { return fHandle; }
    // The read time-out: the connection must come up, and data keep arriving, within it.
    void SetTimeout(int iMilliseconds);
    // The user information travels in options of its own, so the URL itself holds none.
    void SetURL(const QString& iURL);
    // The address exactly as given, already encoded and without user information: not
    // parsed, so its escapes reach the server as they stand.
    void SetEncodedURL(const QByteArray& iURL);
    void SetCredentials(const QString& iUser, const QString& iPassword);
    // "http,https" or "ftp": the protocols this transfer may use.
    void SetProtocols(const char* iProtocols);
    void SetSink(TSink iSink) { fSink = std::move(iSink); }
    // One that throws aborts the transfer, as a sink does.
    void SetUploadProgress(TUploadProgress iProgress) { fUploadProgress = std::move(iProgress); }

    // Runs the transfer; raises EMessage with libcurl's error text on failure, or the
    // sink's exception.
    void Perform();
    void Abort() { fAborted.store(true, std::memory_order_release); }
    bool Aborted() const { return fAborted.load(std::memory_order_acquire); }

private:
    static std::size_t WriteCallback(char* iData, std::size_t iSize, std::size_t iCount, void* iSelf);
    static int ProgressCallback(void* iSelf, std::int64_t iDownloadTotal, std::int64_t iDownloaded,
                                std::int64_t iUploadTotal, std::int64_t iUploaded);

    CURL* fHandle;
    char fErrorBuffer[256] = {};
    TSink fSink;
    TUploadProgress fUploadProgress;
    std::exception_ptr fSinkError;
    std::atomic<bool> fAborted{false};
    QByteArray fURL, fUser, fPassword;
};
