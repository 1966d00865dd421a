/*
 * Downloads a file over HTTP, HTTPS or FTP, choosing the transfer by the URL's scheme. The
 * action's user and password are put into the URL first, and texts meant for the caption and the
 * log are made from a form without them.
 */
#include "Playlist/Actions/DownloadFileAction.h"

#include "Classes/FileData/FTPDownload.h"
#include "Classes/FileData/HTTPClient.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QSaveFile>
#include <QUrl>

namespace {

constexpr int cHTTPReadTimeout = 10000;

void HTTPDownloadFile(const IInstanceDataPtr& iInstance, const QUrl& iURL, const QString& iDestFile) {
    // QSaveFile writes to a temporary file and drops it on destruction unless commit was reached,
    // so an exception from the transfer needs no cleanup here.
    QSaveFile file(iDestFile);
    if (!file.open(QIODevice::WriteOnly))
        throw EMessage(QStringLiteral("Cannot create file \"%1\": %2").arg(iDestFile, file.errorString()));
    THTTPClient client(iInstance, true, cHTTPReadTimeout);
    client.Get(iURL.toString(), [&](const THTTPResponseInfo&, const char* iData, std::size_t iCount) {
        // A short write counts as a failure; throwing leaves the function before commit.
        if (file.write(iData, qint64(iCount)) != qint64(iCount))
            throw EMessage(QStringLiteral("Cannot write file \"%1\": %2").arg(iDestFile, file.errorString()));
    });
    if (!file.commit())
        throw EMessage(QStringLiteral("Cannot write file \"%1\": %2").arg(iDestFile, file.errorString()));
}

} // namespace

QString TDownloadFileAction::GetCaption() {
    return QStringLiteral("%1: %2").arg(GetObjectClassDescription(), NameWithoutUserInfo(GetURL()));
}

void TDownloadFileAction::DoExecute(qint32, qint32) {
    if (fLocalFilename.isEmpty())
        throw EMessage(Translate("No local filename was specified."));
    QUrl url(fURL);
    const QString protocol = fURL.section(QLatin1Char(':'), 0, 0);
    const QString scheme = protocol.toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") &&
                           scheme != QStringLiteral("ftp")))
        throw EMessage(Translate("Protocol not supported: %1").arg(protocol));
    url.setScheme(scheme);
    // This must come before the transfer, since the HTTP branch receives its credentials only
    // inside the URL.
    url.setUserName(fUser);
    url.setPassword(fPassword);
    const QString shown = NameWithoutUserInfo(url.toString());
    const ILoggerPtr logger = fInstance->GetLogger();
    logger->SystemLog(TLogCategory::lcInfo, Translate("Downloading %1 to %2").arg(shown, fLocalFilename));
    try {
        // FTP takes host, port, path and credentials as separate arguments; a URL without a port
        // uses 21.
        if (scheme == QStringLiteral("ftp"))
            FTPDownloadFile(fInstance, url.host(), QString::number(url.port(21)), url.path(), fLocalFilename,
                            fUser, fPassword);
        else
            HTTPDownloadFile(fInstance, url, fLocalFilename);
    } catch (const Exception& e) {
        RaiseWithoutUserInfo(e, url.toString());
    }
    // A failed transfer leaves through the handler above, so this line reports success.
    logger->SystemLog(TLogCategory::lcInfo, Translate("Download of %1 finished").arg(shown));
}
