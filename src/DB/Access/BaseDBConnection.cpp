#include "DB/Access/BaseDBConnection.h"

#include "DB/Access/DBTools.h"
#include "DB/Scheduling/DBAdvertisingModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString cGet = QStringLiteral("GET");
const QString cStorageLocationKey = QStringLiteral("StorageLocation");
const QString cBackupStorageLocationKey = QStringLiteral("BackupStorageLocation");

IStringsPtr NewStrings() {
    return std::make_shared<TStringsAdapter>();
}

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

void ReadLocations(const IConfigValuesPtr& iValues, const QString& iPrefix, const IStringsPtr& oList) {
    const QRegularExpression key(QStringLiteral("^%1(\\d+)$").arg(iPrefix));
    oList->Clear();
    for (int i = 0; i < iValues->GetCount(); ++i)
        if (const QRegularExpressionMatch match = key.match(iValues->GetName(i)); match.hasMatch())
            AddLine(oList, match.captured(1), iValues->GetValueFromIndex(i));
}

void WriteLocations(const IConfigValuesPtr& iValues, const QString& iPrefix, const IStringsPtr& iList) {
    for (int i = 0; i < iList->GetCount(); ++i)
        iValues->WriteString(iPrefix + iList->GetName(i), iList->GetValueFromIndex(i));
}

} // namespace

