#pragma once

#include "DB/Backend/DBBackend.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/SQL/SQLInterface.h"
#include "Classes/Storage/PersistentStorage.h"

#include <QRegularExpression>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// A backend that answers the requests itself, from an open SQL connection: the local file
// or a server database.
class ISQLDBBackend : public virtual IDBBackend {
public:
    virtual ISQLConnectionPtr GetConnection() = 0;
    // The stored file names of the storage's items (paths inside the storage), ordered by
    // file name, and the items' IDs at the same positions.
    virtual void GetFilenamesForStorage(const QString& iStorage, IStringsPtr& oFilenames,
                                        IStringsPtr& oIDs) = 0;
};
using ISQLDBBackendPtr = std::shared_ptr<ISQLDBBackend>;

// The one place where request paths become SQL. One request at a time runs, under the
// backend's update lock, so its connection never serves two threads at once. Every value
// from a path, a parameter or a document is bound as a parameter; the only variable pieces
// of statement text are the temporary tables the backend names itself and fixed fragments.
// The dialects (SQLite, PostgreSQL, SQL Server) supply the new IDs of inserted rows,
// temporary tables and the login's level.
class TSQLDBBackend : public TBaseDBBackend, public virtual ISQLDBBackend {
    ONDALIS_OBJECT(TSQLDBBackend, TBaseDBBackend)
public:
    // Fails unless the database stands at the schema version of this program.
    TSQLDBBackend(IInstanceDataPtr iInstance, ISQLConnectionPtr iConnection, TDBBackendOptions iOptions = {});

    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL, const QString& iStation,
                                         TDBUserLevel iUserLevel, const IDBPermissionsPtr& iPermissions,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr& iProgressIndicator) override;
    // The item lists of "/search" and "/items/" in pieces; other answers whole.
    IPersistentStoragePtr ProcessRequestInChunks(const QString& iURL, const QString& iStation,
                                                 TDBUserLevel iUserLevel,
                                                 const IDBPermissionsPtr& iPermissions,
                                                 const IStringsPtr& iParameters, const TAnswerChunks& iChunks,
                                                 const TDBRequestInterruptPtr& iInterrupt) override;
    bool IsConnectionAlive() override;
    ISQLConnectionPtr GetConnection() override { return fConnection; }
    void GetFilenamesForStorage(const QString& iStorage, IStringsPtr& oFilenames, IStringsPtr& oIDs) override;

    // An INSERT whose generated ID (of iIDColumn) ExecuteInsert returns.
    virtual ISQLPreparedStatementPtr PrepareInsert(const QString& iIDColumn, const QString& iSQL) = 0;
    // "Cannot retrieve insert ID" when the dialect yields none.
    virtual qint64 ExecuteInsert(const ISQLPreparedStatementPtr& iStatement) = 0;
    // An empty temporary table of one integer column "idx"; its name.
    virtual QString CreateTempTable();
    // The same for a table of IDs that WithIDTable hands out: one the engine may key by the
    // ID, which rows added twice then leave as once (see InsertIntoIDTable).
    virtual QString CreateIDTable();
    // Whether CreateIDTable keys its tables by the ID, so that each ID stands in one row.
    virtual bool KeyedIDTables() const { return false; }

