#pragma once

#include "DB/Access/BaseDatabase.h"
#include "DB/Access/DBConnection.h"

#include <QDateTime>
#include <QHash>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class TDBPlaylistCache;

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
    ~TBaseDBConnection() override;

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
    // A "GET" of a list, its entries handed to iChunks piece by piece as the backend reads
    // them (see IDBBackend::ProcessRequestInChunks).
    virtual void ProcessRequestInChunks(const QString& iURL, const IStringsPtr& iParameters,
                                        const TAnswerChunks& iChunks,
                                        const TDBRequestInterruptPtr& iInterrupt);
    // The search runs on its handler's thread; this waits, without the database's locks, until
    // it answered, and raises its failure.
    IDatabaseSearchHandlerPtr SearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                          const IPlaylistPtr& iResultPlaylist) override;
    QString GetConfigValue(const QString& iName, const QString& iDefault) override;

    QString GetUniqueID() override;
    // dcReverseLookup, and dcUpdateItem from the level ulManager on.
    TDatabaseCapabilities GetCapabilities() override;
    // From the database, or from the playlist cache file of the hour when the database
    // fails (a connection that caches); a warning says so.
    IPlaylistPtr GetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    // Offline, the master playlist and 64 categories of an hour each.
    IStringsPtr GetSubPlaylists() override;

    IPlaylistItemPtr CreatePlaylistItemEx(const QString& iID, bool iExternal) override;
    IPlaylistItemPtr SavePlaylistItemEx(const IPlaylistItemPtr& iItem, TDBSaveOptions iOptions,
                                        const QString& iDefaultFolder) override;
    void DeleteItemsByID(const IStringsPtr& iIDs, IStringsPtr& oFilenames) override;
    void DeleteItemByID(const QString& iID) override;
    void DeleteItem(const IPlaylistItemPtr& iItem) override;
    IStringsPtr GetFolders(bool iIncludeUnsorted) override;
    IPlaylistPtr GetFolderContent(const QString& iFolderID) override;
    void DeleteAllItemsFromFolder(const QString& iFolderID) override;
    QString CreateFolder(const QString& iName, const QString& iParentID) override;
    void AddItemToFolder(const QString& iItemID, const QString& iFolderID) override;
    IPlaylistPtr GetPlaylistEx(TDateTime iSlot, const QString& iStation, int iSubPlaylist) override;
    void SavePlaylist(TDateTime iSlot, int iSubPlaylist, const IPlaylistPtr& iPlaylist) override;
    IStringsPtr GetPlaylistAttributes(TDateTime iSlot) override;
    void SavePlaylistAttributes(TDateTime iSlot, const IStringsPtr& iAttributes) override;
    IDBTemplatePtr LoadTemplate(const QString& iID) override;
    IDBMusicTemplatePtr LoadMusicTemplate(const QString& iID) override;
    void SetConfigValue(const QString& iName, const QString& iValue) override;
    QString GetStationConfigValue(const QString& iName, const QString& iDefault) override;
    void SetStationConfigValue(const QString& iName, const QString& iValue) override;
    IFilePlaylistItemPtr UploadFile(const QString& iLocalFilename, const IFilePlaylistItemPtr& iItem,
                                    const QString& iStorage, const QString& iFilename, const QString& iFolder,
                                    const QString& iReplaceID, TDBOverwritePolicy iPolicy,
                                    const IProgressIndicatorPtr& iProgressIndicator) override;
    IFilePlaylistItemPtr UploadFileFromStream(QIODevice& iStream, qint64 iLength,
                                              const IFilePlaylistItemPtr& iItem, const QString& iStorage,
                                              const QString& iFilename, const QString& iFolder,
                                              const QString& iReplaceID, TDBOverwritePolicy iPolicy,
                                              const IProgressIndicatorPtr& iProgressIndicator) override;
    void DeleteFile(const QString& iFilename) override;

    // The play log: the logger's item starts and stops become requests. Handled without
    // the update lock, which a request must not hold while it waits for the connect lock.
    void ProcessMessage(const IBaseMessagePtr& iMessage) override;

    // The cache file of the station's master playlist of the hour that begins at iHour.
    QString PlaylistCacheFilename(const QString& iStation, const QDateTime& iHour);

