/*
 * Turns a file name or URL into file data and lets requests for the same name share it.
 * CreateFileDataForFile resolves "dbserver:" names, then CreateSharedFileData asks the registry,
 * which either returns live data or reserves the name for the caller. The caller makes the data
 * without holding the registry's lock and wraps it in a TFileManagerFileData, whose constructor
 * registers it and whose destructor removes the name. A reservation must end in Register or
 * Abandon, because other requests for that name wait until then.
 */
#include "Classes/FileData/FileManager.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/CachedFileData.h"
#include "Classes/FileData/CachedHTTPFileData.h"
#include "Classes/FileData/FTPDownload.h"
#include "Classes/FileData/StreamFileData.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QFile>
#include <QUrl>

namespace {

const QString cFileManagementSection = QStringLiteral("FileManagement");

bool HasPrefix(const QString& iName, const char* iPrefix) {
    return iName.startsWith(QLatin1String(iPrefix), Qt::CaseInsensitive);
}

} // namespace

TFileManagerFileData::TFileManagerFileData(std::shared_ptr<TFileManagerRegistry> iRegistry, QString iURL,
                                           IFileDataPtr iChildFileData)
    : fRegistry(std::move(iRegistry)), fURL(std::move(iURL)), fChildFileData(std::move(iChildFileData)) {
    // Registering replaces the reservation and wakes the requests waiting for this name, so the
    // child must be ready for use by now.
    fRegistry->Register(fURL, this, fChildFileData);
}

TFileManagerFileData::~TFileManagerFileData() {
    fRegistry->Unregister(fURL, this);
}

IFileDataPtr TFileManagerRegistry::FindOrReserve(const QString& iURL) {
    std::unique_lock lock(fLock);
    // Each wake-up looks the name up afresh, since one condition serves all names. If the maker
    // gave up, the entry is gone and the first waiter to get the lock becomes the new maker.
    for (;;) {
        auto entry = fEntries.find(iURL);
        if (entry == fEntries.end()) {
            fEntries.emplace(iURL, TEntry());
            return nullptr;
        }
        // Later requests get the child itself, not the wrapper, so they do not keep the name
        // registered. Once the wrapper is gone, the next request makes new data even if a reader
        // still holds the old child.
        if (entry->second.Owner)
            return entry->second.Child;
        fChanged.wait(lock);
    }
}

void TFileManagerRegistry::Register(const QString& iURL, const TFileManagerFileData* iOwner,
                                    const IFileDataPtr& iChild) {
    std::lock_guard lock(fLock);
    TEntry& entry = fEntries[iURL];
    entry.Owner = iOwner;
    entry.Child = iChild;
    fChanged.notify_all();
}

void TFileManagerRegistry::Abandon(const QString& iURL) {
    std::lock_guard lock(fLock);
    auto entry = fEntries.find(iURL);
    // Erases a mere reservation only; an entry with an owner belongs to live data and stays.
    if (entry != fEntries.end() && !entry->second.Owner)
        fEntries.erase(entry);
    fChanged.notify_all();
}

void TFileManagerRegistry::Unregister(const QString& iURL, const TFileManagerFileData* iOwner) {
    IFileDataPtr child; // released after the lock: the owner still holds it anyway
    std::lock_guard lock(fLock);
    auto entry = fEntries.find(iURL);
    // The owner is compared so that a wrapper can remove only its own entry, not a later one under
    // the same name. No waiter needs waking: requests wait only for entries without an owner.
    if (entry != fEntries.end() && entry->second.Owner == iOwner) {
        child = std::move(entry->second.Child);
        fEntries.erase(entry);
    }
}

TFileManager::TFileManager(IInstanceDataPtr iInstance, IDBUrlResolverPtr iResolver,
                           TNetworkPathCheck iIsNetworkPath)
    : TUpdateObject(std::move(iInstance)), fResolver(std::move(iResolver)),
      fIsNetworkPath(iIsNetworkPath ? std::move(iIsNetworkPath) : TNetworkPathCheck(IsUNCPath)) {
    // The parameter iInstance was moved into the base class and is empty by now, so the
    // configuration is reached through fInstance.
    const IConfigurationPtr config = fInstance->GetConfig();
    fEnabled = config->ReadOnOff(cMainCategory, cFileManagementSection, QStringLiteral("Enabled"), true);
    fMemoryFileLimit = config->ReadInteger(cMainCategory, cFileManagementSection, QStringLiteral("MemoryFileLimit"), 0);
    fOptions = ReadOnOffSet(*config, cMainCategory, cFileManagementSection,
                            TFileManagementOptions{TFileManagementOption::fmoCacheNetworkFiles});
}

bool TFileManager::GetEnabled() {
    return GetLocked(fEnabled);
}

void TFileManager::SetEnabled(bool iValue) {
    SetLocked(fEnabled, iValue);
}

TFileManagementOptions TFileManager::GetOptions() {
    return GetLocked(fOptions);
}

void TFileManager::SetOptions(TFileManagementOptions iValue) {
    SetLocked(fOptions, iValue);
}

int TFileManager::GetMemoryFileLimit() {
    return GetLocked(fMemoryFileLimit);
}

void TFileManager::SetMemoryFileLimit(int iValue) {
    SetLocked(fMemoryFileLimit, iValue);
}

