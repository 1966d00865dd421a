#include "modules/TCPRemote/TCPServerRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/SystemRoutines.h"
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
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

const QByteArray cAuthRequired = QByteArrayLiteral("AUTH REQUIRED\r\n");
const QByteArray cAuthOK = QByteArrayLiteral("AUTH OK\r\n");
// The wait after a failed "AUTH" of an address doubles with each further one, up to the last step.
constexpr std::chrono::milliseconds cFirstAuthPause{250};
constexpr std::chrono::milliseconds cLastAuthPause{8000};
constexpr std::chrono::minutes cForgetFailuresAfter{15};
// Addresses remembered at most; beyond, the one that failed longest ago is forgotten (peers
// of many addresses must not grow the table without bound).
constexpr std::size_t cMaxRememberedPeers = 4096;
constexpr std::size_t cMaxPendingReplies = 256;
// How often a connection that waits for its commands looks whether one is through.
constexpr std::chrono::milliseconds cInFlightPoll{2};

// What the server remembers of an address's failed "AUTH"s.
struct TPeerFailures {
    int Failures = 0;
    TClock::time_point LastFailure;
    // No attempt of the address is checked before this.
    TClock::time_point NextCheck;
    // Attempts scheduled and not yet answered.
    int Waiting = 0;
};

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
    // Makes room for one more connection; false when every connection has proven itself.
    bool MakeRoom();
    // When an attempt of iPeer is to be answered (the verdict, iRight, is known now and
    // delays the address's next attempts when it is a failure); none when too many attempts
    // of the address wait already. A scheduled attempt ends with AuthDone.
    std::optional<TClock::time_point> ScheduleAuth(const QString& iPeer, bool iRight);
    void AuthDone(const QString& iPeer);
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
    std::map<QString, TPeerFailures> PeerFailures;
    bool Stopping = false;
    std::unique_ptr<TSimpleThread> Thread;
};

struct TTCPServerRemote::TSession : std::enable_shared_from_this<TSession> {
    TSession(TServer& iServer, asio::ip::tcp::socket iSocket, QString iPeer)
        : Server(iServer), Socket(std::move(iSocket)), Peer(std::move(iPeer)), Pause(Server.Context),
          Deadline(Server.Context), Throttle(Server.Context), Since(TClock::now()),
          Authenticated(Server.Password.isEmpty()) {}

