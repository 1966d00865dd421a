#pragma once

#include "Playlist/Actions/BaseAction.h"

// An action that reaches another instance's REST server.
class IRESTAction : public virtual IAction {
public:
    virtual QString GetHostname() = 0;
    virtual void SetHostname(const QString& iValue) = 0;
    virtual qint32 GetPort() = 0;
    virtual void SetPort(qint32 iValue) = 0;
    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
};
using IRESTActionPtr = std::shared_ptr<IRESTAction>;

// Server, credentials and how to reach it; the password is stored in the configuration's
// password form. "HTTPS" switches to TLS, as a server that listens with it needs.
class TBaseRESTAction : public TBaseAction, public virtual IRESTAction {
    ONDALIS_OBJECT(TBaseRESTAction, TBaseAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseRESTAction, PersistentString(&TBaseRESTAction::fHostname, "Host"),
                              PersistentInteger(&TBaseRESTAction::fPort, "Port", 9300),
                              PersistentBoolean(&TBaseRESTAction::fHTTPS, "HTTPS", false),
                              PersistentString(&TBaseRESTAction::fUser, "User"),
                              PersistentPassword(&TBaseRESTAction::fPassword, "Password"))
public:
    using TBaseAction::TBaseAction;

    QString GetHostname() override { return GetLocked(fHostname); }
    void SetHostname(const QString& iValue) override { SetLocked(fHostname, iValue); }
    qint32 GetPort() override { return GetLocked(fPort); }
    void SetPort(qint32 iValue) override { SetLocked(fPort, iValue); }
    QString GetUser() override { return GetLocked(fUser); }
    void SetUser(const QString& iValue) override { SetLocked(fUser, iValue); }
    QString GetPassword() override { return GetLocked(fPassword); }
    void SetPassword(const QString& iValue) override { SetLocked(fPassword, iValue); }

protected:
    // "http://host:port" (or "https://"), without the credentials; "No REST server host
    // name is set." without a host name.
    QString ServerURL();

    QString fHostname;
    qint32 fPort = 9300;
    bool fHTTPS = false;
    QString fUser;
    QString fPassword;
};

class IRESTExecuteCommandAction : public virtual IRESTAction {
public:
    virtual QString GetCommand() = 0;
    virtual void SetCommand(const QString& iValue) = 0;
};
using IRESTExecuteCommandActionPtr = std::shared_ptr<IRESTExecuteCommandAction>;

// Runs its command (variables expanded) on the other instance; a failure reaches whoever
// runs the action.
class TRESTExecuteCommandAction : public TBaseRESTAction, public virtual IRESTExecuteCommandAction {
    ONDALIS_OBJECT(TRESTExecuteCommandAction, TBaseRESTAction, ClassIDAttribute("RESTExecuteCommand"),
                   ClassDescriptionAttribute("Execute command via REST"), ClassCategoryAttribute("REST"))
    ONDALIS_PERSISTENT_FIELDS(TRESTExecuteCommandAction,
                              PersistentString(&TRESTExecuteCommandAction::fCommand, "Command"))
public:
    using TBaseRESTAction::TBaseRESTAction;

    QString GetCommand() override { return GetLocked(fCommand); }
    void SetCommand(const QString& iValue) override { SetLocked(fCommand, iValue); }

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    QString fCommand;
};
