/*
 * Carries a one-line request and reply between two starts of the program over a local socket. The
 * second start calls ActivateRunning, which sends the request and blocks until the reply, a
 * failure or a timeout. In the running process Listen ties new connections to Answer, which
 * replies, calls the activation callback and closes the connection. Both sides have to use the
 * same name.
 */
#include "Classes/Instance/SingleInstanceServer.h"

#include "Classes/Routines/TextRoutines.h"

#include <QLocale>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

const QByteArray cRestoreRequest = QByteArrayLiteral("restore\n");
const QByteArray cRestoredReply = QByteArrayLiteral("restored\n");

} // namespace

QString MainWindowClassName(const QString& iRootFolder) {
    QString folder = QLocale().toUpper(iRootFolder);
    // The size check keeps a root folder of "/" from becoming empty.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return QStringLiteral("VELMAR CORAVEL ") + MD5Hex(folder);
}

TSingleInstanceServer::TSingleInstanceServer(std::function<void()> iOnActivate)
    : fOnActivate(std::move(iOnActivate)) {}

TSingleInstanceServer::~TSingleInstanceServer() = default;

bool TSingleInstanceServer::Listen(const QString& iName) {
    fServer = std::make_unique<QLocalServer>();
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(fServer.get(), &QLocalServer::newConnection, fServer.get(), [this] { Answer(); });
    if (fServer->listen(iName))
        return true;
    if (fServer->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answered the caller's activation, so the socket is a dead process's.
    QLocalServer::removeServer(iName);
    return fServer->listen(iName);
}

void TSingleInstanceServer::Answer() {
    // One signal may stand for several waiting connections, so the queue is emptied. Each socket
    // deletes itself once it is disconnected.
    while (QLocalSocket* socket = fServer->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto read = [this, socket] {
            // A request may arrive in pieces; without a full line the handler returns and the next
            // readyRead tries again.
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == cRestoreRequest) {
                socket->write(cRestoredReply);
                // The reply is pushed out before the callback runs, so that slow work in the
                // callback does not use up the caller's timeout.
                socket->flush();
                if (fOnActivate)
                    fOnActivate();
            }
            // A line other than the request ends the connection without a reply, which the other
            // side sees as false.
            socket->disconnectFromServer();
        };
        QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
        // What arrived with the connection raises no further signal.
        read();
    }
}

// The timeout applies to each wait separately, so the whole call can take longer than iTimeoutMs.
bool TSingleInstanceServer::ActivateRunning(const QString& iName, int iTimeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(iName);
    if (!socket.waitForConnected(iTimeoutMs))
        return false;
    socket.write(cRestoreRequest);
    if (!socket.waitForBytesWritten(iTimeoutMs))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(iTimeoutMs))
            return false;
    return socket.readLine() == cRestoredReply;
}
