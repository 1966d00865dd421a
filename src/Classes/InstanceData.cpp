#include "Classes/InstanceData.h"

#include "Classes/AsyncExecution.h"

#include "Classes/AudioDeviceConfig.h"
#include "Classes/ClientList.h"
#include "Classes/DatabaseList.h"
#include "Classes/Exceptions.h"
#include "Classes/Factory.h"
#include "Classes/MessageDispatcher.h"
#include "Classes/PathRoutines.h"
#include "Classes/StringsAdapter.h"
#include "Classes/Translation.h"

#include <QDir>
#include <QUuid>

#include <algorithm>
#include <thread>

namespace {
const QString cMainCategory = QStringLiteral("Ondalis");
const QString cOptionsSection = QStringLiteral("Options");
} // namespace

TInstanceData::TInstanceData(IConfigurationPtr iConfig, const QString& iRootFolder)
    : fConfig(std::move(iConfig)),
      fRootFolder(IncludeTrailingDelimiter(iRootFolder.isEmpty() ? GetExeFolder() : iRootFolder)) {
    Check(fConfig != nullptr, "An instance needs a configuration store");
    const int priority =
        fConfig->ReadInteger(cMainCategory, cOptionsSection, QStringLiteral("DispatchThreadPriority"),
                             static_cast<int>(TThreadPriority::tpLower));
    fMessageDispatcher =
        std::make_unique<TMessageDispatcher>(static_cast<TThreadPriority>(std::clamp(priority, 0, 6)));
    fLogger = CreateObject<TLogger>(ServiceInstance());
    fClients = std::make_shared<TClientList>();
    fRemoteController = CreateObject<TRemoteController>(ServiceInstance(), false);
    fDatabases = CreateObject<TDatabaseList>(ServiceInstance(), false);
    fRegions.append(Translate("Common"));
    for (int i = 1;; ++i) {
        const QString region =
            fConfig->ReadString(cMainCategory, QStringLiteral("Regions"), QStringLiteral("Item%1").arg(i), QString());
        if (region.isEmpty())
            break;
        fRegions.append(region);
    }
    fPlaybackDevices = CreateObject<TPlaybackDeviceList>(ServiceInstance());
    fRecordDevices = CreateObject<TRecordDeviceList>(ServiceInstance());
    fDeviceConfig = CreateObject<TAudioDeviceConfig>(ServiceInstance());
}

IInstanceDataPtr TInstanceData::ServiceInstance() {
    // Not owning: the instance owns these services, and a service that owned the instance
    // would keep both alive for ever. The destructor frees them first.
    return IInstanceDataPtr(std::shared_ptr<void>(), static_cast<IInstanceData*>(this));
}

TInstanceData::~TInstanceData() {
    // Work still running may use the logger and the dispatcher.
    fAsyncQueue.reset();
    // The services hold the instance without owning it: they go while it is whole. The
    // logger stops first, as a reference to it may outlive the instance.
    fLogger->Shutdown();
    fDeviceConfig.reset();
    fRecordDevices.reset();
    fPlaybackDevices.reset();
    fDatabases.reset();
    fRemoteController.reset();
    fFactory.reset();
    fLogger.reset();
    if (fMessageDispatcher->IsOwnThread()) {
        // The last object that held the instance was freed by a delivery: that
        // delivery is still running on the dispatcher, so another thread stops it.
        std::thread([dispatcher = std::move(fMessageDispatcher)]() mutable { dispatcher.reset(); }).detach();
        return;
    }
    // A delivery under way may free the last object it serves, which then unregisters its
    // queue: stop the threads while the dispatcher can still be reached.
    fMessageDispatcher->Stop();
    fMessageDispatcher.reset();
}

void TInstanceData::Initialize() {
    fRemoteController->SetConfig(
        fConfig->ReadMultiSectionValues(QStringLiteral("remote"), fRemoteController->GetSectionPrefix()));
    fDatabases->SetConfig(fConfig->ReadMultiSectionValues(QStringLiteral("database"), fDatabases->GetSectionPrefix()));
}

void TInstanceData::Finalize() {
    fDatabases->SetActive(false);
    fRemoteController->SetActive(false);
    fDatabases->Clear();
    fRemoteController->Clear();
}

IMessageDispatcher& TInstanceData::GetMessageDispatcher() {
    return *fMessageDispatcher;
}

IFactory& TInstanceData::GetFactory() {
    std::call_once(fFactoryCreated, [this] { fFactory = std::make_unique<TFactory>(weak_from_this()); });
    return *fFactory;
}

TGlobalOptions TInstanceData::GetOptions() {
    std::lock_guard lock(fLock);
    return fOptions;
}

void TInstanceData::SetOptions(TGlobalOptions iOptions) {
    std::lock_guard lock(fLock);
    fOptions = iOptions;
}

QString TInstanceData::GetTempFilename(const QString& iExtension) {
    QString folder;
    {
        std::lock_guard lock(fLock);
        folder = fTempFolder;
    }
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Ondalis-") +
                                 QUuid::createUuid().toString(QUuid::WithBraces) + iExtension);
}

void TInstanceData::SetTempFolder(const QString& iFolder) {
    std::lock_guard lock(fLock);
    fTempFolder = iFolder;
}

TDateTime TInstanceData::FakeNow() {
    std::lock_guard lock(fTimeLock);
    const TDateTime now = fClock ? fClock() : QDateTimeToDateTime(QDateTime::currentDateTime());
    return now + SecondsToDays(fTimeCorrection);
}

void TInstanceData::SetTimeCorrection(double iSeconds) {
    std::lock_guard lock(fTimeLock);
    fTimeCorrection = iSeconds;
}

void TInstanceData::SetClock(std::function<TDateTime()> iClock) {
    std::lock_guard lock(fTimeLock);
    fClock = std::move(iClock);
}

QString TInstanceData::GetRuntimeData(const QString& iKey) {
    std::lock_guard lock(fLock);
    return fRuntimeData.value(iKey);
}

void TInstanceData::SetRuntimeData(const QString& iKey, const QString& iValue) {
    std::lock_guard lock(fLock);
    fRuntimeData.insert(iKey, iValue);
}

void TInstanceData::ExecuteAsync(const IRunnablePtr& iRunnable) {
    std::call_once(fAsyncCreated, [this] { fAsyncQueue = std::make_unique<TAsyncExecutionQueue>(fLogger); });
    fAsyncQueue->Post(iRunnable);
}

IStringsPtr TInstanceData::GetRegions() {
    auto regions = std::make_shared<TStringsAdapter>();
    for (const QString& region : fRegions)
        regions->Add(region);
    return regions;
}

IEnginePtr TInstanceData::GetEngine() {
    std::lock_guard lock(fLock);
    return fClients->Find<IEngine>();
}

bool TInstanceData::GetOnAir() {
    std::lock_guard lock(fLock);
    return fOnAir;
}

void TInstanceData::SetOnAir(bool iValue) {
    std::lock_guard lock(fLock);
    fOnAir = iValue;
}

TTimeValue TInstanceData::GetDefaultFadeDuration() {
    std::lock_guard lock(fLock);
    return fDefaultFadeDuration;
}

void TInstanceData::SetDefaultFadeDuration(TTimeValue iSeconds) {
    std::lock_guard lock(fLock);
    fDefaultFadeDuration = iSeconds;
}