    void Start() {
        Server.Log(TLogCategory::lcInfo, Translate("Connect from %1").arg(Peer));
        Deadline.expires_after(cLoginDeadline);
        Deadline.async_wait([self = shared_from_this()](const asio::error_code& iError) {
            if (iError || self->Proven)
                return;
            self->Server.Log(
                TLogCategory::lcWarning,
                Translate("No authentication from %1 in time, connection closed").arg(self->Peer));
            self->Close();
        });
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
    // Handles the complete lines of what arrived; reads on when it is through, or once an
    // "AUTH" has been answered.
    void Process() {
        while (Open) {
            if (Authenticated && !RoomForACommand())
                return WaitForCommands();
            const qsizetype end = Pending.indexOf('\n');
            if (end < 0) {
                if (Line.size() + Pending.size() > cMaxLineLength)
                    return CutOff(Translate("Line too long from %1, connection closed"));
                Line.append(Pending);
                Pending.clear();
                break;
            }
            if (Line.size() + end > cMaxLineLength)
                return CutOff(Translate("Line too long from %1, connection closed"));
            Line.append(Pending.constData(), end);
            Pending.remove(0, end + 1);
            if (Line.endsWith('\r'))
                Line.chop(1);
            const QByteArray line = std::exchange(Line, QByteArray());
            if (Authenticated) {
                Proven = true;
                std::weak_ptr<const IBaseMessage> command =
                    Server.Owner.ExecuteCommand(CommandOfLine(AnsiToString(line), Server.Prefix));
                if (!command.expired())
                    InFlight.push_back(std::move(command));
                continue;
            }
            if (++LinesBeforeAuth > cMaxLinesBeforeAuth)
                return CutOff(Translate("Too many lines without authentication from %1, connection closed"));
            if (!line.startsWith("AUTH ")) {
                Send(cAuthRequired);
                continue;
            }
            // The answer waits for the address's turn; so does reading on.
            const bool right = SameSecret(line, QByteArrayLiteral("AUTH ") + Server.Password.toUtf8());
            const std::optional<TClock::time_point> at = Server.ScheduleAuth(Peer, right);
            if (!at)
                return CutOff(Translate("Too many authentication attempts from %1, connection closed"));
            AuthWaiting = true;
            Pause.expires_at(*at);
            Pause.async_wait([self = shared_from_this(), right](const asio::error_code& iError) {
                if (iError)
                    return;
                self->Answer(right);
                self->Process();
            });
            return;
        }
        if (Open)
            Read();
    }
    bool RoomForACommand() {
        std::erase_if(InFlight,
                      [](const std::weak_ptr<const IBaseMessage>& iCommand) { return iCommand.expired(); });
        return InFlight.size() < std::size_t(cMaxCommandsInFlight);
    }
    // Neither reads nor looks at what was read until a command is through.
    void WaitForCommands() {
        Throttle.expires_after(cInFlightPoll);
        Throttle.async_wait([self = shared_from_this()](const asio::error_code& iError) {
            if (iError || !self->Open)
                return;
            if (self->RoomForACommand())
                self->Process();
            else
                self->WaitForCommands();
        });
    }
    // The answer to an "AUTH"; a failure is logged with the peer, never with what it sent.
    void Answer(bool iRight) {
        EndAuthWait();
        if (iRight) {
            Authenticated = true;
            Proven = true;
            Send(cAuthOK);
            return;
        }
        Server.Log(TLogCategory::lcWarning, Translate("Failed authentication from %1").arg(Peer));
        Send(cAuthRequired);
    }
    void EndAuthWait() {
        if (std::exchange(AuthWaiting, false))
            Server.AuthDone(Peer);
    }
    void Send(const QByteArray& iText) {
        // A peer that sends without reading the answers must not make them pile up.
        if (Outbox.size() >= cMaxPendingReplies)
            return CutOff(Translate("Replies not read by %1, connection closed"));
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
    // iReason holds "%1" for the peer.
    void CutOff(const QString& iReason) {
        Server.Log(TLogCategory::lcWarning, iReason.arg(Peer));
        Close();
    }
    void Close() {
        if (!Open)
            return;
        Open = false;
        EndAuthWait();
        asio::error_code ignored;
        Pause.cancel();
        Deadline.cancel();
        Throttle.cancel();
        Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        Socket.close(ignored);
        Server.Log(TLogCategory::lcInfo, Translate("Disconnect from %1").arg(Peer));
        Server.Sessions.erase(shared_from_this());
    }

    TServer& Server;
    asio::ip::tcp::socket Socket;
    const QString Peer;
    asio::steady_timer Pause;
    asio::steady_timer Deadline;
    asio::steady_timer Throttle;
    const TClock::time_point Since;
    bool Authenticated;
    // Authenticated, or without a password, sent a line: only such a connection may stay
    // past the login deadline or keep its place when the connections are all taken.
    bool Proven = false;
    bool Open = true;
    // Whether an "AUTH" of this connection is scheduled and not yet answered.
    bool AuthWaiting = false;
    int LinesBeforeAuth = 0;
    std::array<char, 4096> Buffer{};
    // Received and not yet looked at; the line being read.
    QByteArray Pending;
    QByteArray Line;
    std::deque<QByteArray> Outbox;
    // This connection's commands that the program may not have handled yet.
    std::vector<std::weak_ptr<const IBaseMessage>> InFlight;
};

void TTCPServerRemote::TServer::Accept(asio::ip::tcp::acceptor& iAcceptor) {
    iAcceptor.async_accept([this, &iAcceptor](const asio::error_code& iError, asio::ip::tcp::socket iSocket) {
        if (Stopping)
            return;
        if (!iError) {
            SetCloseOnExec(iSocket.native_handle());
            asio::error_code error;
            const auto remote = iSocket.remote_endpoint(error);
            const QString peer = error ? QString() : QString::fromStdString(remote.address().to_string());
            if (!MakeRoom()) {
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

bool TTCPServerRemote::TServer::MakeRoom() {
    if (int(Sessions.size()) < cMaxConnections)
        return true;
    std::shared_ptr<TSession> oldest;
    for (const auto& session : Sessions)
        if (!session->Proven && (!oldest || session->Since < oldest->Since))
            oldest = session;
    if (!oldest)
        return false;
    oldest->CutOff(Translate("Too many connections, closed the oldest unauthenticated one from %1"));
    return true;
}

std::optional<TClock::time_point> TTCPServerRemote::TServer::ScheduleAuth(const QString& iPeer, bool iRight) {
    const TClock::time_point now = TClock::now();
    auto found = PeerFailures.find(iPeer);
    if (found != PeerFailures.end() && found->second.Waiting == 0 && found->second.NextCheck <= now &&
        now - found->second.LastFailure > cForgetFailuresAfter) {
        PeerFailures.erase(found);
        found = PeerFailures.end();
    }
    if (found == PeerFailures.end()) {
        if (PeerFailures.size() >= cMaxRememberedPeers) {
            auto forget = PeerFailures.end();
            for (auto i = PeerFailures.begin(); i != PeerFailures.end(); ++i)
                if (i->second.Waiting == 0 &&
                    (forget == PeerFailures.end() || i->second.LastFailure < forget->second.LastFailure))
                    forget = i;
            if (forget != PeerFailures.end())
                PeerFailures.erase(forget);
        }
        found = PeerFailures.emplace(iPeer, TPeerFailures()).first;
    }
    TPeerFailures& peer = found->second;
    const TClock::time_point at = std::max(now, peer.NextCheck);
    // Only attempts that wait are bounded: many clients behind one address may log in at once.
    if (at > now && peer.Waiting >= cMaxWaitingAuths)
        return std::nullopt;
    if (!iRight) {
        ++peer.Failures;
        peer.LastFailure = at;
        peer.NextCheck =
            at + std::min(cLastAuthPause, cFirstAuthPause * (1 << std::min(peer.Failures - 1, 5)));
    }
    ++peer.Waiting;
    return at;
}

void TTCPServerRemote::TServer::AuthDone(const QString& iPeer) {
    const auto found = PeerFailures.find(iPeer);
    if (found != PeerFailures.end() && found->second.Waiting > 0)
        --found->second.Waiting;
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
            SetCloseOnExec(acceptor->native_handle());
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
