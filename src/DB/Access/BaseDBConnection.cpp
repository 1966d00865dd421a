/*
 * Holds the settings of a database connection, opens the backend for them and sends requests
 * through the backend that is current. OpenBackend logs in without a lock, puts the backend into
 * fBackend and has LoadDatabaseInfo read the configuration, stations, storages and attributes over
 * the same request path; fInfoLoader lets that one thread send requests before the state is
 * connected. Requests pass through WithBackend, which holds the connect lock and works on copies
 * of the backend, station and user level. Stations, storages and locations are lists of
 * "name=value" lines, changed under the update lock and handed out as clones. Once connected, item
 * messages become play log entries, and GetPlaylist can fall back to a cache file.
 */
#include "DB/Access/BaseDBConnection.h"

#include "DB/Access/DBPlaylistCache.h"
#include "DB/Access/DBTools.h"
#include "DB/Scheduling/DBAdvertisingModule.h"

#include "Classes/Config/GlobalOptions.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "Playlist/Model/Playlist.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString cGet = QStringLiteral("GET");
// Both keys are prefixes: the storage ID follows directly, so "StorageLocation12" holds the
// location of storage 12.
const QString cStorageLocationKey = QStringLiteral("StorageLocation");
const QString cBackupStorageLocationKey = QStringLiteral("BackupStorageLocation");

IStringsPtr NewStrings() {
    return std::make_shared<TStringsAdapter>();
}

// A null list becomes an empty one, so SetLocations can compare and keep the result without a null
// check.
IStringsPtr Copy(const IStringsPtr& iList) {
    return iList ? iList->Clone() : NewStrings();
}

// The value of the line named exactly iName (IStrings compares names without case).
int IndexOfExactName(const IStringsPtr& iList, const QString& iName) {
    for (int i = 0; i < iList->GetCount(); ++i)
        if (iList->GetName(i) == iName)
            return i;
    return -1;
}

// A line "name=value" as it is: AddValue would drop an empty value and replace a name that
// differs only in case, and the lookups compare names with case.
void AddLine(const IStringsPtr& iList, const QString& iName, const QString& iValue) {
    iList->Add(iName + QLatin1Char('=') + iValue);
}

// Replaces the whole list, so a location that is no longer configured disappears from it. The
// value "StorageLocation12" with the text "D:/Audio" becomes the line "12=D:/Audio"; values
// without a purely numeric ending are passed over.
void ReadLocations(const IConfigValuesPtr& iValues, const QString& iPrefix, const IStringsPtr& oList) {
    // The anchors matter: without the leading one, "BackupStorageLocation12" would also be taken
    // for a "StorageLocation" value.
    const QRegularExpression key(QStringLiteral("^%1(\\d+)$").arg(iPrefix));
    oList->Clear();
    for (int i = 0; i < iValues->GetCount(); ++i)
        if (const QRegularExpressionMatch match = key.match(iValues->GetName(i)); match.hasMatch())
            AddLine(oList, match.captured(1), iValues->GetValueFromIndex(i));
}

// The reverse of ReadLocations: the line "12=D:/Audio" is written as the prefix followed by 12.
// Only names made of digits are found again on reading.
void WriteLocations(const IConfigValuesPtr& iValues, const QString& iPrefix, const IStringsPtr& iList) {
    for (int i = 0; i < iList->GetCount(); ++i)
        iValues->WriteString(iPrefix + iList->GetName(i), iList->GetValueFromIndex(i));
}

} // namespace

// Defined here because deleting what a unique_ptr member holds needs the complete type, which the
// included headers provide for the playlist cache.
TBaseDBConnection::~TBaseDBConnection() = default;

TBaseDBConnection::TBaseDBConnection(IInstanceDataPtr iInstance)
    : TBaseDatabase(std::move(iInstance)), fStations(NewStrings()), fStorages(NewStrings()),
      fStorageLocations(NewStrings()), fOverrideLocations(NewStrings()), fBackupLocations(NewStrings()),
      fStorageLookupForward(NewStrings()), fStorageLookupBackward(NewStrings()),
      fStorageLookupBackup(NewStrings()) {
    // The object for the disconnected state is there from the start, so IsConnectionAlive can call
    // fBackend without a null check.
    fBackend = CreateObject<TDisconnectedDBBackend>(fInstance);
    fPlaylistStandardAttributes = CreateObject<TStandardAttributeList>(fInstance, false);
    // Looked up once; a module that is added to the instance later does not change this flag.
    fAdvertisingModuleAvailable = FindModule<IDBAdvertisingModule>(fInstance->GetModules()) != nullptr;
}

