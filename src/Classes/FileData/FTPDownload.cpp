/*
 * Fetches one FTP file synchronously: it builds the URL from its parts, configures a TCurlTransfer
 * and streams the body through a sink into a QSaveFile. Perform returns only after the last block
 * was written, and the commit that follows puts the file in place. An exception on the way skips
 * the commit, and QSaveFile then discards its temporary file.
 */
#include "Classes/FileData/FTPDownload.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/CurlTransfer.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace {
constexpr int cFTPTimeout = 10000;
} // namespace

QString FTPDefaultPassword(const IInstanceDataPtr& iInstance) {
    return iInstance->GetConfig()->ReadPassword(cMainCategory, QStringLiteral("FileManagement"),
                                                QStringLiteral("FTPDefaultPassword"),
                                                QStringLiteral("guestuser@guestuser"));
}

void FTPDownloadFile(const IInstanceDataPtr& iInstance, const QString& iHost, const QString& iPort,
                     const QString& iSourceFile, const QString& iDestFile, const QString& iUser,
                     const QString& iPassword) {
    bool ok = false;
    int port = iPort.toInt(&ok);
    // Text, an empty string and numbers outside 1 to 65535 all end at the standard port: "2121"
    // stays 2121, "70000" becomes 21.
    if (!ok || port <= 0 || port > 65535)
        port = 21;
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(iHost);
    url.setPort(port);
    url.setPath(iSourceFile.startsWith(QLatin1Char('/')) ? iSourceFile : QLatin1Char('/') + iSourceFile);

    TCurlTransfer transfer;
    transfer.SetProtocols("ftp");
    transfer.SetTimeout(cFTPTimeout);
    transfer.SetURL(url.toString());
    // Set apart from the URL, which is built without user information, so SetURL finds no
    // credentials in it to apply.
    transfer.SetCredentials(iUser.isEmpty() ? QStringLiteral("anonymous") : iUser,
                            iPassword.isEmpty() ? FTPDefaultPassword(iInstance) : iPassword);
    CURL* handle = transfer.Handle();
    curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 1L); // passive: EPSV, then PASV
    curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L); // binary (type I)

    QSaveFile file(iDestFile);
    if (!file.open(QIODevice::WriteOnly))
        throw EMessage(QStringLiteral("Cannot create file \"%1\": %2").arg(iDestFile, file.errorString()));
    transfer.SetSink([&](const char* iData, std::size_t iCount) {
        // A short write, as on a full disk, throws here and so stops the transfer through Perform.
        if (file.write(iData, qint64(iCount)) != qint64(iCount))
            throw EMessage(QStringLiteral("Cannot write file \"%1\": %2").arg(iDestFile, file.errorString()));
    });
    transfer.Perform();
    if (!file.commit())
        throw EMessage(QStringLiteral("Cannot write file \"%1\": %2").arg(iDestFile, file.errorString()));
}
