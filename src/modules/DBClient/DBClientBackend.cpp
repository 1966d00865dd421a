/*
 * Carries database requests to a server over HTTP with libcurl and turns the answers into storage
 * documents. ProcessRequest builds a TExchange from method, path, query and document, hands it to
 * the static Exchange and then judges the status, protocol version and JSON of the returned
 * TAnswer. Exchange itself accepts any status, so its callers must check it. During a transfer the
 * header callback and the body sink fill the same TAnswer, the status line arriving before the
 * body that depends on it.
 */
#include "modules/DBClient/DBClientBackend.h"

#include "DB/Access/DBServerProtocol.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/CurlTransfer.h"
#include "Classes/FileData/HTTPClient.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentJSON.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace {

// Passed to libcurl as the header callback's single user pointer; the answer it points to must
// live until the transfer ends.
struct THeaderState {
    TDBClientBackend::TAnswer* Answer;
};

// Each status line starts the next answer (after a redirect, for instance).
std::size_t HeaderCallback(char* iData, std::size_t iSize, std::size_t iCount, void* iState) {
    auto* answer = static_cast<THeaderState*>(iState)->Answer;
    const std::size_t count = iSize * iCount;
    // libcurl's buffer is not null-terminated, so the length is given explicitly; trimming drops
    // the line's CR and LF.
    const QString line = QString::fromLatin1(iData, qsizetype(count)).trimmed();
    if (line.startsWith(QLatin1String("HTTP/"), Qt::CaseInsensitive)) {
        *answer = TDBClientBackend::TAnswer();
        answer->StatusLine = line;
        // The second space-separated field: "HTTP/1.1 404 Not Found" gives 404. Text that is not a
        // number gives 0, which ProcessRequest treats as a failure.
        answer->Status = line.section(QLatin1Char(' '), 1, 1).toInt();
        return count;
    }
    // The blank line that ends the headers has no colon and falls through, as does a line that
    // starts with one.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon > 0 && line.left(colon).trimmed().compare(QLatin1String(cDBServerProtocolHeader),
                                                        Qt::CaseInsensitive) == 0) {
        answer->HasVersion = true;
        answer->Version = line.mid(colon + 1).trimmed();
    }
    // Returning anything but the full byte count makes libcurl fail the transfer, so ignored
    // headers count as handled too.
    return count;
}

} // namespace

TDBClientBackend::TDBClientBackend(IInstanceDataPtr iInstance, QString iBaseURL, QString iUser,
                                   QString iPassword, TDBBackendOptions iOptions, QString iCAFile)
    : TBaseDBBackend(std::move(iInstance), iOptions), fBaseURL(std::move(iBaseURL)), fUser(std::move(iUser)),
      fPassword(std::move(iPassword)), fCAFile(std::move(iCAFile)) {}

// Runs one blocking transfer and returns what came back, error statuses included. An oversized
// answer raises an exception, and a cancelled progress indicator aborts the transfer from within
// the callbacks.
TDBClientBackend::TAnswer TDBClientBackend::Exchange(const IInstanceDataPtr& iInstance,
                                                     const TExchange& iExchange, const QString& iUser,
                                                     const QString& iPassword, const QString& iCAFile,
                                                     const IProgressIndicatorPtr& iProgressIndicator) {
    const THTTPClient settings(iInstance, true, iExchange.ReadTimeout);
    TCurlTransfer transfer;
    transfer.SetEncodedURL(iExchange.URL);
    transfer.SetCredentials(iUser, iPassword);
    transfer.SetProtocols("http,https");
    transfer.SetTimeout(settings.GetReadTimeout());
    CURL* handle = transfer.Handle();
    // Basic credentials go with the first request, without waiting for a challenge.
    curl_easy_setopt(handle, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    const QByteArray userAgent = settings.GetUserAgent().toUtf8();
    curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.constData());
    const QByteArray caFile = iCAFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    if (!settings.GetVerifyTLS()) {
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
    }

    curl_slist* list = nullptr;
    if (iExchange.SendVersion)
        list = curl_slist_append(list, QByteArray(cDBServerProtocolHeader)
                                           .append(": ")
                                           .append(QByteArray::number(cDBServerProtocolVersion)));
    if (!iExchange.ContentType.isEmpty())
        list = curl_slist_append(list, "Content-Type: " + iExchange.ContentType);
    // A body goes at once, without waiting for the server's consent first.
    list = curl_slist_append(list, "Expect:");
    // libcurl keeps only a pointer to the header list, so it must stay alive until Perform
    // returns; the owner frees it on every way out, exceptions included.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(list, &curl_slist_free_all);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);

    if (iExchange.Method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
        // This replaces only the method word of the request; the body comes from the POSTFIELDS
        // options below, which PUT therefore shares with POST. DELETE gets no body.
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, iExchange.Method.constData());
        if (iExchange.Method != "DELETE") {
            // The size is given because the body may hold zero bytes, as an uploaded file does,
            // where libcurl would otherwise stop counting. The data is not copied, so iExchange
            // must outlive the transfer.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(iExchange.Body.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, iExchange.Body.constData());
        }
    }

    TAnswer answer;
    THeaderState state{&answer};
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &state);
    const bool readBody = iExchange.ReadBody;
    transfer.SetSink([&](const char* iData, std::size_t iCount) {
        if (iProgressIndicator && iProgressIndicator->WasCanceled())
            transfer.Abort();
        // An error's text is read even where a success's body is not.
        if (!readBody && answer.Status >= 200 && answer.Status < 300)
            return;
        // Checked before appending, so the body held never exceeds 268435456 bytes (256 MiB); a
        // block that reaches exactly that size still passes.
        if (answer.Body.size() + qint64(iCount) > cMaxAnswerSize)
            throw EMessage(QStringLiteral("The answer of the database server is too large"));
        answer.Body.append(iData, qsizetype(iCount));
        if (iProgressIndicator && !iExchange.ReportUpload)
            iProgressIndicator->SetPosition(answer.Body.size());
    });
    // Outlives the transfer that reports into it.
    std::int64_t reported = 0;
    if (iProgressIndicator && iExchange.ReportUpload) {
        iProgressIndicator->SetMax(iExchange.Body.size());
        iProgressIndicator->SetPosition(0);
        transfer.SetUploadProgress([&](std::int64_t iSent, std::int64_t) {
            // libcurl reports repeatedly, also when nothing has moved. The position is set only on
            // a change, but cancellation is checked on each call, so a stalled upload can still be
            // stopped.
            if (iSent != reported) {
                reported = iSent;
                iProgressIndicator->SetPosition(iSent);
            }
            if (iProgressIndicator->WasCanceled())
                transfer.Abort();
        });
    }
    transfer.Perform();
    return answer;
}