protected:
    // Runs in the thread that connects, under the connect lock, before the connection
    // counts as connected; its requests are the only ones let through meanwhile.
    virtual void LoadDatabaseInfo();
    // The object handed with every request.
    virtual IDBPermissionsPtr GetPermissions() = 0;
    // Stores a file into a storage and returns the stored item; the class's own work.
    virtual IFilePlaylistItemPtr DoUploadFile(QIODevice& iStream, qint64 iLength,
                                              const IFilePlaylistItemPtr& iItem, const QString& iStorage,
                                              const QString& iFilename, const QString& iFolder,
                                              const QString& iReplaceID, TDBOverwritePolicy iPolicy,
                                              const IProgressIndicatorPtr& iProgressIndicator) = 0;
    virtual void DoDeleteFile(const QString& iFilename) = 0;
    // Whether the playlist cache writes files: only in the playout.
    virtual bool PlaylistCacheRunModeAllowed();
    // The current local time that the playlist cache works from: the instance's clock.
    virtual QDateTime PlaylistCacheNow();

    IPlaylistItemPtr DoCreatePlaylistItem(const QString& iID) override;
    void DoSavePlaylistItem(const IPlaylistItemPtr& iItem) override;
    IPlaylistPtr DoGetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    IDatabaseSearchHandlerPtr DoSearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                            const IPlaylistPtr& iResultPlaylist) override;
    IPlaylistItemPtr DoReverseLookup(const QString& iFilename) override;
    void DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                            const TDatabaseNodeData& iParentData) override;
    void AfterConstruction() override;
    void BeforeDestruction() override;
    // The play log's messages are handled in the dispatcher's thread.
    void CreateMessageQueue() override;
    void DoConnectedTick() override;

    // The item of an answer object, linked to this database, with local file names.
    IPlaylistItemPtr ItemFromAnswer(const IPersistentStoragePtr& iAnswer);
    // The copy stored as SaveItem does it; under the connect lock.
    IPlaylistItemPtr SaveItem(const IPlaylistItemPtr& iItem, TDBSaveOptions iOptions,
                              const QString& iDefaultFolder);
    // Local file names to storage URLs and back.
    void ToStorageURLs(const IPlaylistItemPtr& iItem);
    void ToLocalFilenames(const IPlaylistItemPtr& iItem);
    void ToLocalFilenames(const IPlaylistPtr& iPlaylist);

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
    // When the storages were last read again for an ID that was still unknown then: the rows
    // of such items would otherwise ask the database each time they are shown.
    QHash<QString, std::chrono::steady_clock::time_point> fStoragesLookedFor;
    // Set by the client class: storage files are reached through the database server.
    bool fUseDBUrls = false;
    TDBUserLevel fUserLevel = TDBUserLevel::ulAdmin;
    TDBUserLevel fLimitUserLevel = TDBUserLevel::ulAdmin;
    IStandardAttributeListPtr fPlaylistStandardAttributes;
    bool fAdvertisingModuleAvailable = false;

private:
    friend class TDBPlaylistCache;
    IPersistentStoragePtr Request(const QString& iMethod, const QString& iURL,
                                  const IPersistentStoragePtr& iDocument = nullptr,
                                  const IStringsPtr& iParameters = nullptr);
    IPlaylistPtr LoadPlaylistEx(TDateTime iSlot, int iSubPlaylist);
    void WriteLogEntry(const IBaseMessagePtr& iMessage);
    // The tree's item nodes of the items that "GET /items/" lists with the parameters.
    void AddItemNodes(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                      const IStringsPtr& iParameters, bool iWithArtist);
    void AddAttributeNodes(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                           const TDatabaseNodeData& iParentData);

    std::unique_ptr<TDBPlaylistCache> fPlaylistCache;
    // "Not connected." unless connected or asked by the thread that loads the information.
    void CheckRequestAllowed();
    // Runs iWork under the connect lock with the backend, the station and the user level.
    using TBackendWork = std::function<IPersistentStoragePtr(const IDBBackendPtr& iBackend,
                                                             const QString& iStation, TDBUserLevel iLevel)>;
    IPersistentStoragePtr WithBackend(const TBackendWork& iWork);
    IPersistentStoragePtr Get(const QString& iURL);
    // A copy of iValue in place of the list, a change when its lines differ.
    void SetLocations(IStringsPtr& ioField, const IStringsPtr& iValue);
    void LoadStorages(const QString& iDatabaseID);
    void LoadAttributeList(const IStringsPtr& iConfig, const QString& iName,
                           const IStandardAttributeListPtr& iList);

    std::thread::id fInfoLoader;
};
