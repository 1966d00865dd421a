#pragma once

#include "Classes/Instance/Module.h"

// The section of the module's settings, in the program's own category.
inline const QString cSMTPSection = QStringLiteral("SMTP");

// The SMTP server that the instance sends its e-mails through.
class ISMTPModule : public virtual IModule {
public:
    virtual QString GetHost() = 0;
    virtual void SetHost(const QString& iValue) = 0;
    virtual qint32 GetPort() = 0;
    virtual void SetPort(qint32 iValue) = 0;
    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
    virtual QString GetSenderAddress() = 0;
    virtual void SetSenderAddress(const QString& iValue) = 0;
    // Whether a login may go over a connection that is not encrypted.
    virtual bool GetAllowUnencryptedLogin() = 0;
    virtual void SetAllowUnencryptedLogin(bool iValue) = 0;
};
using ISMTPModulePtr = std::shared_ptr<ISMTPModule>;

// Holds the server settings ("Ondalis", section "SMTP") for the whole run and registers
// the e-mail action with its dialog, and the settings page of the server.
class TSMTPModule : public TBaseModule, public virtual ISMTPModule {
    ONDALIS_OBJECT(TSMTPModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Sending e-mails".
    QString GetDescription() override;
    void Initialize() override;

    QString GetHost() override { return GetLocked(fHost); }
    void SetHost(const QString& iValue) override { SetLocked(fHost, iValue); }
    qint32 GetPort() override { return GetLocked(fPort); }
    void SetPort(qint32 iValue) override { SetLocked(fPort, iValue); }
    QString GetUser() override { return GetLocked(fUser); }
    void SetUser(const QString& iValue) override { SetLocked(fUser, iValue); }
    QString GetPassword() override { return GetLocked(fPassword); }
    void SetPassword(const QString& iValue) override { SetLocked(fPassword, iValue); }
    QString GetSenderAddress() override { return GetLocked(fSenderAddress); }
    void SetSenderAddress(const QString& iValue) override { SetLocked(fSenderAddress, iValue); }
    bool GetAllowUnencryptedLogin() override { return GetLocked(fAllowUnencryptedLogin); }
    void SetAllowUnencryptedLogin(bool iValue) override { SetLocked(fAllowUnencryptedLogin, iValue); }

    // "ondalis@" and the computer's name ("localhost" when it has none), in lower case.
    static QString DefaultSenderAddress();

private:
    QString fHost;
    qint32 fPort = 25;
    QString fUser;
    QString fPassword;
    QString fSenderAddress;
    bool fAllowUnencryptedLogin = false;
};