protected:
    // The request as the routes see it.
    struct TRequest {
        int Station = 0;
        TDBUserLevel UserLevel = TDBUserLevel::ulReadOnly;
        IDBPermissionsPtr Permissions;
        IProgressIndicatorPtr ProgressIndicator;
        IStringsPtr Parameters;
        IPersistentStoragePtr UploadDocument;
        // The numbered groups of the route's pattern, from 1 (0 is the whole match).
        QStringList Groups;
        // Set: an item list goes there piece by piece.
        TAnswerChunks Chunks;
        QString Parameter(const QString& iName) const;
    };
    using TRouteWork = IPersistentStoragePtr (TSQLDBBackend::*)(TRequest& ioRequest);
    IPersistentStoragePtr Dispatch(const QString& iMethod, const QString& iURL, const QString& iStation,
                                   TDBUserLevel iUserLevel, const IDBPermissionsPtr& iPermissions,
                                   const IPersistentStoragePtr& iUploadDocument,
                                   const IStringsPtr& iParameters,
                                   const IProgressIndicatorPtr& iProgressIndicator,
                                   const TAnswerChunks& iChunks, const TDBRequestInterruptPtr& iInterrupt);
    // One route: its pattern, its gate (none for reading), the kind of document it demands
    // (ptNull for none) and whether its statements run in one transaction.
    struct TRoute {
        TRoute(QRegularExpression iPattern, TRouteWork iWork,
               std::optional<TDBUserLevel> iLevel = std::nullopt,
               TPersistentType iDocument = TPersistentType::ptNull, bool iTransaction = false)
            : Pattern(std::move(iPattern)), Work(iWork), Level(iLevel), Document(iDocument),
              Transaction(iTransaction) {}
        QRegularExpression Pattern;
        TRouteWork Work;
        std::optional<TDBUserLevel> Level;
        TPersistentType Document = TPersistentType::ptNull;
        bool Transaction = false;
    };

    // The level of a server login: the highest user level whose role the login belongs to;
    // full rights for a login in none of them (the owner who set the database up), whose
    // statements the server's own rights then govern.
    static TDBUserLevel LevelOfRoles(const QStringList& iRoles);
    // iPrefix and two random numbers of 8 hexadecimal digits each.
    static QString TempTableName(const QString& iPrefix);
    // "Missing upload document", "Invalid upload document type".
    static void RequireUploadDocument(const TRequest& iRequest, TPersistentType iKind);
    // A statement on the backend's connection with its parameters bound by name.
    ISQLPreparedStatementPtr Statement(const QString& iSQL) const;
    // Runs iWork in one transaction, rolled back and the error passed on when it fails. A
    // transaction that the server gave up because it met another one runs again, up to
    // cTransactionAttempts times in all: iWork must hold nothing over from one run to the next.
    template <class F>
    void InTransaction(F&& iWork);
    static constexpr int cTransactionAttempts = 16;
    // After a conflict: the rest of the transaction ended (the server may have ended it
    // itself), then a pause that grows with iAttempt, at random, so the two do not meet again.
    void EndConflictingTransaction(int iAttempt);

    // ---- item records: one row of "items" and its side tables ----------------------------
    // Items by ID, so that entries which refer to one stored item are built from one load.
    using TItemDictionary = std::map<qint64, IPlaylistItemPtr>;
    // EInvalidItem "Invalid item ID: %s" when no row has the ID (or, iByExternalID, the
    // external ID; then the newest such row).
    IPlaylistItemPtr LoadItemRecord(const QString& iID, bool iByExternalID);
    // Binds the parameters of an ID query into a statement that holds it.
    using TBindIDs = std::function<void(const ISQLPreparedStatementPtr& iStatement)>;
    // Every item whose ID the query iIDs (a SELECT of one column, its parameters bound by
    // iBind) yields that ioItems does not hold yet, in a fixed number of queries plus one per
    // container.
    void LoadItemRecords(const QString& iIDs, const TBindIDs& iBind, TItemDictionary& ioItems);
    // The same for the IDs that stand in the temporary ID table iTable.
    void LoadItemRecords(const QString& iTable, TItemDictionary& ioItems) {
        LoadItemRecords(QStringLiteral("SELECT idx FROM ") + iTable, nullptr, ioItems);
    }
    // Entries from rows of item ID, XML, timing key and fix time.
    IPlaylistPtr BuildPlaylist(const ISQLResultSetPtr& iRows, TItemDictionary* iItems);
    // The side table rows of one item; the caller has removed the old ones.
    void SaveItemDetails(qint64 iID, const IPlaylistItemPtr& iItem);
    void SaveContainerContent(qint64 iID, const IPlaylistPtr& iPlaylist, qint64 iBasePos);
    // Binds the "items" columns that the item gives (all but idx and the times).
    void BindItemColumns(const ISQLPreparedStatementPtr& iStatement, const IPlaylistItemPtr& iItem);
    // Runs the statement once per ID of an uploaded array of decimal texts, bound as
    // "item", inside the route's transaction.
    static void ExecuteForEachID(const ISQLPreparedStatementPtr& iStatement,
                                 const IPersistentStoragePtr& iDocument);
    // Runs iWork with an empty temporary ID table. Outside a transaction the table outlives
    // the request, emptied, for the next one: a table made and dropped for every list costs
    // statements, and a drop makes the connection forget every statement it keeps. In a
    // transaction, and when iWork fails, the table is dropped.
    template <class F>
    IPersistentStoragePtr WithIDTable(F&& iWork);
    // The start of an INSERT of rows of "idx" into an ID table of WithIDTable, up to "(idx) ";
    // an ID that the table holds already is left as it is.
    static QString InsertIntoIDTable(const QString& iTable);
    // The item list of the IDs in iTable (all items when it is empty), at most the one of
    // iFilterID when that is not empty; ordered by artist, title and ID.
    IPersistentStoragePtr BuildItemList(TRequest& ioRequest, const QString& iTable, const QString& iFilterID);
    // The same list to ioRequest.Chunks: the IDs in order first, then each piece's entries
    // with their side tables read for that piece alone.
    IPersistentStoragePtr BuildItemListInChunks(TRequest& ioRequest, const QString& iTable,
                                                const QString& iFilterID);

    const ISQLConnectionPtr fConnection;

