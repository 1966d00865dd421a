/*
 * Runs blocking HTTP requests over curl, with room in each client for one running transfer. Get
 * and Send each build a local TCurlTransfer, choose its method and credentials and hand it to
 * Perform, which applies the client's settings, runs it and turns a final status outside 2xx into
 * an exception. HeaderCallback fills the response record that decides whether body bytes reach the
 * caller's sink. Perform publishes the transfer in fTransfer under fLock, so that Abort can reach
 * it from another thread.
 */
#include "Classes/FileData/HTTPClient.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/CurlTransfer.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace {

const QString cOptionsSection = QStringLiteral("Options");

// Collects the status and the headers of each response; a new status line starts the
// next response (after an authentication challenge, for instance).
std::size_t HeaderCallback(char* iData, std::size_t iSize, std::size_t iCount, void* iInfo) {
    auto* info = static_cast<THTTPResponseInfo*>(iInfo);
    // curl expects the full byte count back and fails the transfer on any other result, so ignored
    // lines return it too.
    const std::size_t count = iSize * iCount;
    const QString line = QString::fromLatin1(iData, qsizetype(count)).trimmed();
    if (line.startsWith(QLatin1String("HTTP/"), Qt::CaseInsensitive)) {
        *info = THTTPResponseInfo();
        info->StatusLine = line;
        // "HTTP/1.1 404 Not Found" gives field 1, "404". A line without a number there gives 0,
        // which IsSuccess rejects.
        info->StatusCode = line.section(QLatin1Char(' '), 1, 1).toInt();
        return count;
    }
    // The blank line that ends the headers has no colon, and a colon at position 0 leaves no name;
    // both are skipped.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return count;
    const QString name = line.left(colon).trimmed();
    const QString value = line.mid(colon + 1).trimmed();
    if (name.compare(QLatin1String("Transfer-Encoding"), Qt::CaseInsensitive) == 0) {
        info->Chunked = value.contains(QLatin1String("chunked"), Qt::CaseInsensitive);
    } else if (name.compare(QLatin1String("Content-Length"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const qlonglong length = value.toLongLong(&ok);
        // Text that is no number, or a negative one, counts as no length (-1), while an explicit 0
        // stays 0.
        info->ContentLength = ok && length >= 0 ? length : -1;
    }
    return count;
}

bool IsSuccess(int iStatus) {
    return iStatus >= 200 && iStatus < 300;
}

} // namespace

THTTPClient::THTTPClient(IInstanceDataPtr iInstance, bool iSetUserAgent, int iReadTimeout)
    : fInstance(std::move(iInstance)), fReadTimeout(iReadTimeout) {
    // Without an instance the read time-out stays as passed in and certificate checks stay on.
    if (fInstance) {
        const IConfigurationPtr config = fInstance->GetConfig();
        fReadTimeout = config->ReadInteger(cMainCategory, cOptionsSection, QStringLiteral("HTTPTimeout"), iReadTimeout);
        fVerifyTLS =
            config->ReadOnOff(cMainCategory, cOptionsSection, QStringLiteral("HTTPVerifyCertificates"), true);
    }
    if (iSetUserAgent)
        fUserAgent = ProgramUserAgent();
}

THTTPClient::~THTTPClient() = default;

QString THTTPClient::ProgramUserAgent() {
    static const QString cProduct = QStringLiteral("VELMAR CORAVEL");
    int major = 0, minor = 0, release = 0, build = 0;
    if (!GetExeVersion(major, minor, release, build))
        return QStringLiteral("Mozilla/5.0 (compatible; %1)").arg(cProduct);
    return QStringLiteral("Mozilla/5.0 (compatible; %1/%2.%3.%4.%5)")
        .arg(cProduct)
        .arg(major)
        .arg(minor)
        .arg(release)
        .arg(build);
}

void THTTPClient::Abort() {
    // The flag is set before the lock is taken: a Perform that has not yet published its transfer
    // finds the flag when it does, and one that has is reached through fTransfer below.
    fAborted.store(true, std::memory_order_release);
    std::lock_guard lock(fLock);
    if (fTransfer)
        fTransfer->Abort();
}

void THTTPClient::Get(const QString& iURL, const TBodySink& iSink) {
    TCurlTransfer transfer;
    transfer.SetURL(iURL);
    if (fHasCredentials)
        transfer.SetCredentials(fUser, fPassword);
    curl_easy_setopt(transfer.Handle(), CURLOPT_HTTPGET, 1L);
    Perform(transfer, iURL.toUtf8(), iSink);
}

QByteArray THTTPClient::Send(const THTTPCall& iCall) {
    TCurlTransfer transfer;
    transfer.SetEncodedURL(iCall.URL);
    if (!iCall.User.isEmpty() || !iCall.Password.isEmpty())
        transfer.SetCredentials(iCall.User, iCall.Password);
    CURL* handle = transfer.Handle();
    // curl keeps only a pointer to the header list, so this owner must live until Perform has
    // returned; it also frees the list when Perform throws.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    if (iCall.Method == "POST") {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes; without it curl would measure the data
        // as a C string. The next option stores the pointer without copying, so iCall.Body must
        // stay unchanged during the transfer.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(iCall.Body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, iCall.Body.constData());
        const QByteArray contentType =
            "Content-Type: " +
            (iCall.ContentType.isEmpty() ? QByteArray("application/octet-stream") : iCall.ContentType);
        curl_slist* list = curl_slist_append(nullptr, contentType.constData());
        // A body goes at once, without waiting for the server's consent first.
        list = curl_slist_append(list, "Expect:");
        headers.reset(list);
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    } else {
        // Any method other than exactly "POST" is sent as a GET, and its Body and ContentType are
        // ignored.
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }
    QByteArray body;
    Perform(transfer, iCall.URL, [&](const THTTPResponseInfo&, const char* iData, std::size_t iCount) {
        body.append(iData, qsizetype(iCount));
    });
    return body;
}

