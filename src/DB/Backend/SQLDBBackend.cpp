/*
 * Answers requests, given as a method and a path, from one SQL connection. Dispatch takes the
 * lock, finds the first matching entry in the table that Routes gives for the method, checks user
 * level and document, and calls the entry's handler, inside a transaction where the entry asks for
 * one. Handlers get their input from the TRequest: captured path parts in Groups, the uploaded
 * document and the parameters. They take no lock of their own and report failure by exceptions.
 * Inserts whose new ID is needed go through PrepareInsert and ExecuteInsert, which differ between
 * databases.
 */
#include "DB/Backend/SQLDBBackend.h"

#include "DB/Access/DBRequestErrors.h"
#include "DB/Access/DBTools.h"
#include "DB/Schema/DBSchema.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// A request's interruption reaches the connection while the request runs, and only then: one
// that came too late for the request's statements is withdrawn before the next request.
class TArmedInterrupt {
public:
    // A null interrupt is allowed and makes the whole object do nothing.
    TArmedInterrupt(TDBRequestInterruptPtr iInterrupt, const ISQLConnectionPtr& iConnection)
        : fInterrupt(std::move(iInterrupt)), fConnection(iConnection) {
        if (fInterrupt)
            fInterrupt->Arm([connection = fConnection.get()] { connection->Interrupt(); });
    }
    // The order matters: once disarmed, no new interruption can reach the connection, so the
    // clearing removes the last one. Clearing first would let one arrive in between and hit the
    // next request.
    ~TArmedInterrupt() {
        if (!fInterrupt)
            return;
        fInterrupt->Disarm();
        fConnection->ClearInterrupt();
    }
    // A copy would disarm and clear a second time, possibly while the request still runs.
    TArmedInterrupt(const TArmedInterrupt&) = delete;
    TArmedInterrupt& operator=(const TArmedInterrupt&) = delete;

private:
    TDBRequestInterruptPtr fInterrupt;
    // Held by reference, so the backend's connection pointer must outlive this object; Dispatch
    // ensures that by keeping it as a local variable.
    const ISQLConnectionPtr& fConnection;
};

IPersistentStoragePtr Null() {
    return std::make_shared<TPersistentNull>();
}
IPersistentStoragePtr String(const QString& iValue) {
    return std::make_shared<TPersistentString>(iValue);
}

// The text of a member of an uploaded object; empty when it is missing.
QString Member(const IPersistentStoragePtr& iDocument, const QString& iName) {
    // The document must be an object. Routes that ask for ptObject have had this checked by
    // RequireUploadDocument before their handler runs.
    return iDocument->AsObject()->FindString(iName, QString());
}

// Rows of name and value as one object.
IPersistentStoragePtr NameValueObject(const ISQLResultSetPtr& iRows) {
    // Without rows the answer is an empty object, not null.
    auto result = std::make_shared<TPersistentObject>();
    while (iRows->Next())
        result->SetString(iRows->GetString(1), iRows->GetString(2));
    return result;
}

// A missing row and a stored empty text give the same answer, so a caller cannot tell them apart.
IPersistentStoragePtr FirstValueOrEmpty(const ISQLResultSetPtr& iRows) {
    return String(iRows->First() ? iRows->GetString(1) : QString());
}

QRegularExpression Pattern(const char* iPattern) {
    return QRegularExpression(QString::fromUtf8(iPattern));
}

} // namespace

// Turns a number from a path or a request into an int, or throws EConvertError. Blanks around the
// digits are accepted: " 12 " gives 12, while "", "-1" and "12a" are refused.
int RequestInteger(const QString& iText) {
    // Digits only: the conversion alone would take "1" out of "1\0..." and let the rest go,
    // and no row has a negative ID.
    static const QRegularExpression sInteger(QStringLiteral("^\\s*\\d+\\s*$"));
    bool ok = false;
    // The pattern sets no limit on length, so toInt still has to report overflow: "99999999999"
    // matches but leaves ok false. Without a match ok keeps its initial false, and both cases end
    // in the same exception.
    const int value = sInteger.match(iText).hasMatch() ? iText.trimmed().toInt(&ok) : 0;
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(iText));
    return value;
}

QString TSQLDBBackend::TRequest::Parameter(const QString& iName) const {
    return Parameters ? Parameters->GetValue(iName) : QString();
}

// Opens the backend on a ready connection and refuses a database whose schema version is missing
// or fails the check. An exception here means that no backend comes into being.
TSQLDBBackend::TSQLDBBackend(IInstanceDataPtr iInstance, ISQLConnectionPtr iConnection,
                             TDBBackendOptions iOptions)
    : TBaseDBBackend(std::move(iInstance), iOptions), fConnection(std::move(iConnection)) {
    // Set before the first statement, so that all work of this backend runs under it.
    // DeleteStorage relies on it between its count and its deletion.
    fConnection->SetIsolationLevel(TSQLIsolationLevel::ilSerializable);
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT value FROM config WHERE name = :name"));
    query->SetStringByName(QStringLiteral("name"), QStringLiteral("schemaversion"));
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    if (!rows->First())
        throw EMessage(Translate("Unable to retrieve schema version"));
    // Text that is no number counts as version 0 and is left to the check to judge.
    CheckDBSchemaVersion(StrToIntDefault(rows->GetString(1).trimmed(), 0));
}