private:
    static const std::vector<TRoute>& Routes(const QString& iMethod);

    IPersistentStoragePtr Ping(TRequest& ioRequest);
    IPersistentStoragePtr GetConfig(TRequest& ioRequest);
    IPersistentStoragePtr GetConfigValue(TRequest& ioRequest);
    IPersistentStoragePtr PostConfig(TRequest& ioRequest);
    IPersistentStoragePtr GetStations(TRequest& ioRequest);
    IPersistentStoragePtr PostStation(TRequest& ioRequest);
    IPersistentStoragePtr PutStation(TRequest& ioRequest);
    IPersistentStoragePtr DeleteStation(TRequest& ioRequest);
    IPersistentStoragePtr GetStationConfig(TRequest& ioRequest);
    IPersistentStoragePtr GetStationConfigValue(TRequest& ioRequest);
    IPersistentStoragePtr PutStationConfigValue(TRequest& ioRequest);
    IPersistentStoragePtr GetStorages(TRequest& ioRequest);
    IPersistentStoragePtr GetStorage(TRequest& ioRequest);
    IPersistentStoragePtr PostStorage(TRequest& ioRequest);
    IPersistentStoragePtr PutStorage(TRequest& ioRequest);
    IPersistentStoragePtr DeleteStorage(TRequest& ioRequest);

    // The storages as answered, all or the one of iID.
    IPersistentArrayPtr StorageObjects(const QString& iWhere, const std::optional<int>& iID);

    IPersistentStoragePtr GetItem(TRequest& ioRequest);
    IPersistentStoragePtr PutItem(TRequest& ioRequest);
    IPersistentStoragePtr PostItem(TRequest& ioRequest);
    IPersistentStoragePtr PutItemsType(TRequest& ioRequest);
    IPersistentStoragePtr DeleteItems(TRequest& ioRequest);
    IPersistentStoragePtr ReverseLookup(TRequest& ioRequest);

    IPersistentStoragePtr GetItemList(TRequest& ioRequest);
    IPersistentStoragePtr Search(TRequest& ioRequest);
    IPersistentStoragePtr GetArtists(TRequest& ioRequest);
    IPersistentStoragePtr GetTitles(TRequest& ioRequest);
    IPersistentStoragePtr GetAttributeNames(TRequest& ioRequest);
    IPersistentStoragePtr GetAttributeValues(TRequest& ioRequest);
    IPersistentStoragePtr GetItemAttributes(TRequest& ioRequest);
    // Each distinct value of iColumn (a fixed column name) with its latest hour slot at the
    // station before the parameter "reference".
    IPersistentStoragePtr LastUses(TRequest& ioRequest, const QString& iColumn);

    // The hour of the path's year, month, day and hour groups; the conversion error for a
    // date or hour that does not exist.
    static TDateTime HourSlot(const TRequest& iRequest);
    // A statement with the request's station, the slot and (when not negative) the
    // sub-playlist bound.
    ISQLPreparedStatementPtr HourStatement(const QString& iSQL, const TRequest& iRequest, TDateTime iSlot,
                                           int iSubPlaylist);
    IPersistentStoragePtr GetHourCount(TRequest& ioRequest);
    IPersistentStoragePtr GetHourAttributes(TRequest& ioRequest);
    IPersistentStoragePtr PutHourAttributes(TRequest& ioRequest);
    IPersistentStoragePtr GetHour(TRequest& ioRequest);
    IPersistentStoragePtr PutHour(TRequest& ioRequest);
    IPersistentStoragePtr GetHourOverview(TRequest& ioRequest);
    IPersistentStoragePtr DeleteHours(TRequest& ioRequest);
    IPersistentStoragePtr StartPlayLog(TRequest& ioRequest);
    IPersistentStoragePtr StopPlayLog(TRequest& ioRequest);
    IPersistentStoragePtr GetPlayLog(TRequest& ioRequest);

    IPersistentStoragePtr GetFolders(TRequest& ioRequest);
    IPersistentStoragePtr GetFolderConfig(TRequest& ioRequest);
    IPersistentStoragePtr PutFolderConfig(TRequest& ioRequest);
    IPersistentStoragePtr GetFolderItems(TRequest& ioRequest);
    IPersistentStoragePtr GetItemFolders(TRequest& ioRequest);
    IPersistentStoragePtr PostFolder(TRequest& ioRequest);
    IPersistentStoragePtr PutFolder(TRequest& ioRequest);
    IPersistentStoragePtr DeleteFolder(TRequest& ioRequest);
    IPersistentStoragePtr EmptyFolder(TRequest& ioRequest);
    IPersistentStoragePtr AddFolderItems(TRequest& ioRequest);
    IPersistentStoragePtr RemoveFolderItems(TRequest& ioRequest);
    IPersistentStoragePtr RemoveItemsFromAllFolders(TRequest& ioRequest);
    IPersistentStoragePtr PutItemFolders(TRequest& ioRequest);

    IPersistentStoragePtr GetRestrictions(TRequest& ioRequest);
    IPersistentStoragePtr PutRestrictions(TRequest& ioRequest);
    // The campaigns of iItem (iMode 0), or those current at iDate for iStation (iMode 1,
    // each with its item).
    IPersistentStoragePtr ReadCampaigns(int iMode, int iItem, int iStation, TDateTime iDate);
    IPersistentStoragePtr GetItemCampaigns(TRequest& ioRequest);
    IPersistentStoragePtr GetCurrentCampaigns(TRequest& ioRequest);
    IPersistentStoragePtr PutItemCampaigns(TRequest& ioRequest);

    // The template routes serve the hour, music and transition templates alike; the kind
    // is the path's first segment.
    IPersistentStoragePtr GetTemplates(TRequest& ioRequest);
    IPersistentStoragePtr GetTemplate(TRequest& ioRequest);
    IPersistentStoragePtr PostTemplate(TRequest& ioRequest);
    IPersistentStoragePtr PutTemplate(TRequest& ioRequest);
    IPersistentStoragePtr DeleteTemplate(TRequest& ioRequest);
    IPersistentStoragePtr GetTemplateAssignments(TRequest& ioRequest);
    IPersistentStoragePtr PutTemplateAssignments(TRequest& ioRequest);
    IPersistentStoragePtr GetSubPlaylists(TRequest& ioRequest);
    IPersistentStoragePtr PutSubPlaylists(TRequest& ioRequest);
    // The template's XML text, not indented.
    QString TemplateXML(const ISerializablePtr& iTemplate);

    // The item of a row of the item record query, with the row's columns applied.
    IPlaylistItemPtr CreateItemOfRow(const ISQLResultSetPtr& iRow);
    void LoadContainerContent(const IPlaylistItemPtr& iItem, qint64 iID, TItemDictionary* iItems);
    // iHandOver: the last entry of a stored item may take the dictionary's item itself (which
    // leaves the dictionary); a container's content, read while the dictionary still serves
    // others, takes copies.
    void FillPlaylist(const ISQLResultSetPtr& iRows, TItemDictionary* iItems, const IPlaylistPtr& ioPlaylist,
                      bool iHandOver);
    // The dictionary's item of the ID, read first when it is not there yet.
    IPlaylistItemPtr CachedItem(qint64 iID, TItemDictionary& ioItems);
    IPlaylistItemPtr GetCachedItemClone(qint64 iID, TItemDictionary* iItems);
    void RefreshContainerContent(const IPlaylistItemPtr& iItem, TItemDictionary* iItems);
    void RefreshPlaylistItems(const IPlaylistPtr& iPlaylist, TItemDictionary* iItems);
    // The regions that region containers store: those of the instance, at most 255.
    int RegionCount() const;

    // The items whose records are being read, innermost last: a container that holds
    // itself, directly or further down, would otherwise be read without end.
    std::vector<qint64> fItemsBeingLoaded;
    // The ID tables that WithIDTable made outside a transaction, empty and free.
    std::vector<QString> fFreeIDTables;
    // How many of InTransaction's runs are under way.
    int fTransactionDepth = 0;
};

