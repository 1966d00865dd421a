/*
 * Keeps one TCP connection in the wanted state from a connect thread and polls it for input from a
 * receive thread. Each update copies the settings and wakes the connect thread, which compares
 * them with the current connection and closes, opens or keeps it. Received bytes gather in a
 * buffer that derived classes cut into messages, for instance with TakeLine. The connection, its
 * target and its generation number are shared under the connection lock; a changed generation
 * tells the receive thread to reset its input.
 */
#include "Classes/Remote/BaseTCPRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/Translation.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <poll.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr auto cConnectTimeout = std::chrono::milliseconds(10000);
constexpr int cRetryPause = 2000;
// The longest idle wait between two connect passes; a signal ends it sooner.
constexpr std::uint32_t cIdleWait = 10000;
constexpr int cReceivePoll = 10;

} // namespace

// The context must stay declared before the socket: the socket is built on it and has to be
// destroyed first.
struct TBaseTCPRemote::TConnection {
    asio::io_context Context;
    asio::ip::tcp::socket Socket{Context};
};

TBaseTCPRemote::TBaseTCPRemote(const IInstanceDataPtr& iInstance, qint32 iDefaultPort)
    : TBaseRemote(iInstance), fDefaultPort(iDefaultPort) {}

TBaseTCPRemote::~TBaseTCPRemote() {
    // Normally done before destruction; an object whose construction failed has to stop
    // the threads here.
    fConnectThread.reset();
    fReceiveThread.reset();
}

void TBaseTCPRemote::DoPublishSettings() {
    fSettings = {ConnectionWanted(), fHost, fPort};
}

void TBaseTCPRemote::PublishSettings() {
    std::lock_guard lock(fSettingsLock);
    DoPublishSettings();
}

void TBaseTCPRemote::IncUpdateState() {
    // Published before a restart wakes the connect thread, which must find the new target.
    PublishSettings();
    TBaseRemote::IncUpdateState();
    // The threads are made in AfterConstruction, so an update before that finds none to wake.
    if (fConnectThread)
        fConnectThread->SignalEvent();
}

void TBaseTCPRemote::AfterConstruction() {
    TBaseRemote::AfterConstruction();
    // Over the stored field's default, which the base has just set.
    fPort = fDefaultPort;
    // Must follow the port assignment and precede the thread starts, or the first connect pass
    // would read a stale target.
    PublishSettings();
    const QString id = GetObjectClassID();
    fConnectThread = std::make_unique<TSimpleThread>(
        true,
        [this] {
            while (!fConnectThread->Terminated())
                ConnectCycle();
        },
        QStringLiteral("TCPRemote Connect ") + id);
    fReceiveThread = std::make_unique<TSimpleThread>(
        true,
        [this] {
            while (!fReceiveThread->Terminated()) {
                ReceiveCycle();
                fReceiveThread->WaitForEvent(cReceivePoll);
            }
        },
        QStringLiteral("TCPRemote Receive ") + id);
    // Started only once both pointers are assigned: the thread bodies use them, and the receive
    // thread also signals the connect thread.
    fConnectThread->Start();
    fReceiveThread->Start();
}

void TBaseTCPRemote::BeforeDestruction() {
    TBaseRemote::BeforeDestruction();
    // Both threads end before the connection is freed, so neither can make a new one or read from
    // it afterwards. This path does not go through Disconnect, so it neither logs nor calls
    // AfterDisconnect.
    fConnectThread->TerminateAndWait();
    fReceiveThread->TerminateAndWait();
    std::lock_guard lock(fConnectionLock);
    fConnection.reset();
}

QString TBaseTCPRemote::GetHost() {
    return GetLocked(fHost);
}

void TBaseTCPRemote::SetHost(const QString& iValue) {
    SetLocked(fHost, iValue);
}

qint32 TBaseTCPRemote::GetPort() {
    return GetLocked(fPort);
}

void TBaseTCPRemote::SetPort(qint32 iValue) {
    SetLocked(fPort, iValue);
}

QString TBaseTCPRemote::Description() const {
    return GetObjectClassDescription();
}

void TBaseTCPRemote::LogStatus(const QString& iStatus) {
    fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                      QStringLiteral("%1: %2").arg(Description(), iStatus));
}