// ---- settings ------------------------------------------------------------------------------

QString TBaseDBConnection::GetUser() {
    return GetLocked(fUser);
}

void TBaseDBConnection::SetUser(const QString& iValue) {
    SetLockedWithDetails(fUser, iValue, cdDatabaseSettings | cdConfigObjectRestart);
}

QString TBaseDBConnection::GetPassword() {
    return GetLocked(fPassword);
}

void TBaseDBConnection::SetPassword(const QString& iValue) {
    SetLockedWithDetails(fPassword, iValue, cdDatabaseSettings | cdConfigObjectRestart);
}

QString TBaseDBConnection::GetDatabaseID() {
    return GetLocked(fDatabaseID);
}

void TBaseDBConnection::SetDatabaseID(const QString& iValue) {
    SetLocked(fDatabaseID, iValue);
}

QString TBaseDBConnection::GetStation() {
    return GetLocked(fStation);
}

void TBaseDBConnection::SetStation(const QString& iValue) {
    SetLocked(fStation, iValue);
}

TDBOptions TBaseDBConnection::GetOptions() {
    return GetLocked(fOptions);
}

void TBaseDBConnection::SetOptions(TDBOptions iValue) {
    SetLocked(fOptions, iValue);
}

int TBaseDBConnection::GetPlaylistCacheHours() {
    return GetLocked(fPlaylistCacheHours);
}

void TBaseDBConnection::SetPlaylistCacheHours(int iValue) {
    SetLocked(fPlaylistCacheHours, iValue);
}

int TBaseDBConnection::GetPlaylistCacheInterval() {
    return GetLocked(fPlaylistCacheInterval);
}

void TBaseDBConnection::SetPlaylistCacheInterval(int iValue) {
    SetLocked(fPlaylistCacheInterval, iValue);
}

// The level in force, already lowered to the configured limit by LoadDatabaseInfo, not the bare
// level of the login.
TDBUserLevel TBaseDBConnection::GetUserLevel() {
    return GetLocked(fUserLevel);
}

IStringsPtr TBaseDBConnection::GetStations() {
    TReadLocker lock(*this);
    return Copy(fStations);
}

IStringsPtr TBaseDBConnection::GetStorages() {
    TReadLocker lock(*this);
    return Copy(fStorages);
}

// Looks in the list read at the connect, then, if connected, reads the storages once more and
// looks again. An ID that is still unknown raises "Invalid storage", and for five seconds further
// calls with this ID raise it without another request.
QString TBaseDBConnection::GetStorageLocation(const QString& iStorage) {
    // The read lock covers the lookup alone. It must be released before LoadStorages runs, which
    // sends a request and then takes the update lock.
    const auto known = [&](QString& oLocation) {
        TReadLocker lock(*this);
        const int index = IndexOfExactName(fStorageLocations, iStorage);
        if (index >= 0)
            oLocation = fStorageLocations->GetValueFromIndex(index);
        // The index decides, not the text: a storage whose location is empty is known, and the
        // caller gets the empty string.
        return index >= 0;
    };
    QString location;
    if (known(location))
        return location;
    // A storage added while the program runs (the database window's administration adds
    // them) is not among those read at the connect: the list is read again before the ID
    // counts as invalid.
    // Often enough for a storage just added elsewhere, seldom enough for the rows of items
    // whose storage stays unknown.
    constexpr auto cLookAgainAfter = std::chrono::seconds(5);
    // Kept for each storage ID: after a miss at second 0, a call at second 3 fails at once and a
    // call at second 6 reads the list again. The steady clock keeps changes of the system time out
    // of this.
    const auto lookedForLately = [&] {
        TReadLocker lock(*this);
        const auto last = fStoragesLookedFor.constFind(iStorage);
        return last != fStoragesLookedFor.constEnd() &&
               std::chrono::steady_clock::now() - last.value() < cLookAgainAfter;
    };
    if (GetState() == TDatabaseState::dsConnected && !lookedForLately()) {
        // If this read fails, its own exception reaches the caller and no miss is noted, so the
        // next call tries again at once.
        LoadStorages(GetDatabaseID());
        if (known(location))
            return location;
        // Noted only after a successful read that did not contain the ID.
        TUpdateLocker lock(*this);
        fStoragesLookedFor.insert(iStorage, std::chrono::steady_clock::now());
    }
    throw Exception(QStringLiteral("Invalid storage"));
}

