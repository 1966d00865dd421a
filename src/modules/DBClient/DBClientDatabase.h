#pragma once

#include "DB/Access/BaseDBConnection.h"

#include "Classes/Interfaces/Database/DBClientDatabaseInterface.h"

// A music database connection that reaches its database through the database server.
class IDBClientConnection : public virtual IDBConnection, public virtual IDBClientDatabase {
public:
    virtual QString GetHost() = 0;
    virtual void SetHost(const QString& iValue) = 0;
    virtual int GetPort() = 0;
    virtual void SetPort(int iValue) = 0;
    virtual bool GetUseSSL() = 0;
    virtual void SetUseSSL(bool iValue) = 0;
    virtual void SetSSLCAFile(const QString& iValue) = 0;
};
using IDBClientConnectionPtr = std::shared_ptr<IDBClientConnection>;

// The client connection: a connection whose backend talks to a database server. Storages
// without a local override are reached through the server as "dbserver:" names, which it
// turns into download addresses on the server. Its play log runs on a message thread of
// its own, so that a slow server never stalls the dispatcher.
//
// A download address carries the login as its user information, which the HTTP client
// sends as credentials, never as part of the address; logs show addresses without it.
class TDBClientDatabase : public TBaseDBConnection,
                          public virtual IDBClientConnection,
                          public virtual IDBPermissions {
    ONDALIS_OBJECT(TDBClientDatabase, TBaseDBConnection, ClassIDAttribute("DBClient"),
                   ClassDescriptionAttribute("CORAVEL DB (Internet Client)"))
public:
    explicit TDBClientDatabase(IInstanceDataPtr iInstance);

    QString GetHost() override;
    void SetHost(const QString& iValue) override;
    int GetPort() override;
    void SetPort(int iValue) override;
    bool GetUseSSL() override;
    void SetUseSSL(bool iValue) override;
    QString GetSSLCAFile() override;
    void SetSSLCAFile(const QString& iValue) override;

    TDBCapabilities GetDBCapabilities() override {
        return {TDBCapability::dbcLoginCredentials, TDBCapability::dbcStorageRedirection};
    }
    IDBBackendPtr CreateBackend(const QString& iUser, const QString& iPassword) override;

    // "http://host:port/db", or "https" with UseSSL.
    QString BaseURL();
    // The download address of a "dbserver:" name of this database; false for any other.
    bool ResolveDBUrl(const QString& iFilename, QString& oURL) override;
    QString GetServerURL() override { return BaseURL(); }
    bool GetFileDate(const QString& iFilename, TDateTime& oDate) override;

protected:
    IDBPermissionsPtr GetPermissions() override;
    IFilePlaylistItemPtr DoUploadFile(QIODevice& iStream, qint64 iLength, const IFilePlaylistItemPtr& iItem,
                                      const QString& iStorage, const QString& iFilename,
                                      const QString& iFolder, const QString& iReplaceID,
                                      TDBOverwritePolicy iPolicy,
                                      const IProgressIndicatorPtr& iProgressIndicator) override;
    // "Not implemented.": storage files cannot be deleted through the server.
    void DoDeleteFile(const QString& iFilename) override;
    void CreateMessageQueue() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

private:
    // Storage ID and path inside the storage of a "dbserver:" name of this database.
    bool MatchFilename(const QString& iFilename, QString& oStorage, QString& oPath);

    QString fHost;
    int fPort;
    bool fUseSSL = false;
    QString fSSLCAFile;
};
