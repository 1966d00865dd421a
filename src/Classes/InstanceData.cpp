/*
 * Builds the running instance and owns the services that the other objects reach through it. The
 * constructor makes the services, Initialize loads modules and configured objects and then starts
 * listening for commands, Finalize undoes that, and the destructor frees the services in a fixed
 * order. Commands seen on the remote controller arrive in HandleMessage, which switches the on-air
 * flag or writes to the system log. Three mutexes divide the shared state: fLock for clients,
 * options and flags, fTimeLock for the clock, fModuleLock for the modules. Only fModuleLock is
 * recursive.
 */
#include "Classes/InstanceData.h"

#include "Classes/AsyncExecution.h"

#include "Classes/AudioDeviceConfig.h"
#include "Classes/ClientList.h"
#include "Classes/CommandVocabulary.h"
#include "Classes/DatabaseList.h"
#include "Classes/Exceptions.h"
#include "Classes/Factory.h"
#include "Classes/MessageDispatcher.h"
#include "Classes/MessageQueue.h"
#include "Classes/OndalisRegExpr.h"
#include "Classes/PathRoutines.h"
#include "Classes/StandardAttribute.h"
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
    // The clamp keeps the cast within 0 to 6: a configured 9 becomes 6, a -2 becomes 0.
    fMessageDispatcher =
        std::make_unique<TMessageDispatcher>(static_cast<TThreadPriority>(std::clamp(priority, 0, 6)));
    // No shared_ptr owns the instance during construction, so shared_from_this() would throw here;
    // the services get the pointer from ServiceInstance instead.
    fLogger = CreateObject<TLogger>(ServiceInstance());
    fClients = std::make_shared<TClientList>();
    fModules = std::make_shared<TModuleList>();
    fRemoteController = CreateObject<TRemoteController>(ServiceInstance(), false);
    fDatabases = CreateObject<TDatabaseList>(ServiceInstance(), false);
    fStandardAttributes = CreateObject<TStandardAttributeList>(ServiceInstance(), true);
    fRegions.append(Translate("Common"));
    for (int i = 1;; ++i) {
        const QString region =
            fConfig->ReadString(cMainCategory, QStringLiteral("Regions"), QStringLiteral("Item%1").arg(i), QString());
        // The first empty entry ends the list: with Item1, Item2 and Item4 set, Item4 is never
        // read.
        if (region.isEmpty())
            break;
        fRegions.append(region);
    }
    fPlaybackDevices = CreateObject<TPlaybackDeviceList>(ServiceInstance());
    fRecordDevices = CreateObject<TRecordDeviceList>(ServiceInstance());
    fDeviceConfig = CreateObject<TAudioDeviceConfig>(ServiceInstance());
}

// The pointer has an address but no owner, so its use count is 0. A weak_ptr taken from it counts
// as expired at once; a service has to keep the shared_ptr itself.
IInstanceDataPtr TInstanceData::ServiceInstance() {
    // Not owning: the instance owns these services, and a service that owned the instance
    // would keep both alive for ever. The destructor frees them first.
    return IInstanceDataPtr(std::shared_ptr<void>(), static_cast<IInstanceData*>(this));
}

TInstanceData::~TInstanceData() {
    // The queue's handler captures a bare this, so it goes before the members that HandleMessage
    // uses.
    fMessageQueue.reset();
    // Work still running may use the logger and the dispatcher.
    fAsyncQueue.reset();
    // The services hold the instance without owning it: they go while it is whole. The
    // logger stops first, as a reference to it may outlive the instance.
    fLogger->Shutdown();
    fDeviceConfig.reset();
    fRecordDevices.reset();
    fPlaybackDevices.reset();
    fStandardAttributes.reset();
    fDatabases.reset();
    fRemoteController.reset();
    fFactory.reset();
    fLogger.reset();
    if (fMessageDispatcher->IsOwnThread()) {
        // The last object that held the instance was freed by a delivery: that
        // delivery is still running on the dispatcher, so another thread stops it.
        std::thread([dispatcher = std::move(fMessageDispatcher)]() mutable { dispatcher.reset(); }).detach();
        // The move left fMessageDispatcher empty, so the Stop() below must not be reached.
        return;
    }
    // A delivery under way may free the last object it serves, which then unregisters its
    // queue: stop the threads while the dispatcher can still be reached.
    fMessageDispatcher->Stop();
    fMessageDispatcher.reset();
}

void TInstanceData::Initialize() {
    // CreateModules is virtual: called from the constructor, it would run the empty base version
    // instead of the derived one.
    CreateModules();
    fRemoteController->SetConfig(
        fConfig->ReadMultiSectionValues(QStringLiteral("remote"), fRemoteController->GetSectionPrefix()));
    fLogger->LoadConfig();
    fDatabases->SetConfig(fConfig->ReadMultiSectionValues(QStringLiteral("database"), fDatabases->GetSectionPrefix()));
    fStandardAttributes->LoadFromConfigFolder(fRootFolder + QStringLiteral("config"));
    // Made last, so commands are observed only once the modules, remotes, logger, databases and
    // attributes are loaded.
    auto queue = std::make_unique<TDefaultMessageQueue>(ServiceInstance(), QStringLiteral("TOndalisInstance"));
    queue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { HandleMessage(iMessage); });
    queue->BeginObserve(fRemoteController);
    fMessageQueue = std::move(queue);
}