template <class F>
void TSQLDBBackend::InTransaction(F&& iWork) {
    struct TDepth {
        int& Depth;
        explicit TDepth(int& ioDepth) : Depth(++ioDepth) {}
        ~TDepth() { --Depth; }
        TDepth(const TDepth&) = delete;
        TDepth& operator=(const TDepth&) = delete;
    } depth(fTransactionDepth);
    for (int attempt = 1;; ++attempt) {
        fConnection->BeginTransaction();
        try {
            iWork();
        } catch (const ESQLTransactionConflict&) {
            if (attempt == cTransactionAttempts) {
                fConnection->RollbackTransaction();
                throw;
            }
            EndConflictingTransaction(attempt);
            continue;
        } catch (...) {
            fConnection->RollbackTransaction();
            throw;
        }
        try {
            fConnection->CommitTransaction();
            return;
        } catch (const ESQLTransactionConflict&) {
            // A commit that fails ends the transaction.
            if (attempt == cTransactionAttempts)
                throw;
            EndConflictingTransaction(attempt);
        }
    }
}

template <class F>
IPersistentStoragePtr TSQLDBBackend::WithIDTable(F&& iWork) {
    // A table made in a transaction goes when it rolls back, and one emptied in it fills
    // again: only tables outside one are kept.
    const bool kept = fTransactionDepth == 0;
    QString table;
    if (kept && !fFreeIDTables.empty()) {
        table = fFreeIDTables.back();
        fFreeIDTables.pop_back();
    } else {
        table = CreateIDTable();
    }
    const auto drop = [&] { Statement(QStringLiteral("DROP TABLE ") + table)->ExecuteUpdatePrepared(); };
    IPersistentStoragePtr answer;
    try {
        answer = iWork(table);
        if (kept) {
            Statement(QStringLiteral("{IIF (SQLite, DELETE FROM, TRUNCATE TABLE)} ") + table)
                ->ExecuteUpdatePrepared();
            fFreeIDTables.push_back(table);
        }
    } catch (...) {
        try {
            drop();
        } catch (...) {
            // The first failure is the one to report; a failed transaction may refuse even this.
        }
        throw;
    }
    if (!kept)
        drop();
    return answer;
}

// An ID of a path, a parameter or a document (decimal digits) as an integer; EConvertError
// with the text otherwise.
int RequestInteger(const QString& iText);
