#pragma once

#include "Classes/Remote/BaseRemote.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>

class TSimpleThread;

// A remote that keeps one TCP connection to a configured peer while it works, and hands
// what the peer sends to its class's parsing.
class ITCPRemote : public virtual IRemote {
public:
    virtual QString GetHost() = 0;
    // A new host or port restarts a working remote, which then connects to it.
    virtual void SetHost(const QString& iValue) = 0;
    virtual qint32 GetPort() = 0;
    virtual void SetPort(qint32 iValue) = 0;
    // Writes every byte on the caller's thread; raises "DoSendString: Not connected" at once
    // when there is no connection, also while one is being made.
    virtual void SendString(const QByteArray& iData) = 0;
};
using ITCPRemotePtr = std::shared_ptr<ITCPRemote>;

// Threads: a connect thread ("TCPRemote Connect " + class ID) keeps the connection in the
// wanted state, a receive thread ("TCPRemote Receive " + class ID) polls it every 10 ms;
// both run from construction to destruction. They never take the object's lock (a remote
// shares its list's): they read the copy of the settings that each update leaves behind.
// A connect attempt runs without the connection lock, so a handler that sends under the
// object's update never waits for a connect.
class TBaseTCPRemote : public TBaseRemote, public virtual ITCPRemote {
    ONDALIS_OBJECT(TBaseTCPRemote, TBaseRemote)
    ONDALIS_PERSISTENT_FIELDS(TBaseTCPRemote, PersistentString(&TBaseTCPRemote::fHost, "Host"),
                              PersistentInteger(&TBaseTCPRemote::fPort, "Port", 12577))
public:
    // iDefaultPort: the kind's own port when the settings name none.
    explicit TBaseTCPRemote(const IInstanceDataPtr& iInstance, qint32 iDefaultPort = 12577);
    ~TBaseTCPRemote() override;

    QString GetHost() override;
    void SetHost(const QString& iValue) override;
    qint32 GetPort() override;
    void SetPort(qint32 iValue) override;
    void SendString(const QByteArray& iData) override;

    // A partial message longer than this is dropped, so that a peer that never ends one
    // cannot grow the buffer without bound.
    static constexpr qsizetype cMaxInBuffer = qsizetype(64) * 1024;

protected:
    // On the connect thread, once a connection is up (without the connection lock).
    virtual void AfterConnect() {}
    // On the connect thread at every pass that finds the connection up, so at least every
    // 10 s (without the connection lock).
    virtual void WhileConnected() {}
    // Once a connection is gone, on the thread that closed it (without the connection lock).
    virtual void AfterDisconnect() {}
    bool IsConnected();
    // On the receive thread, with the bytes of one poll (never empty).
    virtual void DataReceived(const QByteArray& iData);
    // Takes whole messages from the front of fInBuffer and leaves a partial rest.
    virtual void ProcessInBuffer() {}
    // A new connection begins: nothing of the old one's input may lead its first message.
    virtual void ResetInput() {
        fInBuffer.clear();
        fSkippingLine = false;
    }
    // The error line of a message dropped for its length.
    void LogDropped();
    // Takes the next whole line from the front of fInBuffer into oLine, without the end
    // character (any of iEnds) that closed it; false while none is whole. A line longer than
    // the buffer's limit is dropped whole, its tail included, so that the tail is never
    // taken for a line of its own.
    bool TakeLine(QByteArray& oLine, const QByteArray& iEnds);

    // Under fSettingsLock, at the end of each update: classes copy what their threads read.
    virtual void DoPublishSettings();
    // Under the object's lock: whether the connection should be up. A class that reaches its
    // peer over other lines as well wants it only while it is set to TCP.
    virtual bool ConnectionWanted() { return fEnabled && fActive; }
    void IncUpdateState() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    QString fHost;
    qint32 fPort = 12577;
    // The receive thread's own: emptied (ResetInput) whenever a new connection is made.
    QByteArray fInBuffer;
    // A leaf lock over the settings as the threads see them.
    std::mutex fSettingsLock;

private:
    struct TSettings {
        bool Wanted = false;
        QString Host;
        qint32 Port = 0;
    };

    struct TConnection;

    void PublishSettings();

    void ConnectCycle();
    void ReceiveCycle();
    // Pauses for iMilliseconds unless the thread is told to end.
    void Pause(int iMilliseconds);
    void Disconnect();
    void LogStatus(const QString& iStatus);
    QString Description() const;

    const qint32 fDefaultPort;
    // Under fSettingsLock.
    TSettings fSettings;
    std::recursive_mutex fConnectionLock;
    // Under fConnectionLock.
    std::unique_ptr<TConnection> fConnection;
    QString fConnectedHost;
    qint32 fConnectedPort = 0;
    quint64 fGeneration = 0;
    // Set by the receive thread when the peer closed: the next attempt waits the pause
    // first, so that a peer that accepts and drops at once makes no connect loop.
    std::atomic<bool> fLost{false};
    // The receive thread's: the connection its buffer belongs to, and whether the rest of a
    // dropped line is still to come.
    quint64 fBufferGeneration = 0;
    bool fSkippingLine = false;
    std::unique_ptr<TSimpleThread> fConnectThread;
    std::unique_ptr<TSimpleThread> fReceiveThread;
};