IStringsPtr TBaseDBConnection::GetOverrideLocations() {
    TReadLocker lock(*this);
    return Copy(fOverrideLocations);
}

void TBaseDBConnection::SetOverrideLocations(const IStringsPtr& iValue) {
    // Without the capability the value is dropped silently; DoGetConfig and DoSetConfig pass over
    // the override locations under the same condition.
    if (GetDBCapabilities().Contains(TDBCapability::dbcStorageRedirection))
        SetLocations(fOverrideLocations, iValue);
}

IStringsPtr TBaseDBConnection::GetBackupLocations() {
    TReadLocker lock(*this);
    return Copy(fBackupLocations);
}

void TBaseDBConnection::SetBackupLocations(const IStringsPtr& iValue) {
    SetLocations(fBackupLocations, iValue);
}

// Clones the new list before taking the lock and compares the full text, so another order of the
// same lines counts as a change. The lookup lists are not rebuilt here: LoadStorages works the
// locations in when it next runs.
void TBaseDBConnection::SetLocations(IStringsPtr& ioField, const IStringsPtr& iValue) {
    const IStringsPtr value = Copy(iValue);
    TUpdateLocker lock(*this);
    if (ioField->GetText() != value->GetText()) {
        ioField = value;
        fChanged |= cdDatabaseSettings;
    }
}

// Playlist items carry this text as their database; WriteLogEntry compares it to tell the items of
// this database from those of others. The ID "DB1" gives "OndalisDB:DB1".
QString TBaseDBConnection::GetUniqueID() {
    return QStringLiteral("OndalisDB:") + GetLocked(fDatabaseID);
}

TDatabaseCapabilities TBaseDBConnection::GetCapabilities() {
    TDatabaseCapabilities result{TDatabaseCapability::dcReverseLookup};
    // Relies on the levels being declared in rising order, as does the std::min in
    // LoadDatabaseInfo.
    if (GetUserLevel() >= TDBUserLevel::ulManager)
        result.Include(TDatabaseCapability::dcUpdateItem);
    return result;
}

QString TBaseDBConnection::GetDefaultCaption() {
    return Translate("Database");
}

// ---- configuration -------------------------------------------------------------------------

void TBaseDBConnection::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseDatabase::DoGetConfig(iValues);
    // Settings that this kind of database does not support are not written here, and DoSetConfig
    // leaves their fields untouched. The conditions in both methods have to stay the same.
    const TDBCapabilities capabilities = GetDBCapabilities();
    iValues->WriteString(QStringLiteral("DatabaseID"), fDatabaseID);
    iValues->WriteString(QStringLiteral("Station"), fStation);
    RttiSetToConfig(EnumType<TDBOption>(), fOptions.Bits(), iValues);
    // Written only when it differs from ulAdmin, the level that DoSetConfig assumes when it reads
    // none.
    if (fLimitUserLevel != TDBUserLevel::ulAdmin)
        iValues->WriteString(QStringLiteral("LimitUserLevel"), TEnum<TDBUserLevel>::ToKey(fLimitUserLevel));
    if (capabilities.Contains(TDBCapability::dbcLoginCredentials)) {
        iValues->WriteString(QStringLiteral("User"), fUser);
        iValues->WritePassword(QStringLiteral("Password"), fPassword);
    }
    if (capabilities.Contains(TDBCapability::dbcPlaylistCaching)) {
        iValues->WriteInteger(QStringLiteral("PlaylistCacheInterval"), fPlaylistCacheInterval);
        iValues->WriteInteger(QStringLiteral("PlaylistCacheHours"), fPlaylistCacheHours);
    }
    if (capabilities.Contains(TDBCapability::dbcStorageRedirection))
        WriteLocations(iValues, cStorageLocationKey, fOverrideLocations);
    WriteLocations(iValues, cBackupStorageLocationKey, fBackupLocations);
}