ISQLPreparedStatementPtr TSQLDBBackend::Statement(const QString& iSQL) const {
    return fConnection->PrepareStatement(iSQL);
}

// Appends two random numbers, each as eight hexadecimal digits padded with zeros, so the name has
// a fixed length. With the prefix "temp", the numbers 255 and 4096 give "temp000000ff00001000".
QString TSQLDBBackend::TempTableName(const QString& iPrefix) {
    // The process-wide generator is seeded once: two tables made in one clock tick must not
    // share a name.
    QRandomGenerator* random = QRandomGenerator::global();
    return iPrefix + QStringLiteral("%1%2")
                         .arg(random->bounded(2147483647), 8, 16, QLatin1Char('0'))
                         .arg(random->bounded(2147483647), 8, 16, QLatin1Char('0'));
}

// Searches from the highest level down, so a user with several roles gets the strongest of them.
// This needs the enum values from ulReadOnly to ulAdmin to be consecutive and in ascending order.
// Role names are compared without regard to case.
TDBUserLevel TSQLDBBackend::LevelOfRoles(const QStringList& iRoles) {
    for (int level = static_cast<int>(TDBUserLevel::ulAdmin);
         level >= static_cast<int>(TDBUserLevel::ulReadOnly); --level)
        if (iRoles.contains(GetDBRoleName(static_cast<TDBUserLevel>(level)), Qt::CaseInsensitive))
            return static_cast<TDBUserLevel>(level);
    return TDBUserLevel::ulAdmin;
}

// Cleans up after a transaction that lost a conflict and waits a little before the caller goes on.
// iAttempt counts from zero upwards and must not be negative, since it is used as a shift.
void TSQLDBBackend::EndConflictingTransaction(int iAttempt) {
    try {
        fConnection->RollbackTransaction();
    } catch (const ESQLError&) {
        // Already ended by the server or the failed commit: nothing is left to undo.
    }
    // The upper bound doubles with each attempt: 5 for attempt 0, 40 for attempt 3, and 320 from
    // attempt 6 on. The cap limits the wait and keeps the shift from overflowing.
    const int longest = 5 * (1 << std::min(iAttempt, 6));
    // The upper bound is excluded, so attempt 0 waits 1 to 4 ms and attempt 6 waits 1 to 319 ms.
    // The random length keeps two rivals from colliding again in step.
    std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(1, longest)));
}

bool TSQLDBBackend::IsConnectionAlive() {
    // The ping uses the connection that requests use, so it takes the same kind of lock as
    // Dispatch.
    TUpdateLocker lock(*this);
    return fConnection->PingServer();
}

// Makes a table with the single column idx and returns its name. The table belongs to the
// connection and is not dropped here, so it lasts until someone drops it or the connection closes.
QString TSQLDBBackend::CreateTempTable() {
    QString name = TempTableName(QStringLiteral("temp"));
    Statement(QStringLiteral("CREATE TEMPORARY TABLE ") + name + QStringLiteral(" (idx INT)"))
        ->ExecuteUpdatePrepared();
    return name;
}

QString TSQLDBBackend::CreateIDTable() {
    return CreateTempTable();
}

// Gives only the beginning of a statement; the caller appends the VALUES or SELECT part. The text
// still carries the {IF SQLite} markup and is not plain SQL until that is resolved. Tables from
// the CreateIDTable above have no key, so a repeated ID is stored twice there, whereas the SQLite
// form skips it.
QString TSQLDBBackend::InsertIntoIDTable(const QString& iTable) {
    // Only SQLite's ID tables are keyed (TSQLiteDBBackend::CreateIDTable).
    return QStringLiteral("INSERT {IF SQLite}OR IGNORE {FI}INTO ") + iTable + QStringLiteral(" (idx) ");
}

// Fills two parallel lists: the filename and the ID at the same position belong to the same item.
// It is entered without Dispatch and therefore takes the lock itself.
void TSQLDBBackend::GetFilenamesForStorage(const QString& iStorage, IStringsPtr& oFilenames,
                                           IStringsPtr& oIDs) {
    TUpdateLocker lock(*this);
    // Converted before the outputs are touched, so an invalid storage leaves the caller's lists as
    // they were.
    const int storage = RequestInteger(iStorage);
    // Both lists are created before the query, so a storage without items yields empty lists
    // instead of null pointers.
    oFilenames = std::make_shared<TStringsAdapter>();
    oIDs = std::make_shared<TStringsAdapter>();
    const ISQLPreparedStatementPtr query = Statement(
        QStringLiteral("SELECT filename, idx FROM items WHERE storage = :storage ORDER BY filename"));
    query->SetIntByName(QStringLiteral("storage"), storage);
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next()) {
        oFilenames->Add(rows->GetString(1));
        oIDs->Add(rows->GetString(2));
    }
}