void TBaseTCPRemote::SendString(const QByteArray& iData) {
    std::lock_guard lock(fConnectionLock);
    if (!fConnection)
        throw EMessage(QStringLiteral("DoSendString: Not connected"));
    asio::error_code error;
    // Loops until all bytes are written or an error occurs. The lock held meanwhile keeps the
    // bytes of two senders from mixing and the socket from being closed midway.
    asio::write(fConnection->Socket, asio::buffer(iData.constData(), std::size_t(iData.size())), error);
    if (error)
        throw EMessage(QString::fromStdString(error.message()));
}

// Either thread may call this. Test and reset share one lock, so for each connection only one
// caller gets past the test to log and call AfterDisconnect.
void TBaseTCPRemote::Disconnect() {
    {
        std::lock_guard lock(fConnectionLock);
        if (!fConnection)
            return;
        asio::error_code ignored;
        fConnection->Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        fConnection->Socket.close(ignored);
        fConnection.reset();
    }
    LogStatus(Translate("Disconnected"));
    AfterDisconnect();
}

bool TBaseTCPRemote::IsConnected() {
    std::lock_guard lock(fConnectionLock);
    return fConnection != nullptr;
}

void TBaseTCPRemote::Pause(int iMilliseconds) {
    // Not cut short by a wake-up: a peer that refuses at once must not make a busy loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    // Sleeps in short steps so that a termination request is noticed after about 20 ms instead of
    // the whole pause.
    while (!fConnectThread->Terminated() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void TBaseTCPRemote::ConnectCycle() {
    TSettings settings;
    {
        std::lock_guard lock(fSettingsLock);
        settings = fSettings;
    }
    const bool wanted = settings.Wanted;
    const QString host = settings.Host;
    const qint32 port = settings.Port;
    bool connected;
    bool sameTarget;
    {
        std::lock_guard lock(fConnectionLock);
        connected = fConnection != nullptr;
        sameTarget = connected && fConnectedHost == host && fConnectedPort == port;
    }
    // With a connection to port 12577 and settings that now say 12578, sameTarget is false: the
    // old connection closes here and, if still wanted, the new one is tried in this same pass.
    if (connected && (!wanted || !sameTarget)) {
        Disconnect();
        connected = false;
    }
    if (wanted && !connected) {
        // The exchange uses up the flag, so a lost connection costs one pause; the next pass reads
        // the settings afresh and connects.
        if (fLost.exchange(false)) {
            Pause(cRetryPause);
            return;
        }
        try {
            if (host.isEmpty())
                throw EMessage(QStringLiteral("Hostname is not set"));
            LogStatus(Translate("Connecting to %1:%2").arg(host).arg(port));
            auto connection = std::make_unique<TConnection>();
            // Here would_block means "still running": the handlers below overwrite it with the
            // outcome, and the wait loop watches for that.
            asio::error_code result = asio::error::would_block;
            asio::ip::tcp::resolver resolver(connection->Context);
            // Resolving and connecting run asynchronously on this thread, so that one deadline
            // covers both and termination can interrupt them. The resolve handler starts the
            // connect, which tries the endpoints in turn.
            resolver.async_resolve(
                host.toStdString(), std::to_string(port),
                [&](const asio::error_code& iError, const asio::ip::tcp::resolver::results_type& iEndpoints) {
                    if (iError) {
                        result = iError;
                        return;
                    }
                    asio::async_connect(connection->Socket, iEndpoints,
                                        [&](const asio::error_code& iConnectError,
                                            const asio::ip::tcp::endpoint&) { result = iConnectError; });
                });
            const auto end = std::chrono::steady_clock::now() + cConnectTimeout;
            while (result == asio::error::would_block && !fConnectThread->Terminated() &&
                   std::chrono::steady_clock::now() < end)
                connection->Context.run_for(std::chrono::milliseconds(100));
            // Also reached when the thread was told to end during the attempt.
            if (result == asio::error::would_block)
                throw EMessage(Translate("Connect timed out"));
            if (result)
                throw EMessage(QString::fromStdString(result.message()));
            SetCloseOnExec(connection->Socket.native_handle());
            {
                std::lock_guard lock(fConnectionLock);
                fConnection = std::move(connection);
                fConnectedHost = host;
                fConnectedPort = port;
                // Raised under the same lock that installs the connection, so the receive thread
                // sees both together and resets its input before the first read. For the first
                // connection it goes from 0 to 1 while fBufferGeneration is still 0.
                ++fGeneration;
            }
            connected = true;
            LogStatus(Translate("Connected"));
            AfterConnect();
        } catch (const std::exception& e) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                QStringLiteral("%1: Connection error: %2").arg(Description(), ExceptionMessage(e)));
            // A connection whose greeting failed is no use to the peer.
            if (connected)
                Disconnect();
            connected = false;
        }
        if (!connected) {
            Pause(cRetryPause);
            return;
        }
    }
    if (connected)
        WhileConnected();
    fConnectThread->WaitForEvent(cIdleWait);
}