void TBaseDBConnection::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseDatabase::DoSetConfig(iValues);
    const TDBCapabilities capabilities = GetDBCapabilities();
    fDatabaseID = iValues->ReadString(QStringLiteral("DatabaseID"), QString());
    fStation = iValues->ReadString(QStringLiteral("Station"), QStringLiteral("1"));
    fOptions = TDBOptions::FromBits(RttiSetFromConfig(EnumType<TDBOption>(), iValues, fOptions.Bits()));
    // A name that gives no level ends up as ulAdmin, which matches what DoGetConfig leaves out, so
    // an unwritten limit comes back unchanged.
    if (!TEnum<TDBUserLevel>::FromKey(iValues->ReadString(QStringLiteral("LimitUserLevel"), QString()),
                                      fLimitUserLevel))
        fLimitUserLevel = TDBUserLevel::ulAdmin;
    if (capabilities.Contains(TDBCapability::dbcLoginCredentials)) {
        // The present value serves as the default, so a configuration without a user or password
        // keeps the current login. The database ID and station above fall back to fixed defaults
        // instead.
        fUser = iValues->ReadString(QStringLiteral("User"), fUser);
        fPassword = iValues->ReadPassword(QStringLiteral("Password"), fPassword);
    }
    if (capabilities.Contains(TDBCapability::dbcPlaylistCaching)) {
        fPlaylistCacheInterval =
            iValues->ReadInteger(QStringLiteral("PlaylistCacheInterval"), fPlaylistCacheInterval);
        fPlaylistCacheHours = iValues->ReadInteger(QStringLiteral("PlaylistCacheHours"), fPlaylistCacheHours);
    }
    if (capabilities.Contains(TDBCapability::dbcStorageRedirection))
        ReadLocations(iValues, cStorageLocationKey, fOverrideLocations);
    ReadLocations(iValues, cBackupStorageLocationKey, fBackupLocations);
}

// ---- connecting ----------------------------------------------------------------------------

IDBBackendPtr TBaseDBConnection::GetBackend() {
    QString user, password;
    {
        TReadLocker lock(*this);
        user = fUser;
        password = fPassword;
    }
    return CreateBackend(user, password);
}

bool TBaseDBConnection::IsConnectionAlive() {
    // The local pointer keeps the backend in existence during the check even if a disconnect
    // replaces fBackend, and the check itself, which may take time, runs without the lock.
    IDBBackendPtr backend;
    {
        TReadLocker lock(*this);
        backend = fBackend;
    }
    return backend->IsConnectionAlive();
}

void TBaseDBConnection::DoConnect() {
    QString user, password;
    {
        TReadLocker lock(*this);
        user = fUser;
        password = fPassword;
    }
    OpenBackend(user, password);
}

void TBaseDBConnection::DoDisconnect() {
    // Put in place of the former backend instead of a null pointer, so code that calls fBackend
    // keeps working. A request still using the former one has its own pointer to it.
    fBackend = CreateObject<TDisconnectedDBBackend>(fInstance);
}

// Logs in, publishes the backend and loads the database information, in this order, because the
// loading already sends its requests through fBackend. Both DoConnect, with the stored login, and
// ConnectWithLogin end up here.
void TBaseDBConnection::OpenBackend(const QString& iUser, const QString& iPassword) {
    // The login may wait for a server for long: no update lock is held meanwhile.
    const IDBBackendPtr backend = CreateBackend(iUser, iPassword);
    {
        TUpdateLocker lock(*this);
        // The attempt may have been given up during the login. The new backend is then dropped and
        // fBackend stays as it was.
        if (!IsConnectAttemptCurrent())
            throw EAbort();
        fBackend = backend;
        // Has to be set before LoadDatabaseInfo: the state is not connected yet, and
        // CheckRequestAllowed would refuse its requests. Other threads are still refused.
        fInfoLoader = std::this_thread::get_id();
    }
    try {
        LoadDatabaseInfo();
    } catch (...) {
        // The exemption ends on failure too, or this thread could go on sending requests while
        // disconnected. The state is touched only if the attempt is still the current one, so that
        // an outdated attempt does not overwrite the state of a later one.
        TUpdateLocker lock(*this);
        fInfoLoader = std::thread::id();
        if (IsConnectAttemptCurrent())
            SetState(TDatabaseState::dsDisconnected);
        throw;
    }
    // Connected from here on; the caller says so, together with the announcement.
    TUpdateLocker lock(*this);
    fInfoLoader = std::thread::id();
}

void TBaseDBConnection::ConnectWithLogin(const QString& iUser, const QString& iPassword) {
    // The given login serves this attempt only; fUser and fPassword keep their values, and
    // DoConnect goes on using those.
    ConnectNow([&] { OpenBackend(iUser, iPassword); }, false);
}

// ---- requests ------------------------------------------------------------------------------