// Confirms that a document is there and of the expected kind, so that handlers can use AsObject,
// AsArray or AsString without asking. The null test must come first, as the second test reads the
// document.
void TSQLDBBackend::RequireUploadDocument(const TRequest& iRequest, TPersistentType iKind) {
    if (!iRequest.UploadDocument)
        throw Exception(QStringLiteral("Missing upload document"));
    if (iRequest.UploadDocument->GetType() != iKind)
        throw Exception(QStringLiteral("Invalid upload document type"));
}

// Gives the routes of one method. An entry holds the path pattern and the handler, then optionally
// the least user level, the kind of document and whether Dispatch wraps the handler in a
// transaction. The tables are built on first use and live on, so the reference stays valid. Order
// counts where patterns overlap: "/items/12/folders" also fits the general "^/items/(.+)?$" of
// GET, which therefore stands after the special item routes.
const std::vector<TSQLDBBackend::TRoute>& TSQLDBBackend::Routes(const QString& iMethod) {
    using L = TDBUserLevel;
    using D = TPersistentType;
    // In matching order; the first pattern that matches the path is the route. Patterns
    // without "$" match any path that begins with them.
    static const std::vector<TRoute> sGet = {
        {Pattern("^/ping$"), &TSQLDBBackend::Ping},
        {Pattern("^/config/$"), &TSQLDBBackend::GetConfig},
        {Pattern("^/config/(.+)$"), &TSQLDBBackend::GetConfigValue},
        {Pattern("^/stations/$"), &TSQLDBBackend::GetStations},
        {Pattern("^/stations/(\\d+)/config/$"), &TSQLDBBackend::GetStationConfig},
        {Pattern("^/stations/(\\d+)/config/(.+)$"), &TSQLDBBackend::GetStationConfigValue},
        {Pattern("^/storages/$"), &TSQLDBBackend::GetStorages},
        {Pattern("^/storages/(\\d+)$"), &TSQLDBBackend::GetStorage},
        {Pattern("^/items/(\\S+)/attributes$"), &TSQLDBBackend::GetItemAttributes},
        {Pattern("^/items/(\\S+)/folders$"), &TSQLDBBackend::GetItemFolders},
        {Pattern("^/items/(\\S+)/restrictions$"), &TSQLDBBackend::GetRestrictions},
        {Pattern("^/items/(\\S+)/campaigns$"), &TSQLDBBackend::GetItemCampaigns},
        {Pattern("^/folders/$"), &TSQLDBBackend::GetFolders},
        {Pattern("^/folders/(\\S+)/config/$"), &TSQLDBBackend::GetFolderConfig},
        {Pattern("^/folders/(\\S+)/items/$"), &TSQLDBBackend::GetFolderItems},
        {Pattern("^/campaigns/$"), &TSQLDBBackend::GetCurrentCampaigns},
        {Pattern("^/items/(.+)?$"), &TSQLDBBackend::GetItem},
        {Pattern("^/search(/(\\d+))?"), &TSQLDBBackend::Search},
        {Pattern("^/artists/$"), &TSQLDBBackend::GetArtists},
        {Pattern("^/titles/$"), &TSQLDBBackend::GetTitles},
        {Pattern("^/attributes/$"), &TSQLDBBackend::GetAttributeNames},
        {Pattern("^/attributevalues/$"), &TSQLDBBackend::GetAttributeValues},
        {Pattern("^/playlists/(\\d+)/(\\d+)/(\\d+)/(\\d+)/(\\d+)/count$"), &TSQLDBBackend::GetHourCount},
        {Pattern("^/playlists/(\\d+)/(\\d+)/(\\d+)/(\\d+)/(\\d+)/attributes$"),
         &TSQLDBBackend::GetHourAttributes},
        {Pattern("^/playlists/(\\d+)/(\\d+)/(\\d+)/(\\d+)(/(\\d+))?$"), &TSQLDBBackend::GetHour},
        {Pattern("^/playlists/$"), &TSQLDBBackend::GetHourOverview},
        {Pattern("^/playlistlog/$"), &TSQLDBBackend::GetPlayLog},
        {Pattern("^/hourtemplates/$"), &TSQLDBBackend::GetTemplates},
        {Pattern("^/hourtemplates/(\\d+)$"), &TSQLDBBackend::GetTemplate},
        {Pattern("^/hourtemplateassignments/(\\d+)$"), &TSQLDBBackend::GetTemplateAssignments},
        {Pattern("^/musictemplates/$"), &TSQLDBBackend::GetTemplates},
        {Pattern("^/musictemplates/(\\d+)$"), &TSQLDBBackend::GetTemplate},
        {Pattern("^/musictemplateassignments/(\\d+)$"), &TSQLDBBackend::GetTemplateAssignments},
        {Pattern("^/transitiontemplates/$"), &TSQLDBBackend::GetTemplates},
        {Pattern("^/transitiontemplates/(\\d+)$"), &TSQLDBBackend::GetTemplate},
        {Pattern("^/transitiontemplateassignments/(\\d+)$"), &TSQLDBBackend::GetTemplateAssignments},
        {Pattern("^/subplaylists/$"), &TSQLDBBackend::GetSubPlaylists},
        {Pattern("^/reverselookup?"), &TSQLDBBackend::ReverseLookup},
    };
    // A route marked ptNull gets no document check in Dispatch, so its handler must cope with a
    // missing document and with one of any kind. The other routes can rely on the kind they name.
    static const std::vector<TRoute> sPut = {
        {Pattern("^/stations/(\\d+)$"), &TSQLDBBackend::PutStation, L::ulAdmin, D::ptObject},
        {Pattern("^/stations/(\\d+)/config/(.+)$"), &TSQLDBBackend::PutStationConfigValue, L::ulAdmin,
         D::ptString, true},
        {Pattern("^/storages/(\\d+)"), &TSQLDBBackend::PutStorage, L::ulAdmin, D::ptObject},
        {Pattern("^/batch/items/type$"), &TSQLDBBackend::PutItemsType, L::ulManager, D::ptObject, true},
        {Pattern("^/items/(\\d+)$"), &TSQLDBBackend::PutItem, L::ulManager, D::ptObject, true},
        {Pattern("^/folders/(\\d+)$"), &TSQLDBBackend::PutFolder, L::ulFolderManager, D::ptObject, true},
        {Pattern("^/folders/(\\d+)/config/$"), &TSQLDBBackend::PutFolderConfig, L::ulManager, D::ptObject,
         true},
        {Pattern("^/items/(\\S+)/folders$"), &TSQLDBBackend::PutItemFolders, L::ulFolderManager, D::ptArray,
         true},
        // No document only removes.
        {Pattern("^/items/(\\S+)/restrictions$"), &TSQLDBBackend::PutRestrictions, L::ulManager, D::ptNull,
         true},
        {Pattern("^/items/(\\S+)/campaigns$"), &TSQLDBBackend::PutItemCampaigns, L::ulManager, D::ptNull,
         true},
        {Pattern("^/hourtemplates/(\\d+)$"), &TSQLDBBackend::PutTemplate, L::ulManager, D::ptObject},
        {Pattern("^/hourtemplateassignments/(\\d+)$"), &TSQLDBBackend::PutTemplateAssignments, L::ulManager,
         D::ptArray, true},
        {Pattern("^/musictemplates/(\\d+)$"), &TSQLDBBackend::PutTemplate, L::ulManager, D::ptObject},
        {Pattern("^/musictemplateassignments/(\\d+)$"), &TSQLDBBackend::PutTemplateAssignments, L::ulManager,
         D::ptArray, true},
        {Pattern("^/transitiontemplates/(\\d+)$"), &TSQLDBBackend::PutTemplate, L::ulManager, D::ptObject},
        {Pattern("^/transitiontemplateassignments/(\\d+)$"), &TSQLDBBackend::PutTemplateAssignments,
         L::ulManager, D::ptArray, true},
        {Pattern("^/subplaylists/$"), &TSQLDBBackend::PutSubPlaylists, L::ulAdmin, D::ptArray, true},
        {Pattern("^/playlists/(\\d+)/(\\d+)/(\\d+)/(\\d+)/(\\d+)/attributes$"),
         &TSQLDBBackend::PutHourAttributes, L::ulDJ, D::ptObject, true},
        // The hour is read from its document before its own transaction begins.
        {Pattern("^/playlists/(\\d+)/(\\d+)/(\\d+)/(\\d+)(/(\\d+))?$"), &TSQLDBBackend::PutHour, L::ulDJ,
         D::ptObject},
    };
    // Removing a list of items is a POST under "/delete/", because the list travels as the
    // uploaded document. The folder route for "all" cannot be mistaken for the one with an ID,
    // since "all" does not match the digits.
    static const std::vector<TRoute> sPost = {
        {Pattern("^/config$"), &TSQLDBBackend::PostConfig, L::ulAdmin, D::ptObject, true},
        {Pattern("^/stations/$"), &TSQLDBBackend::PostStation, L::ulAdmin, D::ptObject},
        {Pattern("^/storages/$"), &TSQLDBBackend::PostStorage, L::ulAdmin, D::ptObject},
        {Pattern("^/items/$"), &TSQLDBBackend::PostItem, L::ulManager, D::ptObject, true},
        {Pattern("^/delete/items/"), &TSQLDBBackend::DeleteItems, L::ulManager, D::ptArray, true},
        {Pattern("^/folders/$"), &TSQLDBBackend::PostFolder, L::ulFolderManager, D::ptObject, true},
        {Pattern("^/folders/(\\d+)/items/$"), &TSQLDBBackend::AddFolderItems, L::ulFolderManager, D::ptArray,
         true},
        {Pattern("^/delete/folders/(\\d+)/items/$"), &TSQLDBBackend::RemoveFolderItems, L::ulFolderManager,
         D::ptArray, true},
        {Pattern("^/delete/folders/all/items/$"), &TSQLDBBackend::RemoveItemsFromAllFolders,
         L::ulFolderManager, D::ptArray, true},
        {Pattern("/playlistlog/start"), &TSQLDBBackend::StartPlayLog, L::ulStudio, D::ptObject},
        {Pattern("/playlistlog/stop"), &TSQLDBBackend::StopPlayLog, L::ulStudio, D::ptObject},
        {Pattern("^/hourtemplates/$"), &TSQLDBBackend::PostTemplate, L::ulManager, D::ptObject},
        {Pattern("^/musictemplates/$"), &TSQLDBBackend::PostTemplate, L::ulManager, D::ptObject},
        {Pattern("^/transitiontemplates/$"), &TSQLDBBackend::PostTemplate, L::ulManager, D::ptObject},
    };
    // The closing "$" of the folder route matters: without it "/folders/5/items/all" would match
    // there first and delete the folder instead of emptying it.
    static const std::vector<TRoute> sDelete = {
        {Pattern("^/stations/(\\d+)"), &TSQLDBBackend::DeleteStation, L::ulAdmin, D::ptNull, true},
        {Pattern("^/storages/(\\S+)$"), &TSQLDBBackend::DeleteStorage, L::ulAdmin, D::ptNull, true},
        // One transaction, so that a failure leaves no half-deleted range.
        {Pattern("^/playlists/$"), &TSQLDBBackend::DeleteHours, L::ulDJ, D::ptNull, true},
        {Pattern("^/folders/(\\d+)$"), &TSQLDBBackend::DeleteFolder, L::ulFolderManager, D::ptNull, true},
        {Pattern("^/folders/(\\d+)/items/all$"), &TSQLDBBackend::EmptyFolder, L::ulFolderManager},
        {Pattern("^/hourtemplates/(\\d+)$"), &TSQLDBBackend::DeleteTemplate, L::ulManager, D::ptNull, true},
        {Pattern("^/musictemplates/(\\d+)$"), &TSQLDBBackend::DeleteTemplate, L::ulManager, D::ptNull, true},
        {Pattern("^/transitiontemplates/(\\d+)$"), &TSQLDBBackend::DeleteTemplate, L::ulManager, D::ptNull,
         true},
    };
    // Static because a reference to it is returned. Dispatch refuses unknown methods before it
    // asks for routes.
    static const std::vector<TRoute> sNone;
    if (iMethod == QLatin1String("GET"))
        return sGet;
    if (iMethod == QLatin1String("PUT"))
        return sPut;
    if (iMethod == QLatin1String("POST"))
        return sPost;
    if (iMethod == QLatin1String("DELETE"))
        return sDelete;
    return sNone;
}