IPersistentStoragePtr TDBClientBackend::ProcessRequest(const QString& iMethod, const QString& iURL,
                                                       const QString& iStation, TDBUserLevel,
                                                       const IDBPermissionsPtr&,
                                                       const IPersistentStoragePtr& iUploadDocument,
                                                       const IStringsPtr& iParameters,
                                                       const IProgressIndicatorPtr& iProgressIndicator) {
    // The method is compared in exact case, so "get" is refused before anything is sent.
    TExchange exchange;
    exchange.Method = iMethod.toLatin1();
    if (exchange.Method != "GET" && exchange.Method != "DELETE" && exchange.Method != "POST" &&
        exchange.Method != "PUT")
        throw EMessage(QStringLiteral("Invalid method: %1").arg(iMethod));
    // A document passed with GET or DELETE is ignored.
    if (exchange.Method == "POST" || exchange.Method == "PUT") {
        if (!iUploadDocument)
            throw EMessage(QStringLiteral("%1 %2 needs a document").arg(iMethod, iURL));
        exchange.Body = iUploadDocument->AsJSon(true, true).toUtf8();
        exchange.ContentType = "application/json";
    }
    // The path travels as it is; only its characters outside the URL's own are escaped.
    exchange.URL = QUrl(fBaseURL).toEncoded() + QUrl::toPercentEncoding(iURL, "/!$&'()*+,;=:@-._~");
    const QByteArray query = DBQueryString(iParameters, iStation);
    if (!query.isEmpty())
        exchange.URL += '?' + query;
    exchange.ReadBody = exchange.Method != "DELETE";
    exchange.ReadTimeout = THTTPClient::cDefaultReadTimeout;

    const TAnswer answer = Exchange(fInstance, exchange, fUser, fPassword, fCAFile, iProgressIndicator);
    // Checked before the version and the JSON, so that a failed request shows the server's own
    // text, as in "No such item (HTTP/1.1 404 Not Found)". Status 0, when no status line was read,
    // ends here too.
    if (answer.Status < 200 || answer.Status >= 300)
        throw EMessage(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(answer.Body).trimmed(), answer.StatusLine));
    // An answer without the protocol header is accepted; only a differing value is refused. The
    // comparison is made on text.
    if (answer.HasVersion && answer.Version != QString::number(cDBServerProtocolVersion))
        throw EMessage(Translate("Invalid protocol version, need %1, got %2")
                           .arg(cDBServerProtocolVersion)
                           .arg(answer.Version));
    // An empty answer becomes a null document instead of a parse error, so callers can ask the
    // result for its type without testing the pointer.
    if (!exchange.ReadBody || answer.Body.trimmed().isEmpty())
        return std::make_shared<TPersistentNull>();
    try {
        return ParsePersistentJSON(QString::fromUtf8(answer.Body));
    } catch (const std::exception&) {
        // A proxy's page in place of the answer must not pass for an empty result.
        throw EMessage(QStringLiteral("Invalid answer from the database server: %1")
                           .arg(QString::fromUtf8(answer.Body.left(200)).simplified()));
    }
}

// Only a missing, non-text or unknown level falls back to ulManager; a failed request still raises
// its exception. The ulAdmin argument merely fills a parameter that ProcessRequest ignores.
TDBUserLevel TDBClientBackend::GetUserLevel() {
    const IPersistentStoragePtr answer =
        ProcessRequest(QStringLiteral("GET"), QStringLiteral("/permissions/"), QString(),
                       TDBUserLevel::ulAdmin, nullptr, nullptr, nullptr, nullptr);
    if (answer->GetType() == TPersistentType::ptObject)
        if (const IPersistentStoragePtr level = answer->AsObject()->FindValue(QStringLiteral("UserLevel"));
            level && level->GetType() == TPersistentType::ptString) {
            TDBUserLevel result{};
            if (TEnum<TDBUserLevel>::FromKey(level->AsString()->GetValue(), result))
                return result;
        }
    return TDBUserLevel::ulManager;
}