void TBaseDBConnection::CheckRequestAllowed() {
    // A default-constructed thread ID equals that of no running thread, so once OpenBackend has
    // reset the field nobody is exempt. Called with at least the read lock held, which guards
    // fInfoLoader.
    if (fInfoLoader == std::this_thread::get_id())
        return;
    CheckConnected();
}

IPersistentStoragePtr TBaseDBConnection::ProcessRequest(const QString& iMethod, const QString& iURL,
                                                        const IPersistentStoragePtr& iUploadDocument,
                                                        const IStringsPtr& iParameters,
                                                        const IProgressIndicatorPtr& iProgressIndicator) {
    return WithBackend([&](const IDBBackendPtr& iBackend, const QString& iStation, TDBUserLevel iLevel) {
        return iBackend->ProcessRequest(iMethod, iURL, iStation, iLevel, GetPermissions(), iUploadDocument,
                                        iParameters, iProgressIndicator);
    });
}

void TBaseDBConnection::ProcessRequestInChunks(const QString& iURL, const IStringsPtr& iParameters,
                                               const TAnswerChunks& iChunks,
                                               const TDBRequestInterruptPtr& iInterrupt) {
    // The connect lock is held until the backend call returns, so a long answer keeps the requests
    // of other threads waiting. The return value is not used; the data goes to iChunks.
    WithBackend([&](const IDBBackendPtr& iBackend, const QString& iStation, TDBUserLevel iLevel) {
        return iBackend->ProcessRequestInChunks(iURL, iStation, iLevel, GetPermissions(), iParameters,
                                                iChunks, iInterrupt);
    });
}

// The one way to the backend for both kinds of request. It checks the permission, waits for the
// connect lock, checks again, copies what the request needs and runs the work without the data
// lock.
IPersistentStoragePtr TBaseDBConnection::WithBackend(const TBackendWork& iWork) {
    {
        // Refused at once while a connect attempt holds the connect lock.
        TReadLocker lock(*this);
        CheckRequestAllowed();
    }
    // Held while iWork runs, so requests of different threads follow one another and do not
    // overlap with a connect attempt.
    TMutexLocker requests(ConnectLock());
    IDBBackendPtr backend;
    QString station;
    TDBUserLevel level;
    {
        TReadLocker lock(*this);
        // Checked a second time because the connection may have been closed while this thread
        // waited for the connect lock.
        CheckRequestAllowed();
        // Taken together under one lock, so backend, station and level belong together. Settings
        // can be read and changed during the request, which finishes with the values it began
        // with.
        backend = fBackend;
        station = fStation;
        level = fUserLevel;
    }
    return iWork(backend, station, level);
}

IPersistentStoragePtr TBaseDBConnection::Get(const QString& iURL) {
    return ProcessRequest(cGet, iURL, nullptr, nullptr, nullptr);
}

// The default stands for an absent answer and for one that is not a string. A request that fails
// is not covered by it: that exception goes on to the caller.
QString TBaseDBConnection::GetConfigValue(const QString& iName, const QString& iDefault) {
    const IPersistentStoragePtr answer = Get(QStringLiteral("/config/") + iName);
    if (!answer || answer->GetType() != TPersistentType::ptString)
        return iDefault;
    return answer->AsString()->GetValue();
}

// ---- database information ------------------------------------------------------------------

namespace {

// The answer as the kind the route promises; a clear error for anything else.
IPersistentObjectPtr AnswerObject(const IPersistentStoragePtr& iAnswer, const QString& iURL) {
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptObject)
        throw Exception(QStringLiteral("Invalid answer to GET %1").arg(iURL));
    return iAnswer->AsObject();
}

IPersistentArrayPtr AnswerArray(const IPersistentStoragePtr& iAnswer, const QString& iURL) {
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptArray)
        throw Exception(QStringLiteral("Invalid answer to GET %1").arg(iURL));
    return iAnswer->AsArray();
}

// The objects of an answer array; other elements are no records.
std::vector<IPersistentObjectPtr> Records(const IPersistentArrayPtr& iArray) {
    std::vector<IPersistentObjectPtr> result;
    // Null elements are skipped like those of another type, so the result may be shorter than the
    // array, and its entries can be used without a type check.
    for (int i = 0; i < iArray->GetCount(); ++i)
        if (const IPersistentStoragePtr item = iArray->GetItem(i);
            item && item->GetType() == TPersistentType::ptObject)
            result.push_back(item->AsObject());
    return result;
}

} // namespace

