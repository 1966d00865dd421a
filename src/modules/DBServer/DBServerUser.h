#pragma once

#include "DB/Access/DBUserLevel.h"
#include "DB/Backend/DBBackend.h"

#include "Classes/Storage/ConfigObject.h"

#include <mutex>

// One login of the database server. It keeps a salted slow hash of its password, never
// the text; an older installation's MD5 digest still lets its password in once, and is
// replaced by the slow form on that success. The user is the permissions object that the
// server hands to its backend.
class IDBServerUser : public virtual IConfigObject, public virtual IDBPermissions {
public:
    virtual QString GetLogin() = 0;
    virtual void SetLogin(const QString& iValue) = 0;
    // The stored digest.
    virtual QString GetPassword() = 0;
    // Stores the digest of the password.
    virtual void SetPassword(const QString& iPassword) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    virtual TDBUserLevel GetUserLevel() = 0;
    virtual void SetUserLevel(TDBUserLevel iValue) = 0;
    // The login equals the user name exactly and the password is the stored one; an empty
    // digest lets nobody in.
    virtual bool Authenticate(const QString& iUser, const QString& iPassword) = 0;
};
using IDBServerUserPtr = std::shared_ptr<IDBServerUser>;

class TDBServerUser : public TConfigObject, public virtual IDBServerUser {
    ONDALIS_OBJECT(TDBServerUser, TConfigObject, ClassIDAttribute("TDBServerUser"),
                   PersistentXMLNodeNameAttribute("DBServerUser"))
public:
    using TConfigObject::TConfigObject;

    QString GetLogin() override;
    void SetLogin(const QString& iValue) override;
    QString GetPassword() override;
    void SetPassword(const QString& iPassword) override;
    QString GetDescription() override;
    void SetDescription(const QString& iValue) override;
    TDBUserLevel GetUserLevel() override;
    // A change of level marks every change bit.
    void SetUserLevel(TDBUserLevel iValue) override;
    bool Authenticate(const QString& iUser, const QString& iPassword) override;

    // Twelve characters of letters and digits from the system's random source.
    static QString GenerateRandomPassword();

protected:
    // "login (description)", or the login alone.
    QString DoGetCaption() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

private:
    // A password once checked against the slow hash is checked again against a keyed fast
    // hash of it that only this process's memory holds, so that every request need not
    // pay for the slow one.
    QByteArray CheckTag(const QString& iPassword);
    bool PassedBefore(const QString& iDigest, const QByteArray& iTag);
    void RememberPassed(const QString& iDigest, const QByteArray& iTag);

    std::mutex fCheckedLock;
    QByteArray fCheckedKey;
    QString fCheckedDigest;
    QByteArray fCheckedTag;

    QString fLogin;
    QString fPassword;
    QString fDescription;
    // A new login may read until someone gives it more.
    TDBUserLevel fUserLevel = TDBUserLevel::ulReadOnly;
};