void THTTPClient::Perform(TCurlTransfer& ioTransfer, const QByteArray& iURL, const TBodySink& iSink) {
    ioTransfer.SetProtocols("http,https");
    ioTransfer.SetTimeout(fReadTimeout);
    CURL* handle = ioTransfer.Handle();
    // With CURLAUTH_ANY curl first asks without credentials and then picks a method the server
    // offers, so one call can see a 401 response before the 200.
    curl_easy_setopt(handle, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    const QByteArray userAgent = fUserAgent.toUtf8();
    if (!fUserAgent.isEmpty())
        curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.constData());
    if (!fCAFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, QFile::encodeName(fCAFile).constData());
    if (!fVerifyTLS && iURL.left(5).compare("https", Qt::CaseInsensitive) == 0) {
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
        if (fInstance)
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning, QStringLiteral("TLS certificate verification is switched off for %1")
                                             .arg(QUrl::fromEncoded(iURL).host()));
    }
    // The transfer holds the address of this record, and its sink refers to it and to iSink, so a
    // transfer must not be run again once Perform has returned.
    THTTPResponseInfo info;
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &info);
    // Bodies of answers that are not the awaited data (an authentication challenge, an
    // error page) are dropped.
    ioTransfer.SetSink([&](const char* iData, std::size_t iCount) {
        if (IsSuccess(info.StatusCode) && iSink)
            iSink(info, iData, iCount);
    });
    {
        // Publishing the transfer and testing the flag under one lock leaves no gap in which an
        // Abort could be missed.
        std::lock_guard lock(fLock);
        fTransfer = &ioTransfer;
        if (fAborted.load(std::memory_order_acquire))
            ioTransfer.Abort();
    }
    // Clears fTransfer on return and on an exception alike, before the caller destroys its
    // transfer. Taking the lock makes this wait for an Abort that is still using the pointer.
    struct TDetach {
        THTTPClient& fClient;
        ~TDetach() {
            std::lock_guard lock(fClient.fLock);
            fClient.fTransfer = nullptr;
        }
    } detach{*this};
    ioTransfer.Perform();
    if (!IsSuccess(info.StatusCode))
        throw EMessage(info.StatusLine.isEmpty() ? QStringLiteral("No answer from the server") : info.StatusLine);
}