// Runs on the connecting thread while fInfoLoader names it. The configuration comes first because
// it holds the database ID: a wrong database is refused before the level, stations or storages are
// replaced. Any exception except a damaged attribute definition makes the connect fail.
void TBaseDBConnection::LoadDatabaseInfo() {
    const QString configURL = QStringLiteral("/config/");
    const IPersistentObjectPtr configAnswer = AnswerObject(Get(configURL), configURL);
    const IStringsPtr config = NewStrings();
    const IStringsPtr names = configAnswer->GetNames();
    // Values that are not strings are left out, so an attribute definition of another type counts
    // as not present.
    for (int i = 0; i < names->GetCount(); ++i)
        if (const IPersistentStoragePtr value = configAnswer->GetValue(names->GetItem(i));
            value->GetType() == TPersistentType::ptString)
            AddLine(config, names->GetItem(i), value->AsString()->GetValue());

    const QString expected = GetDatabaseID();
    // The name is matched exactly: "DBID" is another value.
    QString found;
    // An absent ID, or one that is not a string, counts as empty: it fails against an expected
    // "DB1" but passes when no ID is configured.
    if (IPersistentStoragePtr value; configAnswer->TryGetValue(QStringLiteral("dbid"), value) &&
                                     value->GetType() == TPersistentType::ptString)
        found = value->AsString()->GetValue();
    if (found != expected)
        throw EMessage(
            QStringLiteral("Database ID does not match. Expected: %1. Found: %2").arg(expected, found));

    {
        TUpdateLocker lock(*this);
        // The limit can lower the level of the login but not raise it: a login as ulAdmin with the
        // limit ulManager works as ulManager.
        fUserLevel = std::min(fBackend->GetUserLevel(), fLimitUserLevel);
        // Emptied before the request, so a failure there does not leave the stations of an earlier
        // connection on show.
        fStations->Clear();
    }

    const QString stationsURL = QStringLiteral("/stations/");
    // Filled apart from fStations, so the request runs without the update lock and readers see
    // either the empty or the complete list.
    const IStringsPtr stations = NewStrings();
    for (const IPersistentObjectPtr& station : Records(AnswerArray(Get(stationsURL), stationsURL)))
        AddLine(stations, station->FindString(QStringLiteral("_id"), QString()),
                station->FindString(QStringLiteral("Name"), QString()));
    {
        TUpdateLocker lock(*this);
        // Stored before the check of the configured station, so GetStations can still offer the
        // existing ones after a connect that failed over the station ID.
        fStations = stations;
        if (IndexOfExactName(fStations, fStation) < 0)
            throw Exception(
                QStringLiteral("Invalid station ID: %1. Please check configuration.").arg(fStation));
    }

    {
        TUpdateLocker lock(*this);
        // Misses noted during an earlier connection must not hold back a new look after this one.
        fStoragesLookedFor.clear();
    }
    // Passes the ID that was just compared with the database, since it becomes part of the
    // "dbserver:" locations.
    LoadStorages(expected);
    LoadAttributeList(config, QStringLiteral("StandardAttributes"), fStandardAttributes);
    LoadAttributeList(config, QStringLiteral("PlaylistAttributes"), fPlaylistStandardAttributes);
}

