#pragma once

#include "DB/Access/DBCapability.h"
#include "DB/Access/DBOption.h"
#include "DB/Access/DBSaveOption.h"
#include "DB/Backend/DBBackend.h"

#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"

#include <QIODevice>

class IDBTemplate;
using IDBTemplatePtr = std::shared_ptr<IDBTemplate>;
class IDBMusicTemplate;
using IDBMusicTemplatePtr = std::shared_ptr<IDBMusicTemplate>;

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

    // ---- operations on the data, each one or a few requests ------------------------------
    // The item of that ID, or (iExternal) the newest one with that external ID.
    virtual IPlaylistItemPtr CreatePlaylistItemEx(const QString& iID, bool iExternal) = 0;
    // Stores a copy of the item and returns it with its database link: an item of this
    // database is updated, another one added (with soAddItem; else "Invalid item.") into
    // iDefaultFolder unless that is empty or "unsorted". The caller's item stays as it is.
    virtual IPlaylistItemPtr SavePlaylistItemEx(const IPlaylistItemPtr& iItem, TDBSaveOptions iOptions,
                                                const QString& iDefaultFolder) = 0;
    // Deletes the items; oFilenames gets the local file names of their storage files, which
    // the caller removes.
    virtual void DeleteItemsByID(const IStringsPtr& iIDs, IStringsPtr& oFilenames) = 0;
    virtual void DeleteItemByID(const QString& iID) = 0;
    // "DeleteItem: Invalid database" for an item of another database.
    virtual void DeleteItem(const IPlaylistItemPtr& iItem) = 0;
    // Lines "ID=name" of the folder tree, parents first, with the depth as data value; with
    // iIncludeUnsorted a last line "unsorted=" and "Unsorted".
    virtual IStringsPtr GetFolders(bool iIncludeUnsorted) = 0;
    virtual IPlaylistPtr GetFolderContent(const QString& iFolderID) = 0;
    virtual void DeleteAllItemsFromFolder(const QString& iFolderID) = 0;
    // The new folder's ID.
    virtual QString CreateFolder(const QString& iName, const QString& iParentID) = 0;
    virtual void AddItemToFolder(const QString& iItemID, const QString& iFolderID) = 0;
    // The hour's stored playlist, without the playlist cache; a master playlist (0) gets
    // the hour as its base time. The request acts for the connection's own station.
    virtual IPlaylistPtr GetPlaylistEx(TDateTime iSlot, const QString& iStation, int iSubPlaylist) = 0;
    virtual void SavePlaylist(TDateTime iSlot, int iSubPlaylist, const IPlaylistPtr& iPlaylist) = 0;
    // Lines "name=value".
    virtual IStringsPtr GetPlaylistAttributes(TDateTime iSlot) = 0;
    virtual void SavePlaylistAttributes(TDateTime iSlot, const IStringsPtr& iAttributes) = 0;
    virtual IDBTemplatePtr LoadTemplate(const QString& iID) = 0;
    virtual IDBMusicTemplatePtr LoadMusicTemplate(const QString& iID) = 0;
    virtual void SetConfigValue(const QString& iName, const QString& iValue) = 0;
    virtual QString GetStationConfigValue(const QString& iName, const QString& iDefault) = 0;
    virtual void SetStationConfigValue(const QString& iName, const QString& iValue) = 0;
    // Stores the local file into the storage (iFilename is the path inside it) and saves
    // its item into iFolder; iReplaceID names a placeholder item that gets the file. The
    // stored item is returned.
    virtual IFilePlaylistItemPtr UploadFile(const QString& iLocalFilename, const IFilePlaylistItemPtr& iItem,
                                            const QString& iStorage, const QString& iFilename,
                                            const QString& iFolder, const QString& iReplaceID,
                                            TDBOverwritePolicy iPolicy,
                                            const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // As UploadFile, with iLength bytes of the stream (0: the whole stream from its start).
    virtual IFilePlaylistItemPtr UploadFileFromStream(QIODevice& iStream, qint64 iLength,
                                                      const IFilePlaylistItemPtr& iItem,
                                                      const QString& iStorage, const QString& iFilename,
                                                      const QString& iFolder, const QString& iReplaceID,
                                                      TDBOverwritePolicy iPolicy,
                                                      const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // Deletes a file of a storage.
    virtual void DeleteFile(const QString& iFilename) = 0;
};
using IDBConnectionPtr = std::shared_ptr<IDBConnection>;