void TBaseTCPRemote::ReceiveCycle() {
    QByteArray data;
    bool lost = false;
    try {
        {
            std::lock_guard lock(fConnectionLock);
            if (fBufferGeneration != fGeneration) {
                // What an earlier connection left unfinished must not stand in front of the
                // first message of this one.
                ResetInput();
                fBufferGeneration = fGeneration;
            }
            if (fConnection) {
                pollfd descriptor{fConnection->Socket.native_handle(), POLLIN, 0};
                // A zero timeout makes this a mere check, so the lock is not held while waiting
                // for input; the pause between polls is taken outside it.
                if (::poll(&descriptor, 1, 0) > 0) {
                    asio::error_code error;
                    const std::size_t available = fConnection->Socket.available(error);
                    if (error || available == 0) {
                        // Readable with nothing to read: the peer has closed.
                        lost = true;
                    } else {
                        data.resize(qsizetype(available));
                        const std::size_t count = fConnection->Socket.read_some(
                            asio::buffer(data.data(), std::size_t(data.size())), error);
                        data.resize(qsizetype(count));
                        lost = bool(error);
                    }
                }
            }
        }
        if (lost) {
            // Set before the connection is dropped: the connect thread may notice the missing
            // connection at once and must already find the request to pause.
            fLost = true;
            Disconnect();
            fConnectThread->SignalEvent();
        }
        // Parsed after the lock is released, so slow handling does not block senders. An exception
        // from it is logged below and the receive loop goes on.
        if (!data.isEmpty())
            DataReceived(data);
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError, QStringLiteral("%1 receive: %2").arg(Description(), ExceptionMessage(e)));
    }
}

void TBaseTCPRemote::DataReceived(const QByteArray& iData) {
    fInBuffer.append(iData);
    ProcessInBuffer();
    // Checked after parsing, so a large chunk of whole messages passes and only the unparsed rest
    // counts: 65536 bytes may stay, 65537 are dropped.
    if (fInBuffer.size() > cMaxInBuffer) {
        fInBuffer.clear();
        LogDropped();
    }
}

void TBaseTCPRemote::LogDropped() {
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcError,
        QStringLiteral("%1 receive: %2").arg(Description(), Translate("Message too long, dropped")));
}

// Each end character closes a line by itself. With both CR and LF in iEnds, "A", CR, LF, "B" gives
// "A", then an empty line, then false with "B" left in the buffer.
bool TBaseTCPRemote::TakeLine(QByteArray& oLine, const QByteArray& iEnds) {
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = 0; i < fInBuffer.size() && end < 0; ++i)
            if (iEnds.contains(fInBuffer.at(i)))
                end = i;
        if (end < 0) {
            if (fInBuffer.size() > cMaxInBuffer) {
                fInBuffer.clear();
                LogDropped();
                // Remembers that the line's tail is still to come. After 70000 bytes without an
                // end, a following "xyz", LF, "OK", LF yields only "OK".
                fSkippingLine = true;
            }
            return false;
        }
        oLine = fInBuffer.left(end);
        fInBuffer.remove(0, end + 1);
        if (std::exchange(fSkippingLine, false))
            continue;
        // An overlong line that arrived together with its end has no tail to skip, so only the
        // line itself is dropped.
        if (oLine.size() > cMaxInBuffer) {
            LogDropped();
            continue;
        }
        return true;
    }
}