TBaseDBConnection::TBaseDBConnection(IInstanceDataPtr iInstance)
    : TBaseDatabase(std::move(iInstance)), fStations(NewStrings()), fStorages(NewStrings()),
      fStorageLocations(NewStrings()), fOverrideLocations(NewStrings()), fBackupLocations(NewStrings()),
      fStorageLookupForward(NewStrings()), fStorageLookupBackward(NewStrings()),
      fStorageLookupBackup(NewStrings()) {
    fBackend = CreateObject<TDisconnectedDBBackend>(fInstance);
    fPlaylistStandardAttributes = CreateObject<TStandardAttributeList>(fInstance, false);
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

QString TBaseDBConnection::GetStorageLocation(const QString& iStorage) {
    TReadLocker lock(*this);
    const int index = IndexOfExactName(fStorageLocations, iStorage);
    if (index < 0)
        throw Exception(QStringLiteral("Invalid storage"));
    return fStorageLocations->GetValueFromIndex(index);
}

IStringsPtr TBaseDBConnection::GetOverrideLocations() {
    TReadLocker lock(*this);
    return Copy(fOverrideLocations);
}

void TBaseDBConnection::SetOverrideLocations(const IStringsPtr& iValue) {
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

void TBaseDBConnection::SetLocations(IStringsPtr& ioField, const IStringsPtr& iValue) {
    const IStringsPtr value = Copy(iValue);
    TUpdateLocker lock(*this);
    if (ioField->GetText() != value->GetText()) {
        ioField = value;
        fChanged |= cdDatabaseSettings;
    }
}

QString TBaseDBConnection::GetUniqueID() {
    return QStringLiteral("OndalisDB:") + GetLocked(fDatabaseID);
}

TDatabaseCapabilities TBaseDBConnection::GetCapabilities() {
    TDatabaseCapabilities result{TDatabaseCapability::dcReverseLookup};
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
    const TDBCapabilities capabilities = GetDBCapabilities();
    iValues->WriteString(QStringLiteral("DatabaseID"), fDatabaseID);
    iValues->WriteString(QStringLiteral("Station"), fStation);
    RttiSetToConfig(EnumType<TDBOption>(), fOptions.Bits(), iValues);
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
    if (!TEnum<TDBUserLevel>::FromKey(iValues->ReadString(QStringLiteral("LimitUserLevel"), QString()),
                                      fLimitUserLevel))
        fLimitUserLevel = TDBUserLevel::ulAdmin;
    if (capabilities.Contains(TDBCapability::dbcLoginCredentials)) {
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
    fBackend = CreateObject<TDisconnectedDBBackend>(fInstance);
}

void TBaseDBConnection::OpenBackend(const QString& iUser, const QString& iPassword) {
    // The login may wait for a server for long: no update lock is held meanwhile.
    const IDBBackendPtr backend = CreateBackend(iUser, iPassword);
    {
        TUpdateLocker lock(*this);
        if (!IsConnectAttemptCurrent())
            throw EAbort();
        fBackend = backend;
        fInfoLoader = std::this_thread::get_id();
    }
    try {
        LoadDatabaseInfo();
    } catch (...) {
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
    ConnectNow([&] { OpenBackend(iUser, iPassword); }, false);
}

// ---- requests ------------------------------------------------------------------------------

void TBaseDBConnection::CheckRequestAllowed() {
    if (fInfoLoader == std::this_thread::get_id())
        return;
    CheckConnected();
}

IPersistentStoragePtr TBaseDBConnection::ProcessRequest(const QString& iMethod, const QString& iURL,
                                                        const IPersistentStoragePtr& iUploadDocument,
                                                        const IStringsPtr& iParameters,
                                                        const IProgressIndicatorPtr& iProgressIndicator) {
    {
        // Refused at once while a connect attempt holds the connect lock.
        TReadLocker lock(*this);
        CheckRequestAllowed();
    }
    TMutexLocker requests(ConnectLock());
    IDBBackendPtr backend;
    QString station;
    TDBUserLevel level;
    {
        TReadLocker lock(*this);
        CheckRequestAllowed();
        backend = fBackend;
        station = fStation;
        level = fUserLevel;
    }
    return backend->ProcessRequest(iMethod, iURL, station, level, GetPermissions(), iUploadDocument,
                                   iParameters, iProgressIndicator);
}

IPersistentStoragePtr TBaseDBConnection::Get(const QString& iURL) {
    return ProcessRequest(cGet, iURL, nullptr, nullptr, nullptr);
}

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
    for (int i = 0; i < iArray->GetCount(); ++i)
        if (const IPersistentStoragePtr item = iArray->GetItem(i);
            item && item->GetType() == TPersistentType::ptObject)
            result.push_back(item->AsObject());
    return result;
}

} // namespace

void TBaseDBConnection::LoadDatabaseInfo() {
    const QString configURL = QStringLiteral("/config/");
    const IPersistentObjectPtr configAnswer = AnswerObject(Get(configURL), configURL);
    const IStringsPtr config = NewStrings();
    const IStringsPtr names = configAnswer->GetNames();
    for (int i = 0; i < names->GetCount(); ++i)
        if (const IPersistentStoragePtr value = configAnswer->GetValue(names->GetItem(i));
            value->GetType() == TPersistentType::ptString)
            AddLine(config, names->GetItem(i), value->AsString()->GetValue());

    const QString expected = GetDatabaseID();
    // The name is matched exactly: "DBID" is another value.
    QString found;
    if (IPersistentStoragePtr value; configAnswer->TryGetValue(QStringLiteral("dbid"), value) &&
                                     value->GetType() == TPersistentType::ptString)
        found = value->AsString()->GetValue();
    if (found != expected)
        throw EMessage(
            QStringLiteral("Database ID does not match. Expected: %1. Found: %2").arg(expected, found));

    {
        TUpdateLocker lock(*this);
        fUserLevel = std::min(fBackend->GetUserLevel(), fLimitUserLevel);
        fStations->Clear();
    }

    const QString stationsURL = QStringLiteral("/stations/");
    const IStringsPtr stations = NewStrings();
    for (const IPersistentObjectPtr& station : Records(AnswerArray(Get(stationsURL), stationsURL)))
        AddLine(stations, station->FindString(QStringLiteral("_id"), QString()),
                station->FindString(QStringLiteral("Name"), QString()));
    {
        TUpdateLocker lock(*this);
        fStations = stations;
        if (IndexOfExactName(fStations, fStation) < 0)
            throw Exception(
                QStringLiteral("Invalid station ID: %1. Please check configuration.").arg(fStation));
    }

    LoadStorages(expected);
    LoadAttributeList(config, QStringLiteral("StandardAttributes"), fStandardAttributes);
    LoadAttributeList(config, QStringLiteral("PlaylistAttributes"), fPlaylistStandardAttributes);
}

void TBaseDBConnection::LoadStorages(const QString& iDatabaseID) {
    {
        TUpdateLocker lock(*this);
        for (const IStringsPtr& list : {fStorages, fStorageLocations, fStorageLookupForward,
                                        fStorageLookupBackward, fStorageLookupBackup})
            list->Clear();
    }
    const QString storagesURL = QStringLiteral("/storages/");
    const std::vector<IPersistentObjectPtr> storages = Records(AnswerArray(Get(storagesURL), storagesURL));
    TUpdateLocker lock(*this);
    for (const IPersistentObjectPtr& storage : storages) {
        const QString id = storage->FindString(QStringLiteral("_id"), QString());
        const QString prefix = StorageURLPrefix(id);
        QString location;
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
        AddLine(fStorageLocations, id, location);
        AddLine(fStorageLookupForward, prefix, location);
        AddLine(fStorageLookupBackward, location, prefix);
        if (const int index = IndexOfExactName(fBackupLocations, id);
            index >= 0 && !fBackupLocations->GetValueFromIndex(index).isEmpty())
            AddLine(fStorageLookupBackup, prefix,
                    IncludeTrailingDelimiter(fBackupLocations->GetValueFromIndex(index)));
    }
}

void TBaseDBConnection::LoadAttributeList(const IStringsPtr& iConfig, const QString& iName,
                                          const IStandardAttributeListPtr& iList) {
    const QString xml = iConfig->GetValue(iName);
    if (xml.isEmpty())
        return;
    try {
        iList->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    } catch (const std::exception&) {
        // A damaged definition leaves the attributes as they were.
    }
}
