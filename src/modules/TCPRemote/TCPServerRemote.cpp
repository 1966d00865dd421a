#include "modules/TCPRemote/TCPServerRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/Translation.h"
#include "modules/TCPRemote/TextCommandLine.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <set>
#include <string>

namespace {

const QByteArray cAuthRequired = QByteArrayLiteral("AUTH REQUIRED\r\n");
const QByteArray cAuthOK = QByteArrayLiteral("AUTH OK\r\n");
// The pause after a failed "AUTH" doubles with each further one, up to the last step.
constexpr int cFirstAuthPause = 250;
constexpr int cLastAuthPause = 8000;
constexpr std::size_t cMaxPendingReplies = 256;

} // namespace

struct TTCPServerRemote::TServer {
    TServer(TTCPServerRemote& iOwner, QString iPassword, QString iPrefix)
        : Owner(iOwner), Password(std::move(iPassword)), Prefix(std::move(iPrefix)) {}
    // The thread ends once the connections and listeners are closed; it takes no lock of
    // the remote, so the remote may wait for it under its update.
    ~TServer() {
        if (!Thread)
            return;
        asio::post(Context, [this] { Stop(); });
        Thread->TerminateAndWait();
    }
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    void Log(TLogCategory iCategory, const QString& iText) {
        Owner.fInstance->GetLogger()->SystemLog(
            iCategory, QStringLiteral("%1: %2").arg(Translate("TCP/IP Server"), iText));
    }
    void Accept(asio::ip::tcp::acceptor& iAcceptor);
    // On the server's thread.
    void Stop();

    TTCPServerRemote& Owner;
    // Copies of the settings at activation: a change restarts the server.
    const QString Password;
    const QString Prefix;
    asio::io_context Context;
    std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> Acceptors;
    // The server's thread's own.
    std::set<std::shared_ptr<TSession>> Sessions;
    bool Stopping = false;
    std::unique_ptr<TSimpleThread> Thread;
};

struct TTCPServerRemote::TSession : std::enable_shared_from_this<TSession> {
    TSession(TServer& iServer, asio::ip::tcp::socket iSocket, QString iPeer)
        : Server(iServer), Socket(std::move(iSocket)), Peer(std::move(iPeer)), Pause(Server.Context),
          Authenticated(Server.Password.isEmpty()) {}

    void Start() {
        Server.Log(TLogCategory::lcInfo, Translate("Connect from %1").arg(Peer));
        Read();
    }
    void Read() {
        Socket.async_read_some(asio::buffer(Buffer), [self = shared_from_this()](
                                                         const asio::error_code& iError, std::size_t iCount) {
            if (iError) {
                self->Close();
                return;
            }
            self->Pending.append(self->Buffer.data(), qsizetype(iCount));
            self->Process();
        });
    }
    // Handles the complete lines of what arrived; reads on when it is through, or after
    // the pause that a failed authentication asks for.
    void Process() {
        while (Open) {
            const qsizetype end = Pending.indexOf('\n');
            if (end < 0) {
                if (Line.size() + Pending.size() > cMaxLineLength)
                    return CutOff();
                Line.append(Pending);
                Pending.clear();
                break;
            }
            if (Line.size() + end > cMaxLineLength)
                return CutOff();
            Line.append(Pending.constData(), end);
            Pending.remove(0, end + 1);
            if (Line.endsWith('\r'))
                Line.chop(1);
            const QByteArray line = std::exchange(Line, QByteArray());
            if (const int pause = HandleLine(line); pause > 0) {
                Pause.expires_after(std::chrono::milliseconds(pause));
                Pause.async_wait([self = shared_from_this()](const asio::error_code& iError) {
                    if (!iError)
                        self->Process();
                });
                return;
            }
        }
        if (Open)
            Read();
    }
    // The pause before the next line is read, in ms.
    int HandleLine(const QByteArray& iLine) {
        if (!Authenticated) {
            if (SameSecret(iLine, QByteArrayLiteral("AUTH ") + Server.Password.toUtf8())) {
                Authenticated = true;
                Send(cAuthOK);
                return 0;
            }
            Send(cAuthRequired);
            if (!iLine.startsWith("AUTH "))
                return 0;
            // Guessing is slowed down; the attempt is logged without what was sent.
            ++Failures;
            Server.Log(TLogCategory::lcWarning, Translate("Failed authentication from %1").arg(Peer));
            return std::min(cLastAuthPause, cFirstAuthPause << std::min(Failures - 1, 6));
        }
        Server.Owner.ExecuteCommand(CommandOfLine(AnsiToString(iLine), Server.Prefix));
        return 0;
    }
    void Send(const QByteArray& iText) {
        // A peer that sends without reading the answers must not make them pile up.
        if (Outbox.size() >= cMaxPendingReplies) {
            Server.Log(TLogCategory::lcWarning,
                       Translate("Replies not read by %1, connection closed").arg(Peer));
            Close();
            return;
        }
        Outbox.push_back(iText);
        if (Outbox.size() == 1)
            WriteNext();
    }
    void WriteNext() {
        asio::async_write(Socket,
                          asio::buffer(Outbox.front().constData(), std::size_t(Outbox.front().size())),
                          [self = shared_from_this()](const asio::error_code& iError, std::size_t) {
                              if (iError) {
                                  self->Close();
                                  return;
                              }
                              self->Outbox.pop_front();
                              if (!self->Outbox.empty())
                                  self->WriteNext();
                          });
    }
    void CutOff() {
        Server.Log(TLogCategory::lcWarning, Translate("Line too long from %1, connection closed").arg(Peer));
        Close();
    }
    void Close() {
        if (!Open)
            return;
        Open = false;
        asio::error_code ignored;
        Pause.cancel();
        Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        Socket.close(ignored);
        Server.Log(TLogCategory::lcInfo, Translate("Disconnect from %1").arg(Peer));
        Server.Sessions.erase(shared_from_this());
    }

