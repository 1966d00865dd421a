#pragma once

#include "DB/Access/BaseLocalDBConnection.h"

#include "Classes/SQL/SQLInterface.h"

class IDBConnectionPro : public virtual ILocalDBConnection {
public:
    virtual QString GetHost() = 0;
    virtual void SetHost(const QString& iValue) = 0;
    virtual QString GetDatabase() = 0;
    virtual void SetDatabase(const QString& iValue) = 0;
};
using IDBConnectionProPtr = std::shared_ptr<IDBConnectionPro>;

class IDBConnectionProPG : public virtual IDBConnectionPro {};
class IDBConnectionProMSSQL : public virtual IDBConnectionPro {};

// The music database on a database server, reached with a login of that server (network
// mode). It keeps a playlist cache, and handles its play log in a message thread of its
// own below normal priority, so that a slow server never holds up the dispatcher.
//
// The login's values reach the driver as values, never as text spliced into the
// connection string: each is quoted there, so a password can add no key of its own.
class TDBConnectionPro : public TBaseLocalDBConnection, public virtual IDBConnectionPro {
    ONDALIS_OBJECT(TDBConnectionPro, TBaseLocalDBConnection)
public:
    using TBaseLocalDBConnection::TBaseLocalDBConnection;

    QString GetHost() override;
    void SetHost(const QString& iValue) override;
    QString GetDatabase() override;
    void SetDatabase(const QString& iValue) override;
    TDBCapabilities GetDBCapabilities() override {
        return {TDBCapability::dbcLoginCredentials, TDBCapability::dbcPlaylistCaching,
                TDBCapability::dbcStorageRedirection};
    }
    IDBBackendPtr CreateBackend(const QString& iUser, const QString& iPassword) override;

protected:
    void CreateMessageQueue() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    virtual ISQLConnectionPtr OpenConnection(const QString& iHost, const QString& iDatabase,
                                             const QString& iUser, const QString& iPassword,
                                             const QString& iExtraOptions) = 0;
    virtual IDBBackendPtr NewBackend(const ISQLConnectionPtr& iConnection) = 0;

    QString fHost;
    QString fDatabase;
};

class TDBConnectionProPG : public TDBConnectionPro, public virtual IDBConnectionProPG {
    ONDALIS_OBJECT(TDBConnectionProPG, TDBConnectionPro, ClassIDAttribute("OndalisDBPro"),
                   ClassDescriptionAttribute("CORAVEL DB (networked, PostgreSQL backend)"))
public:
    using TDBConnectionPro::TDBConnectionPro;

    // A host "name:port" names the port; any other host is the server, on port 5432.
    static QString ConnectionString(const QString& iHost, const QString& iDatabase, const QString& iUser,
                                    const QString& iPassword, const QString& iExtraOptions);
    static ISQLConnectionPtr CreateConnection(const QString& iHost, const QString& iDatabase,
                                              const QString& iUser, const QString& iPassword,
                                              const QString& iExtraOptions);

protected:
    ISQLConnectionPtr OpenConnection(const QString& iHost, const QString& iDatabase, const QString& iUser,
                                     const QString& iPassword, const QString& iExtraOptions) override;
    IDBBackendPtr NewBackend(const ISQLConnectionPtr& iConnection) override;
};

class TDBConnectionProMSSQL : public TDBConnectionPro, public virtual IDBConnectionProMSSQL {
    ONDALIS_OBJECT(TDBConnectionProMSSQL, TDBConnectionPro, ClassIDAttribute("OndalisDBProMSSQL"),
                   ClassDescriptionAttribute("CORAVEL DB (networked, Microsoft SQL Server backend)"))
public:
    using TDBConnectionPro::TDBConnectionPro;

    // Without a user the server checks the account of the process and no password is
    // passed. The host goes to the driver as it stands.
    static QString ConnectionString(const QString& iHost, const QString& iDatabase, const QString& iUser,
                                    const QString& iPassword, const QString& iExtraOptions);
    static ISQLConnectionPtr CreateConnection(const QString& iHost, const QString& iDatabase,
                                              const QString& iUser, const QString& iPassword,
                                              const QString& iExtraOptions);

protected:
    ISQLConnectionPtr OpenConnection(const QString& iHost, const QString& iDatabase, const QString& iUser,
                                     const QString& iPassword, const QString& iExtraOptions) override;
    IDBBackendPtr NewBackend(const ISQLConnectionPtr& iConnection) override;
};
