#pragma once

#include "DB/Access/DBCapability.h"
#include "DB/Access/DBOption.h"
#include "DB/Backend/DBBackend.h"

#include "Classes/Interfaces/DatabaseInterface.h"

// The music and advertising database as the rest of the system sees it: a database whose
// data is reached only through requests to its backend. Its unique ID is "OndalisDB:"
// followed by the configured database ID; file names in its documents are storage URLs
// ("storage:///", the storage ID, "/" and the path inside the storage), which the
// connection translates to and from the local locations of the storages.
class IDBConnection : public virtual IDatabase {
public:
    virtual TDBCapabilities GetDBCapabilities() = 0;

    // The settings. A changed user or password reconnects a working connection.
    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
    // The ID that the database must report.
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
    // The station that every request acts for.
    virtual QString GetStation() = 0;
    virtual void SetStation(const QString& iValue) = 0;
    virtual TDBOptions GetOptions() = 0;
    virtual void SetOptions(TDBOptions iValue) = 0;
    virtual int GetPlaylistCacheHours() = 0;
    virtual void SetPlaylistCacheHours(int iValue) = 0;
    virtual int GetPlaylistCacheInterval() = 0;
    virtual void SetPlaylistCacheInterval(int iValue) = 0;

    // The level granted at the last login: the backend's, capped by the configured limit.
    virtual TDBUserLevel GetUserLevel() = 0;
    // A new backend connected with that login; raises when the login fails.
    virtual IDBBackendPtr CreateBackend(const QString& iUser, const QString& iPassword) = 0;
    // A new backend for the stored login, apart from the one in use.
    virtual IDBBackendPtr GetBackend() = 0;

    // Copies: lines "ID=name".
    virtual IStringsPtr GetStations() = 0;
    virtual IStringsPtr GetStorages() = 0;
    // The storage's local location, ending with a delimiter; "Invalid storage" for an ID
    // that no storage has.
    virtual QString GetStorageLocation(const QString& iStorage) = 0;
    // Lines "storage ID=location": the locations set on this computer in place of the
    // database's, and the backup locations. Setting overrides is ignored by a class that
    // cannot redirect storages.
    virtual IStringsPtr GetOverrideLocations() = 0;
    virtual void SetOverrideLocations(const IStringsPtr& iValue) = 0;
    virtual IStringsPtr GetBackupLocations() = 0;
    virtual void SetBackupLocations(const IStringsPtr& iValue) = 0;
    virtual IStandardAttributeListPtr GetPlaylistStandardAttributes() = 0;
    // Whether an advertising module was loaded when the connection was made.
    virtual bool AdvertisingModuleAvailable() = 0;

    // Connects with this login instead of the stored one, which a later reconnect uses.
    virtual void ConnectWithLogin(const QString& iUser, const QString& iPassword) = 0;

    // The one entry of every request: the connection adds its station, the granted level
    // and its permissions, and refuses with "Not connected." unless connected. Requests
    // run one at a time per connection.
    virtual IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL,
                                                 const IPersistentStoragePtr& iUploadDocument,
                                                 const IStringsPtr& iParameters,
                                                 const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // The database configuration value; iDefault when the answer is not a text.
    virtual QString GetConfigValue(const QString& iName, const QString& iDefault) = 0;
};
using IDBConnectionPtr = std::shared_ptr<IDBConnection>;