    TServer& Server;
    asio::ip::tcp::socket Socket;
    const QString Peer;
    asio::steady_timer Pause;
    bool Authenticated;
    bool Open = true;
    int Failures = 0;
    std::array<char, 4096> Buffer{};
    // Received and not yet looked at; the line being read.
    QByteArray Pending;
    QByteArray Line;
    std::deque<QByteArray> Outbox;
};

void TTCPServerRemote::TServer::Accept(asio::ip::tcp::acceptor& iAcceptor) {
    iAcceptor.async_accept([this, &iAcceptor](const asio::error_code& iError, asio::ip::tcp::socket iSocket) {
        if (Stopping)
            return;
        if (!iError) {
            asio::error_code error;
            const auto remote = iSocket.remote_endpoint(error);
            const QString peer = error ? QString() : QString::fromStdString(remote.address().to_string());
            if (int(Sessions.size()) >= cMaxConnections) {
                Log(TLogCategory::lcWarning, Translate("Too many connections, refused %1").arg(peer));
                iSocket.close(error);
            } else {
                auto session = std::make_shared<TSession>(*this, std::move(iSocket), peer);
                Sessions.insert(session);
                session->Start();
            }
        }
        Accept(iAcceptor);
    });
}

void TTCPServerRemote::TServer::Stop() {
    Stopping = true;
    asio::error_code ignored;
    for (const auto& acceptor : Acceptors)
        acceptor->close(ignored);
    // Close takes the session out of the set.
    const std::set<std::shared_ptr<TSession>> sessions = Sessions;
    for (const auto& session : sessions)
        session->Close();
}

TTCPServerRemote::TTCPServerRemote(const IInstanceDataPtr& iInstance) : TBaseRemote(iInstance) {}

TTCPServerRemote::~TTCPServerRemote() = default;

QStringList TTCPServerRemote::BindAddresses(const QString& iBindIP, const QString& iPassword) {
    static const QRegularExpression cSeparator(QStringLiteral("\\s*(,|;)\\s*"));
    QStringList addresses;
    for (const QString& piece : iBindIP.trimmed().split(cSeparator)) {
        if (!piece.isEmpty())
            addresses << piece;
        else
            addresses << (iPassword.isEmpty() ? QStringLiteral("127.0.0.1") : QStringLiteral("0.0.0.0"));
    }
    return addresses;
}

void TTCPServerRemote::DoActivate() {
    TBaseRemote::DoActivate();
    auto server = std::make_unique<TServer>(*this, fPassword, fCommandPrefix);
    for (const QString& address : BindAddresses(fBindIP, fPassword)) {
        asio::error_code error;
        const asio::ip::address local = asio::ip::make_address(address.toStdString(), error);
        if (error)
            throw EMessage(Translate("Invalid bind address %1: %2")
                               .arg(address, QString::fromStdString(error.message())));
        auto acceptor = std::make_unique<asio::ip::tcp::acceptor>(server->Context);
        const asio::ip::tcp::endpoint endpoint(local, asio::ip::port_type(fPort));
        acceptor->open(endpoint.protocol(), error);
        if (!error)
            acceptor->set_option(asio::socket_base::reuse_address(true), error);
        if (!error)
            acceptor->bind(endpoint, error);
        if (!error)
            acceptor->listen(asio::socket_base::max_listen_connections, error);
        if (error)
            throw EMessage(Translate("Cannot listen on %1:%2: %3")
                               .arg(address)
                               .arg(fPort)
                               .arg(QString::fromStdString(error.message())));
        server->Acceptors.push_back(std::move(acceptor));
    }
    for (const auto& acceptor : server->Acceptors)
        server->Accept(*acceptor);
    TServer* running = server.get();
    server->Thread = std::make_unique<TSimpleThread>(
        false, [running] { running->Context.run(); }, QStringLiteral("TCPServerRemote"));
    fServer = std::move(server);
}

void TTCPServerRemote::DoDeactivate() {
    fServer.reset();
    TBaseRemote::DoDeactivate();
}