bool TFileManager::IsAddressOfServer(const QString& iURL, const QString& iServerURL) {
    const QUrl url(iURL, QUrl::StrictMode);
    const QUrl server(iServerURL, QUrl::StrictMode);
    if (!url.isValid() || !server.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == server.scheme().toLower() && url.host().compare(server.host(), Qt::CaseInsensitive) == 0 &&
           url.port(defaultPort) == server.port(defaultPort);
}

IFileDataPtr TFileManager::CreateFileDataForFile(const QString& iFilename) {
    if (iFilename.isEmpty())
        throw EMessage(Translate("No filename given"));
    if (HasPrefix(iFilename, "ram:"))
        throw EMessage(QStringLiteral("Cannot access RAM data from here."));
    if (HasPrefix(iFilename, "dbserver:")) {
        QString resolved, server, caFile;
        if (!fResolver || !fResolver->ResolveDBUrl(iFilename, resolved, server, caFile))
            throw EMessage(Translate("Cannot resolve URL: %1").arg(iFilename));
        // The answer comes from the network: it must not turn into a local file or another host.
        if (!IsAddressOfServer(resolved, server))
            throw EMessage(Translate("The database server gave an address outside itself for %1").arg(iFilename));
        // The resolved address becomes the registered name, so two "dbserver:" names that lead to
        // the same address share one file data.
        return CreateSharedFileData(resolved, caFile);
    }
    return CreateSharedFileData(iFilename, QString());
}

IFileDataPtr TFileManager::CreateSharedFileData(const QString& iFilename, const QString& iCAFile) {
    if (IFileDataPtr shared = fRegistry->FindOrReserve(iFilename))
        return shared;
    IFileDataPtr child;
    try {
        child = CreateChildFileData(iFilename, iCAFile);
    } catch (...) {
        // Without this the name would stay reserved and requests waiting for it would never wake;
        // now one of them tries again itself.
        fRegistry->Abandon(iFilename);
        throw;
    }
    return std::make_shared<TFileManagerFileData>(fRegistry, iFilename, child);
}

IFileDataPtr TFileManager::CreateChildFileData(const QString& iFilename, const QString& iCAFile) {
    if (HasPrefix(iFilename, "http:") || HasPrefix(iFilename, "https:") || HasPrefix(iFilename, "ftp:"))
        return CreateNetworkFileData(iFilename, iCAFile);
    return CreateLocalFileData(iFilename);
}

IFileDataPtr TFileManager::CreateNetworkFileData(const QString& iFilename, const QString& iCAFile) {
    const QUrl url(iFilename);
    const QString protocol = url.scheme().toLower();
    if (protocol == QLatin1String("http") || protocol == QLatin1String("https"))
        return CreateObject<TCachedHTTPFileData>(fInstance, iFilename, std::int64_t(0), iCAFile);
    if (protocol == QLatin1String("ftp")) {
        const QString tempFilename = fInstance->GetTempFilename(QStringLiteral(".tmp"));
        // Unlike the HTTP branch, this returns only when the whole file has arrived, and a failure
        // is raised here rather than at a later read.
        FTPDownloadFile(fInstance, url.host(), QString::number(url.port(21)), url.path(), tempFilename,
                        url.userName(), url.password());
        return std::make_shared<TStreamFileData>(new TTempFileStream(tempFilename, TTempFileStream::TOpenExisting()),
                                                 true);
    }
    throw EMessage(Translate("Invalid protocol: %1").arg(protocol));
}

IFileDataPtr TFileManager::CreateLocalFileData(const QString& iFilename) {
    qint64 size = 0;
    {
        // Opening the file first reports a missing or unreadable one with the system's reason and
        // yields its size. The inner block closes it again before the file data is created.
        QFile file(iFilename);
        if (!file.open(QIODevice::ReadOnly))
            throw EMessage(QStringLiteral("Cannot open file \"%1\": %2").arg(iFilename, file.errorString()));
        size = file.size();
    }
    const int limit = GetMemoryFileLimit();
    const TFileManagementOptions options = GetOptions();
    const bool lock = options.Contains(TFileManagementOption::fmoLockFiles);
    // A network share in the form that other systems' paths give it, or a file on a
    // mounted network file system.
    const bool onShare = iFilename.startsWith(QLatin1String("\\\\")) ||
                         iFilename.startsWith(QLatin1String("//")) || fIsNetworkPath(iFilename);
    // The limit counts in KB and outranks the cache options: with 512, a file of 524288 bytes
    // qualifies and one of 524289 does not. The product is formed in 64 bits, as a limit of
    // 3000000 would overflow an int.
    if (limit > 0 && qint64(limit) * 1024 >= size)
        return CreateObject<TCachedFileData>(fInstance, iFilename, true, true, lock);
    // The share test matters only for fmoCacheNetworkFiles; fmoCacheAllFiles applies wherever the
    // file lies.
    if (options.Contains(TFileManagementOption::fmoCacheAllFiles) ||
        (options.Contains(TFileManagementOption::fmoCacheNetworkFiles) && onShare))
        return CreateObject<TCachedFileData>(fInstance, iFilename, true, false, lock);
    return CreateObject<TCachedFileData>(fInstance, iFilename, false, false, lock);
}