// Rebuilds the five storage lists from the database and the configured locations. Runs at each
// connect and again from GetStorageLocation when an ID is unknown.
void TBaseDBConnection::LoadStorages(const QString& iDatabaseID) {
    const QString storagesURL = QStringLiteral("/storages/");
    // Read before the lists are cleared: a failing read again later leaves them as they were.
    const std::vector<IPersistentObjectPtr> storages = Records(AnswerArray(Get(storagesURL), storagesURL));
    // One lock covers clearing and filling, so no reader finds a storage missing halfway through.
    TUpdateLocker lock(*this);
    for (const IStringsPtr& list :
         {fStorages, fStorageLocations, fStorageLookupForward, fStorageLookupBackward, fStorageLookupBackup})
        list->Clear();
    for (const IPersistentObjectPtr& storage : storages) {
        const QString id = storage->FindString(QStringLiteral("_id"), QString());
        const QString prefix = StorageURLPrefix(id);
        QString location;
        // A configured override that is not empty comes first, then the server form if fUseDBUrls
        // is set, then the default location from the database. With database ID "DB1", storage 3
        // becomes "dbserver:DB1:3:"; an empty override counts as none.
        if (const int index = IndexOfExactName(fOverrideLocations, id);
            index >= 0 && !fOverrideLocations->GetValueFromIndex(index).isEmpty())
            location = IncludeTrailingDelimiter(fOverrideLocations->GetValueFromIndex(index));
        else if (fUseDBUrls)
            location = QStringLiteral("dbserver:%1:%2:").arg(iDatabaseID, id);
        else
            // Written by the studio that set the storage up, perhaps with '\'.
            location = IncludeTrailingDelimiterIfAny(
                LocalPathFromStored(storage->FindString(QStringLiteral("DefaultLocation"), QString())));
        AddLine(fStorages, id, storage->FindString(QStringLiteral("Name"), QString()));
        // Keyed by the bare ID for GetStorageLocation; the lookup lists below use the URL prefix,
        // once as the name and once as the value, to translate in both directions.
        AddLine(fStorageLocations, id, location);
        AddLine(fStorageLookupForward, prefix, location);
        AddLine(fStorageLookupBackward, location, prefix);
        // Unlike the other lists, this one gets a line only for a storage whose configured backup
        // location is not empty.
        if (const int index = IndexOfExactName(fBackupLocations, id);
            index >= 0 && !fBackupLocations->GetValueFromIndex(index).isEmpty())
            AddLine(fStorageLookupBackup, prefix,
                    IncludeTrailingDelimiter(fBackupLocations->GetValueFromIndex(index)));
    }
}

void TBaseDBConnection::LoadAttributeList(const IStringsPtr& iConfig, const QString& iName,
                                          const IStandardAttributeListPtr& iList) {
    // The list is not cleared when there is no definition, so attributes from an earlier load
    // remain.
    const QString xml = iConfig->GetValue(iName);
    if (xml.isEmpty())
        return;
    // Malformed XML raises EXMLError while the document is created; caught here, it does not make
    // the whole connect fail.
    try {
        iList->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    } catch (const std::exception&) {
        // A damaged definition leaves the attributes as they were.
    }
}

// ---- messages, play log and playlist cache -------------------------------------------------

void TBaseDBConnection::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

void TBaseDBConnection::AfterConstruction() {
    TBaseDBConnection::inherited::AfterConstruction();
    // The cache thread works on this connection, so it must not start before construction has
    // finished.
    if (GetDBCapabilities().Contains(TDBCapability::dbcPlaylistCaching)) {
        fPlaylistCache = std::make_unique<TDBPlaylistCache>(*this);
        fPlaylistCache->Start();
    }
    // Undone in BeforeDestruction, before the rest of the object is taken down.
    fInstance->GetLogger()->AddObserver(GetMessageHandle());
}

void TBaseDBConnection::BeforeDestruction() {
    try {
        fInstance->GetLogger()->RemoveObserver(GetMessageHandle());
    } catch (const std::exception&) {
        // The logger is gone already at the end of a run.
    }
    // The connect thread, which wakes the cache, ends in the base's part first; the cache's own
    // thread, which works on the connection, then ends before the connection goes.
    TBaseDBConnection::inherited::BeforeDestruction();
    fPlaylistCache.reset();
}

void TBaseDBConnection::DoConnectedTick() {
    TBaseDBConnection::inherited::DoConnectedTick();
    // The first run after the program starts comes as soon as the database does.
    if (fPlaylistCache && !fPlaylistCache->HasRun())
        fPlaylistCache->Wake();
}

bool TBaseDBConnection::PlaylistCacheRunModeAllowed() {
    return IsPlayoutInstance(fInstance);
}

QDateTime TBaseDBConnection::PlaylistCacheNow() {
    // The instance's clock, the one the database playlist actions take their hours from.
    return DateTimeToQDateTime(fInstance->FakeNow());
}

// Database ID and station are folders of their own, so equal hours of different stations do not
// collide: "DB1" and station "2" give "PlaylistCache/DB1/2/" below the root folder. GetPlaylist
// builds its fallback name here, so a changed layout makes existing files unreachable.
QString TBaseDBConnection::PlaylistCacheFilename(const QString& iStation, const QDateTime& iHour) {
    QString databaseID;
    {
        TReadLocker lock(*this);
        databaseID = fDatabaseID;
    }
    return IncludeTrailingDelimiter(fInstance->GetRootFolder()) + QStringLiteral("PlaylistCache/") +
           databaseID + QLatin1Char('/') + iStation + QLatin1Char('/') + TDBPlaylistCache::FileNameOf(iHour);
}