IPersistentStoragePtr TSQLDBBackend::ProcessRequest(const QString& iMethod, const QString& iURL,
                                                    const QString& iStation, TDBUserLevel iUserLevel,
                                                    const IDBPermissionsPtr& iPermissions,
                                                    const IPersistentStoragePtr& iUploadDocument,
                                                    const IStringsPtr& iParameters,
                                                    const IProgressIndicatorPtr& iProgressIndicator) {
    // Without a chunk receiver and an interrupt, the answer comes back in one piece and the
    // request cannot be stopped through this call.
    return Dispatch(iMethod, iURL, iStation, iUserLevel, iPermissions, iUploadDocument, iParameters,
                    iProgressIndicator, nullptr, nullptr);
}

// Runs a GET whose list may reach the caller piece by piece. A route that knows how calls the
// receiver while it reads; the answer of any other is passed on afterwards by HandOverWhole.
IPersistentStoragePtr TSQLDBBackend::ProcessRequestInChunks(const QString& iURL, const QString& iStation,
                                                            TDBUserLevel iUserLevel,
                                                            const IDBPermissionsPtr& iPermissions,
                                                            const IStringsPtr& iParameters,
                                                            const TAnswerChunks& iChunks,
                                                            const TDBRequestInterruptPtr& iInterrupt) {
    // A list that a route builds whole still reaches the caller as one piece.
    bool handed = false;
    // The lambda refers to local variables and to iChunks, so a route may call it only until
    // Dispatch returns. What iChunks returns goes back to the route.
    IPersistentStoragePtr answer = Dispatch(
        QStringLiteral("GET"), iURL, iStation, iUserLevel, iPermissions, nullptr, iParameters, nullptr,
        [&](const IPersistentArrayPtr& iChunk) {
            // Set before the receiver is called, so once it has been given a piece, the answer is
            // not handed over a second time.
            handed = true;
            return iChunks(iChunk);
        },
        iInterrupt);
    return handed ? answer : HandOverWhole(std::move(answer), iChunks);
}

