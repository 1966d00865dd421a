#pragma once

#include "Classes/Logging/LogInterface.h"

// A log interface that puts the title of every started item into the metadata of a
// stream that another encoder sends to a streaming server.
class IBaseStreamingLogInterface : public virtual ILogInterface {
public:
    // The server's address: scheme, host and port.
    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    // The server's administration password.
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
    // The title to send, with %-variables.
    virtual QString GetLogFormat() = 0;
    virtual void SetLogFormat(const QString& iValue) = 0;
    // Seconds between an item's start and its title update; 0 sends it at once.
    virtual qint32 GetTitleUpdateDelay() = 0;
    virtual void SetTitleUpdateDelay(qint32 iValue) = 0;
};
using IBaseStreamingLogInterfacePtr = std::shared_ptr<IBaseStreamingLogInterface>;

class IShoutcastLogInterface : public virtual IBaseStreamingLogInterface {};

class IIcecast2LogInterface : public virtual IBaseStreamingLogInterface {
public:
    virtual QString GetMount() = 0;
    virtual void SetMount(const QString& iValue) = 0;
    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
};
using IIcecast2LogInterfacePtr = std::shared_ptr<IIcecast2LogInterface>;

// Expands the format at each start and sends the title at once, or after the delay
// through a "TITLEUPDATE" message to its own queue: every start sends its own title, so
// items that start within the delay have theirs sent one after another, each the delay
// after its start. Stops and system log lines send nothing.
class TBaseStreamingLogInterface : public TBaseLogInterface, public virtual IBaseStreamingLogInterface {
    ONDALIS_OBJECT(TBaseStreamingLogInterface, TBaseLogInterface)
    ONDALIS_PERSISTENT_FIELDS(TBaseStreamingLogInterface,
                              PersistentString(&TBaseStreamingLogInterface::fURL, "URL"),
                              PersistentPassword(&TBaseStreamingLogInterface::fPassword, "Password"),
                              PersistentString(&TBaseStreamingLogInterface::fLogFormat, "LogFormat"),
                              PersistentInteger(&TBaseStreamingLogInterface::fTitleUpdateDelay,
                                                "TitleUpdateDelay"))
public:
    using TBaseLogInterface::TBaseLogInterface;

    QString GetURL() override { return GetLocked(fURL); }
    void SetURL(const QString& iValue) override { SetLocked(fURL, iValue); }
    QString GetPassword() override { return GetLocked(fPassword); }
    void SetPassword(const QString& iValue) override { SetLocked(fPassword, iValue); }
    QString GetLogFormat() override { return GetLocked(fLogFormat); }
    void SetLogFormat(const QString& iValue) override { SetLocked(fLogFormat, iValue); }
    qint32 GetTitleUpdateDelay() override { return GetLocked(fTitleUpdateDelay); }
    void SetTitleUpdateDelay(qint32 iValue) override { SetLocked(fTitleUpdateDelay, iValue); }

protected:
    // "description - URL".
    QString DoGetCaption() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                    const QString& iUniqueID) override;
    // Sends one title to the server.
    virtual void SendTitle(const QString& iTitle) = 0;

    QString fURL;
    QString fPassword;
    QString fLogFormat;
    qint32 fTitleUpdateDelay = 0;
};

// The administration interface of a Shoutcast server: "/admin.cgi" with the password and
// the title in the query, both percent-encoded in the 8-bit code page.
class TShoutcastLogInterface : public TBaseStreamingLogInterface, public virtual IShoutcastLogInterface {
    ONDALIS_OBJECT(TShoutcastLogInterface, TBaseStreamingLogInterface, ClassIDAttribute("Shoutcast"),
                   ClassDescriptionAttribute("Shoutcast"))
public:
    using TBaseStreamingLogInterface::TBaseStreamingLogInterface;

protected:
    void SendTitle(const QString& iTitle) override;
};

// The metadata interface of an Icecast 2 server: "/admin/metadata" appended to the URL,
// the mount (always with its leading "/") and the title percent-encoded in UTF-8, the user
// and password as the request's credentials.
class TIcecast2LogInterface : public TBaseStreamingLogInterface, public virtual IIcecast2LogInterface {
    ONDALIS_OBJECT(TIcecast2LogInterface, TBaseStreamingLogInterface, ClassIDAttribute("Icecast2"),
                   ClassDescriptionAttribute("Icecast2"))
    ONDALIS_PERSISTENT_FIELDS(TIcecast2LogInterface,
                              PersistentString(&TIcecast2LogInterface::fMount, "Mount"),
                              PersistentString(&TIcecast2LogInterface::fUser, "User"))
public:
    using TBaseStreamingLogInterface::TBaseStreamingLogInterface;

    QString GetMount() override { return GetLocked(fMount); }
    void SetMount(const QString& iValue) override { SetLocked(fMount, iValue); }
    QString GetUser() override { return GetLocked(fUser); }
    void SetUser(const QString& iValue) override { SetLocked(fUser, iValue); }

protected:
    void SendTitle(const QString& iTitle) override;

    QString fMount;
    QString fUser;
};