IPlaylistPtr TBaseDBConnection::DoGetPlaylist(TDateTime iSlot, int iSubPlaylist) {
    return LoadPlaylistEx(iSlot, iSubPlaylist);
}

// Tries the database first and turns to the cache file after any standard exception, not just a
// lost connection.
IPlaylistPtr TBaseDBConnection::GetPlaylist(TDateTime iSlot, int iSubPlaylist) {
    try {
        return TBaseDBConnection::inherited::GetPlaylist(iSlot, iSubPlaylist);
    } catch (const std::exception&) {
        // A database that is gone, also one that is not connected any more, falls back.
        if (!GetDBCapabilities().Contains(TDBCapability::dbcPlaylistCaching))
            throw;
        const QString filename =
            PlaylistCacheFilename(GetStation(), TDBPlaylistCache::HourOf(DateTimeToQDateTime(iSlot)));
        // Rethrows the database error, so the caller learns why the playlist could not be loaded
        // and not merely that a cache file is absent. An error while reading an existing file goes
        // out as itself.
        if (!QFileInfo::exists(filename))
            throw;
        LogSystem(TLogCategory::lcWarning, Translate("Using playlist cache file %1").arg(filename));
        const auto playlist = CreateObject<TPlaylist>(fInstance);
        playlist->LoadFromXMLFile(filename);
        return playlist;
    }
}

void TBaseDBConnection::ProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseDBConnection::inherited::ProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("ITEM_START") || type == QLatin1String("ITEM_STOP"))
        WriteLogEntry(iMessage);
}

// Posts the start or stop of an item to the play log. Items of other databases, items marked
// pioNoLogging and databases with internal logging disabled are left out.
void TBaseDBConnection::WriteLogEntry(const IBaseMessagePtr& iMessage) {
    if (IsDeleting() || GetState() != TDatabaseState::dsConnected ||
        GetOptions().Contains(TDBOption::dboDisableInternalLogging))
        return;
    const bool start = iMessage->GetMessageType() == QLatin1String("ITEM_START");
    // An index beyond the message's data gives an invalid QVariant, so a short message leads to a
    // null item, an empty playback ID or a duration of 0 and not to an access outside the data.
    const auto data = [&](int iIndex) {
        return iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex) : QVariant();
    };
    const auto item = data(0).value<IPlaylistItemPtr>();
    if (!item || item->GetDatabase() != GetUniqueID() ||
        item->GetOptions().Contains(TPlaylistItemOption::pioNoLogging))
        return;
    // The off-air option is looked at for starts only; a stop does not depend on it.
    if (start && !fInstance->GetOnAir() && fInstance->GetOptions().Contains(TGlobalOption::goNoLoggingOffAir))
        return;
    // Both kinds carry the item and the playback ID, which ties a stop to its start. A start adds
    // time, studio and station, a stop only the duration.
    auto document = std::make_shared<TPersistentObject>();
    document->SetString(QStringLiteral("Item"), item->GetDatabaseID());
    if (start) {
        const auto instance = std::dynamic_pointer_cast<TInstanceData>(fInstance);
        // Taken from the instance's clock, as in PlaylistCacheNow, and written to the second
        // without a time zone.
        document->SetString(
            QStringLiteral("Time"),
            DateTimeToQDateTime(fInstance->FakeNow()).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
        document->SetString(QStringLiteral("Studio"), instance ? instance->GetName() : QString());
        document->SetString(QStringLiteral("Station"), GetStation());
        document->SetString(QStringLiteral("PlaybackID"), data(2).toString());
    } else {
        document->SetString(QStringLiteral("PlaybackID"), data(2).toString());
        document->SetNumber(QStringLiteral("Duration"), data(3).toDouble());
    }
    // The connection can still go between the state check above and this request. Such a failure
    // is logged and ends here, so it does not disturb the handling of messages; the entry is not
    // sent again.
    try {
        ProcessRequest(QStringLiteral("POST"),
                       start ? QStringLiteral("/playlistlog/start") : QStringLiteral("/playlistlog/stop"),
                       document, nullptr, nullptr);
    } catch (const std::exception& e) {
        LogSystem(
            TLogCategory::lcError,
            Translate("Error writing log entry into database %1: %2").arg(GetCaption(), ExceptionMessage(e)));
        SaveBugReportInDebugMode(fInstance);
    }
}