// The common path of both entry points. It fills the request, takes the lock and runs the first
// route that matches; whatever goes wrong leaves as an exception.
IPersistentStoragePtr
TSQLDBBackend::Dispatch(const QString& iMethod, const QString& iURL, const QString& iStation,
                        TDBUserLevel iUserLevel, const IDBPermissionsPtr& iPermissions,
                        const IPersistentStoragePtr& iUploadDocument, const IStringsPtr& iParameters,
                        const IProgressIndicatorPtr& iProgressIndicator, const TAnswerChunks& iChunks,
                        const TDBRequestInterruptPtr& iInterrupt) {
    TRequest request;
    request.Chunks = iChunks;
    request.ProgressIndicator =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    request.Permissions = iPermissions;
    request.Parameters = iParameters ? iParameters : std::make_shared<TStringsAdapter>();
    // Converted for each request, so a station that is no number fails even where the route has no
    // use for it, as with "/ping".
    request.Station = RequestInteger(iStation);
    request.UserLevel = iUserLevel;
    request.UploadDocument = iUploadDocument;

    // Held until the answer is complete, because the handlers share one connection and its
    // transaction.
    TUpdateLocker lock(*this);
    // Declared after the lock and so destroyed before it: the interruption is withdrawn while no
    // other request can yet use the connection.
    const TArmedInterrupt armed(iInterrupt, fConnection);
    // The comparison is case-sensitive, so "get" is refused. Without this test an unknown method
    // would be reported as an invalid document.
    if (iMethod != QLatin1String("GET") && iMethod != QLatin1String("PUT") &&
        iMethod != QLatin1String("POST") && iMethod != QLatin1String("DELETE"))
        throw EInvalidRequest(QStringLiteral("Invalid method: %1").arg(iMethod));
    // The first match decides. If its level or document check fails, the exception ends the
    // request and later patterns are not tried.
    for (const TRoute& route : Routes(iMethod)) {
        const QRegularExpressionMatch match = route.Pattern.match(iURL);
        if (!match.hasMatch())
            continue;
        // Entry 0 is the whole match and the bracketed parts follow from 1. For
        // "/playlists/1/2/3/4/5" entry 5 is "/5" and entry 6 is "5". If the optional part is
        // absent, these entries are missing, and value() then gives an empty text.
        request.Groups = match.capturedTexts();
        // Entries without a level, such as the GET routes, skip this check; a handler that needs a
        // limit has to look at the request's UserLevel or Permissions itself.
        if (route.Level)
            RequireUserLevel(*route.Level, request.UserLevel);
        if (route.Document != TPersistentType::ptNull)
            RequireUploadDocument(request, route.Document);
        // Such a handler either reads, makes do with a single statement or runs its own
        // transaction.
        if (!route.Transaction)
            return (this->*route.Work)(request);
        IPersistentStoragePtr answer;
        // The answer leaves the lambda through the captured variable and is returned only after
        // InTransaction has ended without an exception.
        InTransaction([&] { answer = (this->*route.Work)(request); });
        return answer;
    }
    // Also reached when the path exists under another method only, for example PUT on "/ping".
    throw EInvalidRequest(QStringLiteral("Invalid document: %1").arg(iURL));
}

