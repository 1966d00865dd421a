#pragma once

#include "Classes/Remote/BaseRemote.h"

#include <chrono>
#include <memory>

// Listens for connections that send command lines.
class ITCPServerRemote : public virtual IRemote {};
using ITCPServerRemotePtr = std::shared_ptr<ITCPServerRemote>;

// Lines end with LF (a CR before it is dropped). With a password set, a connection's lines
// are answered "AUTH REQUIRED" and not executed until one of them is "AUTH " and the
// password, answered "AUTH OK". Without a password and without "BindIP", it listens on the
// loopback address only: commands reach the whole playout, so the network is opened only
// to connections that must authenticate, or by naming an address.
// Its connections are served on one thread of its own ("TCPServerRemote"), which takes no
// lock of the remote: what a connection needs of the settings is copied at activation.
class TTCPServerRemote : public TBaseRemote, public virtual ITCPServerRemote {
    ONDALIS_OBJECT(TTCPServerRemote, TBaseRemote, ClassIDAttribute("TCPServer"),
                   ClassDescriptionAttribute("TCP/IP Server"))
    ONDALIS_PERSISTENT_FIELDS(TTCPServerRemote, PersistentInteger(&TTCPServerRemote::fPort, "Port", 9302),
                              PersistentString(&TTCPServerRemote::fBindIP, "BindIP"),
                              PersistentPassword(&TTCPServerRemote::fPassword, "Password"),
                              PersistentString(&TTCPServerRemote::fCommandPrefix, "CommandPrefix"))
public:
    explicit TTCPServerRemote(const IInstanceDataPtr& iInstance);
    ~TTCPServerRemote() override;

    // A longer line closes its connection: a peer that never ends a line cannot grow the
    // buffer without bound.
    static constexpr int cMaxLineLength = 4096;
    // Open connections at most. When they are all taken, a new one closes the oldest
    // connection that has not proven itself (authenticated, or without a password sent a
    // line), so that peers which only hold connections cannot keep others out; when every
    // one has proven itself, the new one is closed.
    static constexpr int cMaxConnections = 256;
    // A connection that has not proven itself in this time is closed.
    static constexpr std::chrono::seconds cLoginDeadline{10};
    // Lines that a connection may send before its "AUTH"; one more closes it.
    static constexpr int cMaxLinesBeforeAuth = 16;
    // Failed "AUTH"s are counted per peer address, across its connections: each failure
    // makes the address wait before its next attempt is checked, 250 ms doubling up to 8 s;
    // the count is forgotten after a quarter of an hour without failures. Another address
    // is never made to wait. Attempts of one address are checked one after another, at
    // most this many waiting; one more closes its connection unchecked.
    static constexpr int cMaxWaitingAuths = 4;
    // Commands of one connection that the program may not have handled yet; with this many,
    // the connection is read on only when one of them is through. A peer that floods lines
    // then fills its own socket instead of the program's queues, and other connections'
    // commands do not wait behind its backlog.
    static constexpr int cMaxCommandsInFlight = 16;

    // The local addresses of "BindIP" ("," or ";" between them): an empty piece is every
    // local address when iPassword is set, else the loopback address.
    static QStringList BindAddresses(const QString& iBindIP, const QString& iPassword);

protected:
    // Raises when an address is not local or the port is taken.
    void DoActivate() override;
    // Closes every connection.
    void DoDeactivate() override;

private:
    struct TServer;
    struct TSession;

    qint32 fPort = 9302;
    QString fBindIP;
    QString fPassword;
    QString fCommandPrefix;
    std::unique_ptr<TServer> fServer;
};