void TInstanceData::HandleMessage(const IBaseMessagePtr& iMessage) {
    // The count is tested before GetData(0) is read, so a message without data is ignored.
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() < 1)
        return;
    const QString command = iMessage->GetData(0).toString();
    // The comparison is exact and case-sensitive: "on air" does not switch anything.
    if (command == QLatin1String("ON AIR")) {
        SetOnAir(true);
    } else if (command == QLatin1String("OFF AIR")) {
        SetOnAir(false);
    } else if (command == QLatin1String("ON/OFF AIR")) {
        SetOnAir(!GetOnAir());
    } else {
        TOndalisRegExpr expression;
        // "SYSTEMLOG Studio open" logs "Studio open". With nothing but blanks after the word, the
        // captured text is empty and no entry is written.
        if (expression.Matches(QStringLiteral("^SYSTEMLOG\\s+(.*)"), command) && !expression.Match(1).isEmpty())
            fLogger->SystemLog(TLogCategory::lcInfo, expression.Match(1));
    }
}

void TInstanceData::Finalize() {
    // Observation ends before the remote controller is switched off and cleared. The test lets
    // Finalize run without an earlier Initialize.
    if (fMessageQueue) {
        fMessageQueue->EndObserve(fRemoteController);
        fMessageQueue.reset();
    }
    fDatabases->SetActive(false);
    fRemoteController->SetActive(false);
    fDatabases->Clear();
    fRemoteController->Clear();
    fStandardAttributes->Clear();
    // A module may rely on every module loaded before it, so they go in reverse.
    IModuleListPtr modules;
    {
        std::lock_guard lock(fModuleLock);
        // The list is swapped under the lock but finalised outside it, so other threads are not
        // held up meanwhile. GetModules already returns the new, empty list by then.
        modules = std::exchange(fModules, std::make_shared<TModuleList>());
    }
    for (int i = modules->GetCount() - 1; i >= 0; --i)
        modules->GetItem(i)->Finalize();
}

void TInstanceData::AddModule(const IModulePtr& iModule) {
    // The lock is held through Initialize. Being recursive, it lets a module call AddModule or
    // GetCommandList from there on the same thread.
    std::lock_guard lock(fModuleLock);
    fLogger->SystemLog(TLogCategory::lcStatus, Translate("Loading module %1...").arg(iModule->GetID()));
    fModules->Add(iModule);
    iModule->Initialize();
}

IStringsPtr TInstanceData::GetCommandList() {
    // GetEngineInfo takes fLock while fModuleLock is held. Code that holds fLock must therefore
    // not call this, or two threads could block each other.
    std::lock_guard lock(fModuleLock);
    IStringsPtr list = BuildCommandList(*GetEngineInfo(), fModules);
    fDeviceConfig->UpdateDevices();
    return list;
}

// A registered client takes precedence; otherwise the instance answers from its configuration.
// Don't call it while holding LockClients: fLock is not recursive.
IEngineInfoPtr TInstanceData::GetEngineInfo() {
    {
        std::lock_guard lock(fLock);
        if (IEngineInfoPtr engine = fClients->Find<IEngineInfo>())
            return engine;
    }
    return std::static_pointer_cast<IEngineInfo>(shared_from_this());
}

int TInstanceData::GetPlaybackControlCount() {
    return fConfig->ReadInteger(cMainCategory, QStringLiteral("General"), QStringLiteral("PlaylistCount"), 1);
}

int TInstanceData::GetPlayerCount(int iIndex) {
    return fConfig->ReadInteger(cMainCategory, QStringLiteral("Playlist%1").arg(iIndex), QStringLiteral("PlayerCount"),
                                2);
}

int TInstanceData::GetCartPlayerCount() {
    const QString section = QStringLiteral("Cartwall");
    if (!fConfig->ReadOnOff(cMainCategory, section, QStringLiteral("Enabled"), true))
        return 0;
    // Columns times rows: the defaults 3 and 2 give 6 players.
    return fConfig->ReadInteger(cMainCategory, section, QStringLiteral("PlayerCountX"), 3) *
           fConfig->ReadInteger(cMainCategory, section, QStringLiteral("PlayerCountY"), 2);
}

IMessageDispatcher& TInstanceData::GetMessageDispatcher() {
    return *fMessageDispatcher;
}

IFactory& TInstanceData::GetFactory() {
    // The factory gets a weak pointer, so it does not keep the instance alive. A first request
    // during construction would store an empty one for good, as call_once runs only once.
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
        // The folder is copied so that the lock is not held while the name is built.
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
    // fClock runs under fTimeLock, so it must not call FakeNow, SetClock or SetTimeCorrection.
    const TDateTime now = fClock ? fClock() : QDateTimeToDateTime(QDateTime::currentDateTime());
    // The correction is in seconds, the time in days: 43200 adds 0.5. It applies to a replaced
    // clock too.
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
    // Threads that post at the same time still share one queue; call_once makes the later ones
    // wait until it exists.
    std::call_once(fAsyncCreated, [this] { fAsyncQueue = std::make_unique<TAsyncExecutionQueue>(fLogger); });
    fAsyncQueue->Post(iRunnable);
}

IStringsPtr TInstanceData::GetRegions() {
    auto regions = std::make_shared<TStringsAdapter>();
    // fRegions is filled in the constructor and not changed afterwards, so it is read without a
    // lock.
    for (const QString& region : fRegions)
        regions->Add(region);
    return regions;
}

IEnginePtr TInstanceData::GetEngine() {
    // This takes the same lock as LockClients, so release that one before calling.
    std::lock_guard lock(fLock);
    return fClients->Find<IEngine>();
}

IStandardAttributeListPtr TInstanceData::GetStandardAttributes() {
    return fStandardAttributes;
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
