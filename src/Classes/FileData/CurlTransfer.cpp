/*
 * Runs one libcurl transfer behind a C++ object and turns libcurl's result codes into exceptions.
 * The constructor gives the handle the object's own address and error buffer, the setters add
 * options to that handle, and Perform blocks until the transfer ends. Meanwhile libcurl calls the
 * two static callbacks, which pass data to the sink and upload counts to the progress function.
 * C++ exceptions must not pass through libcurl's C code, so the callbacks park them in fSinkError
 * and Perform throws them again.
 */
#include "Classes/FileData/CurlTransfer.h"

#include "Classes/Object/Exceptions.h"

#include <QUrl>

#include <curl/curl.h>

#include <mutex>
#include <type_traits>

namespace {

void InitializeCurl() {
    static std::once_flag sOnce;
    std::call_once(sOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

QString URLWithoutPassword(const QString& iURL) {
    QUrl url(iURL);
    if (!url.isValid() || url.password().isEmpty())
        return iURL;
    url.setPassword(QString());
    return url.toString();
}

TCurlTransfer::TCurlTransfer() {
    InitializeCurl();
    fHandle = curl_easy_init();
    if (!fHandle)
        throw EMessage(QStringLiteral("Cannot create a network transfer"));
    // The handle keeps the raw addresses of this buffer and, below, of the object, so both must
    // stay in place while the handle lives.
    curl_easy_setopt(fHandle, CURLOPT_ERRORBUFFER, fErrorBuffer);
    curl_easy_setopt(fHandle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(fHandle, CURLOPT_WRITEFUNCTION, &TCurlTransfer::WriteCallback);
    curl_easy_setopt(fHandle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(fHandle, CURLOPT_XFERINFOFUNCTION, &TCurlTransfer::ProgressCallback);
    curl_easy_setopt(fHandle, CURLOPT_XFERINFODATA, this);
    // libcurl leaves the progress callback uncalled by default; without it Abort would go
    // unnoticed while no data arrives.
    curl_easy_setopt(fHandle, CURLOPT_NOPROGRESS, 0L);
    // Certificates are checked unless a caller switches that off explicitly.
    curl_easy_setopt(fHandle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(fHandle, CURLOPT_SSL_VERIFYHOST, 2L);
}

TCurlTransfer::~TCurlTransfer() {
    curl_easy_cleanup(fHandle);
}

void TCurlTransfer::SetTimeout(int iMilliseconds) {
    if (iMilliseconds <= 0)
        return;
    curl_easy_setopt(fHandle, CURLOPT_CONNECTTIMEOUT_MS, long(iMilliseconds));
    // libcurl measures a stalled transfer in whole seconds.
    curl_easy_setopt(fHandle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounded up, because 0 would switch the stall check off: 500 ms gives 1 s, 1500 ms gives 2 s.
    curl_easy_setopt(fHandle, CURLOPT_LOW_SPEED_TIME, long((iMilliseconds + 999) / 1000));
}

void TCurlTransfer::SetURL(const QString& iURL) {
    QUrl url(iURL);
    // The user information must be read before it is removed from the URL; a URL without any
    // leaves earlier credentials in place.
    if (!url.userInfo().isEmpty()) {
        SetCredentials(url.userName(), url.password());
        url.setUserInfo(QString());
    }
    fURL = url.toEncoded();
    curl_easy_setopt(fHandle, CURLOPT_URL, fURL.constData());
}

void TCurlTransfer::SetEncodedURL(const QByteArray& iURL) {
    fURL = iURL;
    curl_easy_setopt(fHandle, CURLOPT_URL, fURL.constData());
}

void TCurlTransfer::SetCredentials(const QString& iUser, const QString& iPassword) {
    fUser = iUser.toUtf8();
    fPassword = iPassword.toUtf8();
    curl_easy_setopt(fHandle, CURLOPT_USERNAME, fUser.constData());
    curl_easy_setopt(fHandle, CURLOPT_PASSWORD, fPassword.constData());
}

void TCurlTransfer::SetProtocols(const char* iProtocols) {
    curl_easy_setopt(fHandle, CURLOPT_PROTOCOLS_STR, iProtocols);
    curl_easy_setopt(fHandle, CURLOPT_REDIR_PROTOCOLS_STR, iProtocols);
}

void TCurlTransfer::Perform() {
    fErrorBuffer[0] = 0;
    fSinkError = nullptr;
    const CURLcode code = curl_easy_perform(fHandle);
    // Asked before the code, since libcurl reports a throwing sink only as a general write or
    // callback error.
    if (fSinkError)
        std::rethrow_exception(fSinkError);
    if (code == CURLE_OK)
        return;
    if (Aborted())
        throw EMessage(QStringLiteral("The transfer was aborted"));
    const QString text = fErrorBuffer[0] ? QString::fromUtf8(fErrorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    throw EMessage(text.trimmed());
}

std::size_t TCurlTransfer::WriteCallback(char* iData, std::size_t iSize, std::size_t iCount, void* iSelf) {
    auto* self = static_cast<TCurlTransfer*>(iSelf);
    const std::size_t count = iSize * iCount;
    // Any return value other than the block's size makes libcurl end the transfer.
    if (self->Aborted())
        return 0;
    try {
        if (self->fSink)
            self->fSink(iData, count);
    } catch (...) {
        self->fSinkError = std::current_exception();
        return 0;
    }
    return self->Aborted() ? 0 : count;
}

static_assert(std::is_same_v<curl_off_t, std::int64_t>, "libcurl's progress callback takes our sizes");

int TCurlTransfer::ProgressCallback(void* iSelf, std::int64_t, std::int64_t, std::int64_t iUploadTotal,
                                    std::int64_t iUploaded) {
    auto* self = static_cast<TCurlTransfer*>(iSelf);
    if (self->Aborted())
        return 1;
    // Ticks also come while nothing is being uploaded; the total is then 0 and there is nothing to
    // report.
    if (!self->fUploadProgress || iUploadTotal <= 0)
        return 0;
    try {
        self->fUploadProgress(iUploaded, iUploadTotal);
    } catch (...) {
        self->fSinkError = std::current_exception();
        return 1;
    }
    return self->Aborted() ? 1 : 0;
}