// ---- configuration, stations and storages --------------------------------------------------

IPersistentStoragePtr TSQLDBBackend::Ping(TRequest&) {
    // Runs no statement, yet it waits for the lock in Dispatch like other requests.
    // IsConnectionAlive is the one that asks the server.
    return String(QStringLiteral("pong"));
}

IPersistentStoragePtr TSQLDBBackend::GetConfig(TRequest&) {
    return NameValueObject(
        Statement(QStringLiteral("SELECT name, value FROM config"))->ExecuteQueryPrepared());
}

// The name is the rest of the path and may itself contain slashes. An unknown name gives an empty
// text, not an error.
IPersistentStoragePtr TSQLDBBackend::GetConfigValue(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT value FROM config WHERE name = :name"));
    query->SetStringByName(QStringLiteral("name"), ioRequest.Groups.value(1));
    return FirstValueOrEmpty(query->ExecuteQueryPrepared());
}

// Changes a setting or creates it. The update and the insert that may follow belong together,
// which is why the route asks for a transaction.
IPersistentStoragePtr TSQLDBBackend::PostConfig(TRequest& ioRequest) {
    const IPersistentObjectPtr document = ioRequest.UploadDocument->AsObject();
    const IStringsPtr names = document->GetNames();
    // Only the first member is stored.
    if (names->GetCount() == 0)
        return Null();
    const QString name = names->GetItem(0);
    const IPersistentStoragePtr value = document->GetValue(name);
    // A string is stored as its bare text, without the quotes that JSON would add; numbers,
    // objects and other kinds are stored as their JSON text.
    const QString text = value->GetType() == TPersistentType::ptString ? value->AsString()->GetValue()
                                                                       : value->AsJSon(false, false);
    const ISQLPreparedStatementPtr update =
        Statement(QStringLiteral("UPDATE config SET value = :value WHERE name = :name"));
    update->SetStringByName(QStringLiteral("value"), text);
    update->SetStringByName(QStringLiteral("name"), name);
    // No row changed means that the name is not there yet.
    if (update->ExecuteUpdatePrepared() == 0) {
        const ISQLPreparedStatementPtr insert =
            Statement(QStringLiteral("INSERT INTO config (name, value) VALUES (:name, :value)"));
        insert->SetStringByName(QStringLiteral("name"), name);
        insert->SetStringByName(QStringLiteral("value"), text);
        insert->ExecuteUpdatePrepared();
    }
    return Null();
}

IPersistentStoragePtr TSQLDBBackend::GetStations(TRequest&) {
    auto result = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral("SELECT idx, name FROM stations ORDER BY idx"))->ExecuteQueryPrepared();
    while (rows->Next()) {
        const IPersistentObjectPtr station = result->AddObject();
        // IDs leave as text, here and in the other station and storage answers, although the
        // column is numeric.
        station->SetString(QStringLiteral("_id"), rows->GetString(1));
        station->SetString(QStringLiteral("Name"), rows->GetString(2));
    }
    return result;
}

