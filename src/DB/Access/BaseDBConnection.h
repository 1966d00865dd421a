#pragma once

#include "DB/Access/BaseDatabase.h"
#include "DB/Access/DBConnection.h"

#include <thread>

// The base of the music database connections (the SQLite file, the SQL servers, the client
// of the database server): the settings, the login that makes the backend, and the
// database information loaded at every connect (database ID check, granted level,
// stations, storages and their locations, standard attributes). A connection counts as
// connected only once that information has loaded; until then other callers get
// "Not connected." at once.
//
// Requests run under the connect lock (one at a time, and none during a connect attempt),
// not under the update lock: the settings and the state stay readable while a request
// waits for its server. An operation that sends several requests takes ConnectLock() first
// to hold them together.
class TBaseDBConnection : public TBaseDatabase, public virtual IDBConnection {
    ONDALIS_OBJECT(TBaseDBConnection, TBaseDatabase)
public:
    explicit TBaseDBConnection(IInstanceDataPtr iInstance);

    QString GetUser() override;
    void SetUser(const QString& iValue) override;
    QString GetPassword() override;
    void SetPassword(const QString& iValue) override;
    QString GetDatabaseID() override;
    void SetDatabaseID(const QString& iValue) override;
    QString GetStation() override;
    void SetStation(const QString& iValue) override;
    TDBOptions GetOptions() override;
    void SetOptions(TDBOptions iValue) override;
    int GetPlaylistCacheHours() override;
    void SetPlaylistCacheHours(int iValue) override;
    int GetPlaylistCacheInterval() override;
    void SetPlaylistCacheInterval(int iValue) override;
    TDBUserLevel GetUserLevel() override;
    IDBBackendPtr GetBackend() override;
    IStringsPtr GetStations() override;
    IStringsPtr GetStorages() override;
    QString GetStorageLocation(const QString& iStorage) override;
    IStringsPtr GetOverrideLocations() override;
    void SetOverrideLocations(const IStringsPtr& iValue) override;
    IStringsPtr GetBackupLocations() override;
    void SetBackupLocations(const IStringsPtr& iValue) override;
    IStandardAttributeListPtr GetPlaylistStandardAttributes() override { return fPlaylistStandardAttributes; }
    bool AdvertisingModuleAvailable() override { return fAdvertisingModuleAvailable; }
    void ConnectWithLogin(const QString& iUser, const QString& iPassword) override;
    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr& iProgressIndicator) override;
    QString GetConfigValue(const QString& iName, const QString& iDefault) override;

    QString GetUniqueID() override;
    // dcReverseLookup, and dcUpdateItem from the level ulManager on.
    TDatabaseCapabilities GetCapabilities() override;

protected:
    // Runs in the thread that connects, under the connect lock, before the connection
    // counts as connected; its requests are the only ones let through meanwhile.
    virtual void LoadDatabaseInfo();
    // The object handed with every request.
    virtual IDBPermissionsPtr GetPermissions() = 0;

    QString GetDefaultCaption() override;
    bool IsConnectionAlive() override;
    void DoConnect() override;
    void DoDisconnect() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

    // Makes the backend of the login and loads the database information through it; the
    // caller then marks the connection connected. A failure after the backend was made
    // leaves the connection disconnected; an attempt overtaken by switching the connection
    // off raises EAbort.
    void OpenBackend(const QString& iUser, const QString& iPassword);

    QString fUser;
    QString fPassword;
    QString fDatabaseID;
    TDBOptions fOptions = cDefaultDBOptions;
    qint32 fPlaylistCacheHours = 24;
    qint32 fPlaylistCacheInterval = 5;
    IDBBackendPtr fBackend;
    QString fStation = QStringLiteral("1");
    IStringsPtr fStations;
    IStringsPtr fStorages;
    IStringsPtr fStorageLocations;
    IStringsPtr fOverrideLocations;
    IStringsPtr fBackupLocations;
    IStringsPtr fStorageLookupForward;
    IStringsPtr fStorageLookupBackward;
    IStringsPtr fStorageLookupBackup;
    // Set by the client class: storage files are reached through the database server.
    bool fUseDBUrls = false;
    TDBUserLevel fUserLevel = TDBUserLevel::ulAdmin;
    TDBUserLevel fLimitUserLevel = TDBUserLevel::ulAdmin;
    IStandardAttributeListPtr fPlaylistStandardAttributes;
    bool fAdvertisingModuleAvailable = false;

private:
    // "Not connected." unless connected or asked by the thread that loads the information.
    void CheckRequestAllowed();
    IPersistentStoragePtr Get(const QString& iURL);
    // A copy of iValue in place of the list, a change when its lines differ.
    void SetLocations(IStringsPtr& ioField, const IStringsPtr& iValue);
    void LoadStorages(const QString& iDatabaseID);
    void LoadAttributeList(const IStringsPtr& iConfig, const QString& iName,
                           const IStandardAttributeListPtr& iList);

    std::thread::id fInfoLoader;
};
