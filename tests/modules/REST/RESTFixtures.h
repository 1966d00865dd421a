#pragma once

#include "Classes/Object/Factory.h"
#include "Classes/RemoteFixtures.h"
#include "modules/REST/CoreRESTPlugin.h"
#include "modules/REST/RESTPasswordDigest.h"
#include "modules/REST/RESTRemote.h"
#include "modules/TCPRemote/SocketFixtures.h"
#include "Playlist/REST/PlaylistReadRESTPlugin.h"

#include <QMap>
#include <QProcess>
#include <QUrl>

// The settings of a server that speaks TLS with a self-signed certificate for 127.0.0.1 that
// the openssl program makes in iFolder; empty, with oError, when it cannot be made.
inline QStringList TLSSettings(const QString& iFolder, QString& oError) {
    const QString certificate = iFolder + "/cert.pem", key = iFolder + "/key.pem";
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                              "/CN=127.0.0.1", "-keyout", key, "-out", certificate});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        oError = "openssl: " + QString::fromUtf8(openssl.readAllStandardError());
        return {};
    }
    return {"HTTPS=on", "CertificateFile=" + certificate, "PrivateKeyFile=" + key};
}

// One answer of the server as it came over the socket.
struct THTTPAnswer {
    int Status = 0;
    // Names in lower case.
    QMap<QByteArray, QByteArray> Headers;
    QByteArray Body;
};

inline THTTPAnswer ParseAnswer(const QByteArray& iRaw) {
    THTTPAnswer answer;
    const qsizetype end = iRaw.indexOf("\r\n\r\n");
    const QByteArray head = end < 0 ? iRaw : iRaw.left(end);
    answer.Body = end < 0 ? QByteArray() : iRaw.mid(end + 4);
    const QList<QByteArray> lines = head.split('\n');
    if (!lines.isEmpty()) {
        const QList<QByteArray> status = lines[0].trimmed().split(' ');
        if (status.size() >= 2)
            answer.Status = status[1].toInt();
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            answer.Headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    return answer;
}

inline QByteArray BasicAuthorization(const QString& iUser, const QString& iPassword) {
    return "Authorization: Basic " + (iUser + QLatin1Char(':') + iPassword).toUtf8().toBase64() + "\r\n";
}

// Sends one request on a connection of its own, which the server closes after answering.
inline THTTPAnswer Call(int iPort, const QByteArray& iMethod, const QByteArray& iPath,
                        const QByteArray& iHeaders = QByteArray(), const QByteArray& iBody = QByteArray()) {
    TTestConnection connection;
    if (!connection.Connect(iPort))
        return {};
    QByteArray request =
        iMethod + ' ' + iPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + iHeaders;
    if (!iBody.isNull())
        request += "Content-Length: " + QByteArray::number(iBody.size()) + "\r\n";
    request += "\r\n" + iBody;
    if (!connection.Send(request))
        return {};
    connection.WaitForClose();
    return ParseAnswer(connection.ReadFor(std::chrono::milliseconds(0)));
}

inline QByteArray FormBody(const QByteArray& iCommand) {
    return "command=" + QUrl::toPercentEncoding(QString::fromUtf8(iCommand));
}
inline const QByteArray cFormType = "Content-Type: application/x-www-form-urlencoded\r\n";

// An instance with the REST plug-ins registered as the program registers them, and REST
// servers on free loopback ports.
class TRESTFixture : public TRemoteFixture {
public:
    TRESTFixture() {
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IRESTPlugin>(TPlaylistReadRESTPlugin::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IRESTPlugin>(TExecuteCommandRESTPlugin::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IRESTPlugin>(TGeneralReadRESTPlugin::ClassType().CreateAdapter(), 0);
    }
    // A running server with the account "studio" (password "secret") and iConfig besides.
    std::shared_ptr<TRESTRemote> AddServer(QStringList iConfig = {}) {
        fPort = FreeLoopbackPort();
        iConfig << QStringLiteral("Port=%1").arg(fPort) << QStringLiteral("BindAddress=127.0.0.1");
        if (!iConfig.join('\n').contains(QStringLiteral("User0=")))
            iConfig << QStringLiteral("User0=studio")
                    << QStringLiteral("Password0=%1").arg(Digest("studio", "secret"));
        const auto remote = AddRemote<TRESTRemote>(iConfig);
        // Another test process may have picked the same port in the moment between the probe
        // and this bind; the one that lost the bind picks again, or its clients would talk to
        // the other process's server.
        for (int attempt = 0; attempt < 20 && remote->GetListeningPort() != fPort; ++attempt) {
            remote->SetActive(false);
            fPort = FreeLoopbackPort();
            remote->SetPort(quint16(fPort));
            remote->SetActive(true);
        }
        EXPECT_EQ(remote->GetListeningPort(), fPort) << "the REST server listens on no free port";
        return remote;
    }
    // One slow hash per account and test run is enough.
    static QString Digest(const QString& iUser, const QString& iPassword) {
        static std::map<std::pair<QString, QString>, QString> digests;
        QString& digest = digests[{iUser, iPassword}];
        if (digest.isEmpty())
            digest = RESTPasswordDigest(iUser, iPassword);
        return digest;
    }
    THTTPAnswer Get(const QByteArray& iPath,
                    const QByteArray& iHeaders = BasicAuthorization("studio", "secret")) {
        return Call(fPort, "GET", iPath, iHeaders);
    }
    THTTPAnswer Post(const QByteArray& iPath, const QByteArray& iBody,
                     const QByteArray& iHeaders = BasicAuthorization("studio", "secret")) {
        return Call(fPort, "POST", iPath, iHeaders + cFormType, iBody);
    }

    int fPort = 0;
};