// Creates a station and answers with its new ID and name. A missing "Name" is stored as an empty
// text.
IPersistentStoragePtr TSQLDBBackend::PostStation(TRequest& ioRequest) {
    const QString name = Member(ioRequest.UploadDocument, QStringLiteral("Name"));
    // The ID column is named for databases that return it from the insert itself. The values must
    // be bound between PrepareInsert and ExecuteInsert.
    const ISQLPreparedStatementPtr insert =
        PrepareInsert(QStringLiteral("idx"), QStringLiteral("INSERT INTO stations (name) VALUES (:name)"));
    insert->SetStringByName(QStringLiteral("name"), name);
    const qint64 id = ExecuteInsert(insert);
    auto result = std::make_shared<TPersistentObject>();
    result->SetString(QStringLiteral("_id"), QString::number(id));
    result->SetString(QStringLiteral("Name"), name);
    return result;
}

IPersistentStoragePtr TSQLDBBackend::PutStation(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr update =
        Statement(QStringLiteral("UPDATE stations SET name = :name WHERE idx = :idx"));
    // A document without "Name" sets the name to an empty text; it does not keep the old one.
    update->SetStringByName(QStringLiteral("name"), Member(ioRequest.UploadDocument, QStringLiteral("Name")));
    update->SetIntByName(QStringLiteral("idx"), RequestInteger(ioRequest.Groups.value(1)));
    // A station that is not there is an error, not a quiet success.
    if (update->ExecuteUpdatePrepared() == 0)
        throw E404(QStringLiteral("Invalid station ID"));
    return Null();
}

IPersistentStoragePtr TSQLDBBackend::DeleteStation(TRequest& ioRequest) {
    const int station = RequestInteger(ioRequest.Groups.value(1));
    // What belongs to the station first; campaign station rows that name it stay, and their
    // reference then refuses the deletion as a whole.
    for (const char* table : {"folder_config", "template_assignment", "musictemplate_assignment",
                              "transitiontemplate_assignment", "playlistlog", "playlist_info",
                              "playlist_attributes", "playlist", "item_restrictions", "station_config"}) {
        // A table name cannot be a bound parameter, so it is put into the text. It comes from the
        // fixed list above, never from the request; the station ID is bound.
        const ISQLPreparedStatementPtr remove = Statement(
            QStringLiteral("DELETE FROM %1 WHERE station = :station").arg(QString::fromLatin1(table)));
        remove->SetIntByName(QStringLiteral("station"), station);
        remove->ExecuteUpdatePrepared();
    }
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM stations WHERE idx = :station"));
    remove->SetIntByName(QStringLiteral("station"), station);
    // The row count is not looked at, so deleting a station that does not exist succeeds, unlike
    // renaming one in PutStation.
    remove->ExecuteUpdatePrepared();
    return Null();
}

// A station that does not exist gives an empty object, the same as one without settings.
IPersistentStoragePtr TSQLDBBackend::GetStationConfig(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT name, value FROM station_config WHERE station = :station"));
    query->SetIntByName(QStringLiteral("station"), RequestInteger(ioRequest.Groups.value(1)));
    return NameValueObject(query->ExecuteQueryPrepared());
}

IPersistentStoragePtr TSQLDBBackend::GetStationConfigValue(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr query = Statement(
        QStringLiteral("SELECT value FROM station_config WHERE station = :station AND name = :name"));
    query->SetIntByName(QStringLiteral("station"), RequestInteger(ioRequest.Groups.value(1)));
    query->SetStringByName(QStringLiteral("name"), ioRequest.Groups.value(2));
    return FirstValueOrEmpty(query->ExecuteQueryPrepared());
}

// Replaces a setting by deleting the old row and inserting the new one. The route's transaction
// keeps a failed insert from losing the old value.
IPersistentStoragePtr TSQLDBBackend::PutStationConfigValue(TRequest& ioRequest) {
    const int station = RequestInteger(ioRequest.Groups.value(1));
    const QString name = ioRequest.Groups.value(2);
    const QString value = ioRequest.UploadDocument->AsString()->GetValue();
    // Deleting first works whether or not the setting exists. After an empty value no row remains,
    // and GetStationConfigValue still answers with an empty text.
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM station_config WHERE station = :station AND name = :name"));
    remove->SetIntByName(QStringLiteral("station"), station);
    remove->SetStringByName(QStringLiteral("name"), name);
    remove->ExecuteUpdatePrepared();
    // An empty value removes the setting.
    if (!value.isEmpty()) {
        const ISQLPreparedStatementPtr insert = Statement(QStringLiteral(
            "INSERT INTO station_config (station, name, value) VALUES (:station, :name, :value)"));
        insert->SetIntByName(QStringLiteral("station"), station);
        insert->SetStringByName(QStringLiteral("name"), name);
        insert->SetStringByName(QStringLiteral("value"), value);
        insert->ExecuteUpdatePrepared();
    }
    return Null();
}

