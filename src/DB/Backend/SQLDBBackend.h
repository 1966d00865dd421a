#pragma once

#include "DB/Backend/DBBackend.h"

#include "Classes/SQL/SQLInterface.h"
#include "Classes/Storage/PersistentStorage.h"

#include <QRegularExpression>

#include <optional>

#include <vector>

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
    bool IsConnectionAlive() override;
    ISQLConnectionPtr GetConnection() override { return fConnection; }
    void GetFilenamesForStorage(const QString& iStorage, IStringsPtr& oFilenames, IStringsPtr& oIDs) override;

    // An INSERT whose generated ID (of iIDColumn) ExecuteInsert returns.
    virtual ISQLPreparedStatementPtr PrepareInsert(const QString& iIDColumn, const QString& iSQL) = 0;
    // "Cannot retrieve insert ID" when the dialect yields none.
    virtual qint64 ExecuteInsert(const ISQLPreparedStatementPtr& iStatement) = 0;
    // An empty temporary table of one integer column "idx"; its name.
    virtual QString CreateTempTable();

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
        QString Parameter(const QString& iName) const;
    };
    using TRouteWork = IPersistentStoragePtr (TSQLDBBackend::*)(TRequest& ioRequest);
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
    // Runs iWork in one transaction, rolled back and the error passed on when it fails.
    template <class F>
    void InTransaction(F&& iWork);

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
};

template <class F>
void TSQLDBBackend::InTransaction(F&& iWork) {
    fConnection->BeginTransaction();
    try {
        iWork();
    } catch (...) {
        fConnection->RollbackTransaction();
        throw;
    }
    fConnection->CommitTransaction();
}

// A path's decimal ID or a parameter as an integer; EConvertError with the text otherwise.
int RequestInteger(const QString& iText);
