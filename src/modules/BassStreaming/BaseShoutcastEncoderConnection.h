#pragma once

#include "modules/BassStreaming/BaseBassEncEncoderConnection.h"
#include "modules/BassStreaming/ShoutCaster.h"

#include <memory>

class TSimpleThread;

// The page of a server's listener count, and the login it is read with (never part of
// the address, so that it appears in no log).
struct TListenersRequest {
    QString URL;
    QString User;
    QString Password;
};

// A source connection to a Shoutcast or Icecast server: the compressed signal goes to the
// server, kept up (from the first activation on) by a connect thread ("EncoderConnectThread": connects,
// checks every ConnectDelay seconds, reconnects ReconnectDelay seconds after a loss), the title of each item
// that starts goes with it (delayed by TitleUpdateDelay to match the listeners' buffering), and a listener
// thread ("EncoderFetchListenersThread") reads the listener count. Neither thread holds the connection's lock
// while it waits or talks to a server.
class TBaseShoutcastEncoderConnection : public TBaseBassEncEncoderConnection,
                                        public virtual IBaseShoutcastEncoderConnection {
    ONDALIS_OBJECT(TBaseShoutcastEncoderConnection, TBaseBassEncEncoderConnection)
    ONDALIS_PERSISTENT_FIELDS(TBaseShoutcastEncoderConnection,
                              PersistentString(&TBaseShoutcastEncoderConnection::fUser, "User", "", 0,
                                               cdEncoderConnectionSettings),
                              PersistentPassword(&TBaseShoutcastEncoderConnection::fPassword, "Password", "",
                                                 0, cdEncoderConnectionSettings),
                              PersistentString(&TBaseShoutcastEncoderConnection::fLogFormat, "LogFormat",
                                               "%a - %b", 0, cdEncoderConnectionSettings),
                              PersistentInteger(&TBaseShoutcastEncoderConnection::fTitleUpdateDelay,
                                                "TitleUpdateDelay", 0, 0, cdEncoderConnectionSettings),
                              PersistentEnumSetList(&TBaseShoutcastEncoderConnection::fIncludeItemTypes,
                                                    "IncludeItemTypes", "All", 0,
                                                    cdEncoderConnectionSettings),
                              PersistentOnOff(&TBaseShoutcastEncoderConnection::fPublic, "Public", true, 0,
                                              cdEncoderConnectionSettings),
                              PersistentInteger(&TBaseShoutcastEncoderConnection::fConnectDelay,
                                                "ConnectDelay", 5, 0, cdEncoderConnectionSettings),
                              PersistentInteger(&TBaseShoutcastEncoderConnection::fReconnectDelay,
                                                "ReconnectDelay", 10, 0, cdEncoderConnectionSettings),
                              PersistentOnOff(&TBaseShoutcastEncoderConnection::fNoStreaming, "NoStreaming",
                                              false, 0, cdEncoderConnectionSettings),
                              PersistentInteger(&TBaseShoutcastEncoderConnection::fFetchListenersInterval,
                                                "FetchListenersInterval", 30, 0, cdEncoderConnectionSettings))
public:
    explicit TBaseShoutcastEncoderConnection(const IInstanceDataPtr& iInstance);

    TPlaylistItemTypes GetIncludeItemTypes() override;
    void SetIncludeItemTypes(TPlaylistItemTypes iValue) override;
    void SetStreamTitle(const QString& iTitle, bool iImmediately) override;

    // "host:port" and what follows for the server kind.
    virtual QString GetServerAddress() = 0;
    virtual TListenersRequest GetListenersRequest() = 0;
    // EMessage when the page holds no count.
    virtual int ParseListeners(const QString& iResponse) = 0;
    // The 8-bit form of a text the server receives (titles, names): the system's ANSI
    // code page unless a class says otherwise.
    virtual QByteArray EncodeText(const QString& iText);
    virtual bool TextIsUTF8() { return false; }

    // Whether the running encoder's feed takes iSeconds more of audio now without a drop
    // (true while none runs): a render that is driven faster than real time (a test's) waits
    // on it.
    bool HasRoomFor(double iSeconds);

    // A delay of 0 s from the configuration would spin: every wait is at least a second.
    static int ClampedSeconds(int iSeconds) { return iSeconds < 1 ? 1 : iSeconds; }

protected:
    // Where the caster connects: host, port and the kind's own parts (protocol, mount).
    virtual TCastParameters CastTarget() = 0;

    void DoStart() override;
    void DoStop() override;
    void DoItemStarted(const IPlaylistItemPtr& iItem, quint8 iRegion) override;
    QString DoGetCaption() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void BeforeDestruction() override;

    QString fUser;
    QString fPassword;
    QString fLogFormat = QStringLiteral("%a - %b");
    qint32 fTitleUpdateDelay = 0;
    TPlaylistItemTypes fIncludeItemTypes = TPlaylistItemTypes::All();
    bool fPublic = true;
    qint32 fConnectDelay = 5;
    qint32 fReconnectDelay = 10;
    bool fNoStreaming = false;
    qint32 fFetchListenersInterval = 30;

private:
    void StartThreads();
    void ConnectThread();
    void FetchListenersThread();
    // The attempt outside the lock; true when it connected and the connection still
    // wanted it.
    void ConnectAttempt(const QString& iCommandLine, const TSoundChannelPtr& iSignal,
                        const TCastParameters& iTarget, const QString& iAddress, const QByteArray& iTitle,
                        std::uint64_t iGeneration);
    void StopEncoder();
    void SendTitle(const QString& iTitle);
    void PostTitleUpdate(const QString& iTitle);

    TStreamEncoderPtr fEncoder;
    TShoutCasterPtr fCaster;
    const TShoutHandlePoolPtr fShoutHandles = std::make_shared<TShoutHandlePool>();
    QString fMetadata;
    // Counts the deactivations: an attempt that began before one does not connect.
    std::uint64_t fGeneration = 0;
    std::shared_ptr<TSimpleThread> fConnectThread;
    std::shared_ptr<TSimpleThread> fFetchListenersThread;
};