// Reads storages for both the list and the single request. iWhere becomes part of the SQL and must
// be fixed text; it has to contain :idx exactly when iID is given, since only then is the
// parameter bound.
IPersistentArrayPtr TSQLDBBackend::StorageObjects(const QString& iWhere, const std::optional<int>& iID) {
    // The items are counted in a subquery, so a storage without items still appears, with the
    // count 0.
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT s.idx, s.name, s.description, s.defaultLocation, "
                                 "(SELECT COUNT(*) FROM items i WHERE i.storage = s.idx) FROM storages s ") +
                  iWhere + QStringLiteral(" ORDER BY s.idx"));
    if (iID)
        query->SetIntByName(QStringLiteral("idx"), *iID);
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    auto result = std::make_shared<TPersistentArray>();
    while (rows->Next()) {
        const IPersistentObjectPtr storage = result->AddObject();
        storage->SetString(QStringLiteral("_id"), rows->GetString(1));
        storage->SetString(QStringLiteral("Name"), rows->GetString(2));
        storage->SetString(QStringLiteral("Description"), rows->GetString(3));
        storage->SetString(QStringLiteral("DefaultLocation"), rows->GetString(4));
        // The count is the only member stored as a number; the others are text.
        storage->SetNumber(QStringLiteral("ItemCount"), rows->GetInt(5));
    }
    return result;
}

IPersistentStoragePtr TSQLDBBackend::GetStorages(TRequest&) {
    // An empty condition selects all storages.
    return StorageObjects(QString(), std::nullopt);
}

IPersistentStoragePtr TSQLDBBackend::GetStorage(TRequest& ioRequest) {
    const IPersistentArrayPtr storages =
        StorageObjects(QStringLiteral("WHERE s.idx = :idx"), RequestInteger(ioRequest.Groups.value(1)));
    // StorageObjects reports an unknown ID as an empty array, which has to be caught before the
    // first element is taken.
    if (storages->GetCount() == 0)
        throw E404(QStringLiteral("Invalid storage ID"));
    return storages->GetItem(0);
}

// Creates a storage and answers with the uploaded document itself, extended by the new ID. Members
// that no column takes therefore come back unchanged.
IPersistentStoragePtr TSQLDBBackend::PostStorage(TRequest& ioRequest) {
    const IPersistentStoragePtr& document = ioRequest.UploadDocument;
    const ISQLPreparedStatementPtr insert = PrepareInsert(
        QStringLiteral("idx"), QStringLiteral("INSERT INTO storages (name, description, defaultLocation) "
                                              "VALUES (:name, :description, :location)"));
    insert->SetStringByName(QStringLiteral("name"), Member(document, QStringLiteral("Name")));
    insert->SetStringByName(QStringLiteral("description"), Member(document, QStringLiteral("Description")));
    insert->SetStringByName(QStringLiteral("location"), Member(document, QStringLiteral("DefaultLocation")));
    const qint64 id = ExecuteInsert(insert);
    // This changes the caller's document, and only after the insert has succeeded.
    document->AsObject()->SetString(QStringLiteral("_id"), QString::number(id));
    return document;
}

// Overwrites all three columns. A member missing from the document empties its column, so callers
// must send the complete storage.
IPersistentStoragePtr TSQLDBBackend::PutStorage(TRequest& ioRequest) {
    const IPersistentStoragePtr& document = ioRequest.UploadDocument;
    const ISQLPreparedStatementPtr update =
        Statement(QStringLiteral("UPDATE storages SET name = :name, description = :description, "
                                 "defaultLocation = :location WHERE idx = :idx"));
    update->SetStringByName(QStringLiteral("name"), Member(document, QStringLiteral("Name")));
    update->SetStringByName(QStringLiteral("description"), Member(document, QStringLiteral("Description")));
    update->SetStringByName(QStringLiteral("location"), Member(document, QStringLiteral("DefaultLocation")));
    update->SetIntByName(QStringLiteral("idx"), RequestInteger(ioRequest.Groups.value(1)));
    // No changed row is taken as an unknown ID, as in PutStation.
    if (update->ExecuteUpdatePrepared() == 0)
        throw E404(QStringLiteral("Invalid storage ID"));
    return Null();
}

// Deletes a storage only when no item refers to it. The count and the deletion run in the route's
// transaction, and the serializable level set in the constructor keeps another connection's new
// item from slipping in between them.
IPersistentStoragePtr TSQLDBBackend::DeleteStorage(TRequest& ioRequest) {
    // The route accepts any text without blanks, so "/storages/abc" gets this far and fails here
    // with EConvertError.
    const int storage = RequestInteger(ioRequest.Groups.value(1));
    const ISQLPreparedStatementPtr count =
        Statement(QStringLiteral("SELECT COUNT(*) FROM items WHERE storage = :idx"));
    count->SetIntByName(QStringLiteral("idx"), storage);
    const ISQLResultSetPtr rows = count->ExecuteQueryPrepared();
    // The exception leaves before anything has been deleted. An unknown ID counts 0 items, and the
    // deletion below then removes nothing and still succeeds.
    if (rows->First() && rows->GetInt(1) > 0)
        throw EInvalidRequest(Translate("The storage cannot be removed because it is in use."));
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM storages WHERE idx = :idx"));
    remove->SetIntByName(QStringLiteral("idx"), storage);
    remove->ExecuteUpdatePrepared();
    return Null();
}
