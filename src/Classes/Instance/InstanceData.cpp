/*
 * Holds the settings, services and shared state of one running instance and announces changes to
 * its observers. The constructor reads the settings, Adopt makes the services and hands out the
 * users' reference, and Initialize then loads modules and configuration; Finalize stops and
 * empties these again, and the services go with the last users' reference. fLock guards single
 * fields briefly, while fSwitchLock spans a change and its broadcast, so that observers hear of
 * changes in the order they happened. Modules and time have locks of their own. Commands from the
 * remote controller arrive through a message queue and end in HandleMessage.
 */
#include "Classes/Instance/InstanceData.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/Runnable.h"
#include "Classes/Object/UpdateObject.h"

#include "Classes/Messaging/AsyncExecution.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/SpecialFolders.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/CommandVocabulary.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Instance/StandardActionLists.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <thread>

namespace {
const QString cOptionsSection = QStringLiteral("Options");
} // namespace

ILoggerPtr TInstanceData::GetLogger() {
    return fLogger;
}

// Does only what needs no shared reference to the instance: shared_from_this works no earlier than
// in Adopt, so whatever must hold the instance is made in CreateServices.
TInstanceData::TInstanceData(IConfigurationPtr iConfig, const QString& iRootFolder)
    : fConfig(std::move(iConfig)), fEnd(std::make_shared<TInstanceEnd>()),
      fRootFolder(IncludeTrailingDelimiter(iRootFolder.isEmpty() ? GetExeFolder() : iRootFolder)) {
    Check(fConfig != nullptr, "An instance needs a configuration store");
    const int priority =
        fConfig->ReadInteger(cMainCategory, cOptionsSection, QStringLiteral("DispatchThreadPriority"),
                             static_cast<int>(TThreadPriority::tpLower));
    // Clamping keeps the cast within 0 to 6 whatever number the configuration holds. The
    // dispatcher is made here rather than with the services because it must outlive them.
    fMessageDispatcher =
        std::make_unique<TMessageDispatcher>(static_cast<TThreadPriority>(std::clamp(priority, 0, 6)));
    ReadSettings();
}

// Runs in the constructor, before the instance can be shared, and therefore writes the fields
// without fLock.
void TInstanceData::ReadSettings() {
    IConfiguration& config = *fConfig;
    // Out of range keeps the priority that the process has.
    const int priorityClass = config.ReadInteger(cMainCategory, cOptionsSection, QStringLiteral("PriorityClass"), 3);
    if (priorityClass >= 0 && priorityClass <= 5 && priorityClass != GetProcessPriorityIndex())
        SetProcessPriorityIndex(priorityClass);
    const QString general = QStringLiteral("General");
    fName = config.ReadString(cMainCategory, general, QStringLiteral("InstanceName"), GetComputerNameStr());
    fDescription = config.ReadString(cMainCategory, general, QStringLiteral("Description"), QString());

    using G = TGlobalOption;
    fOptions =
        ReadOnOffSet(config, cMainCategory, cGlobalOptionsSection,
                     TGlobalOptions{G::goFadeOutEffectiveEnd, G::goOutroEOFWarning, G::goStartOnAir,
                                    G::goNoLoggingOffAir, G::goSplashScreen, G::goControlPanelAutoSave});
    fFileImportOptions = ReadOnOffSet(config, cMainCategory, cOptionsSection, DefaultFileImportOptions());
    fIconFolder = config.ReadString(cMainCategory, cOptionsSection, QStringLiteral("IconFolder"), QString());
    // Configured in milliseconds but kept in seconds: the default 5000 becomes 5.0.
    fDefaultFadeDuration =
        config.ReadInteger(cMainCategory, cOptionsSection, QStringLiteral("FadeOutDuration"), 5000) / 1000.0;
    fTempFolder = config.ReadString(cMainCategory, cOptionsSection, QStringLiteral("TempDir"), GetTempFolder());
    // Older configurations store milliseconds.
    const int endMon = config.ReadInteger(cMainCategory, cOptionsSection, QStringLiteral("EndMonDuration"), 10);
    // Values from 1000 up are taken as milliseconds: 10000 becomes 10, while 10 stays 10. The
    // division is between integers, so 1500 becomes 1.
    fEndMonDuration = endMon >= 1000 ? endMon / 1000 : endMon;
    // Before anything below translates a text of its own.
    ChooseTranslationLanguage(
        config.ReadString(QStringLiteral("gui"), general, QStringLiteral("Locale"), QString()));

    fFeatures = ReadOnOffSet(config, cMainCategory, cEnabledFeaturesSection, cDefaultOndalisFeatures);
}

// Takes ownership of iInstance and puts two separate reference counts on it. The services hold the
// first, which frees the object; users hold the second, which only starts the release of the
// services. With a single count, the services' own references would keep the instance alive for
// good.
std::shared_ptr<TInstanceData> TInstanceData::Adopt(TInstanceData* iInstance) {
    // The services' reference: the first one, so that shared_from_this gives it.
    std::shared_ptr<TInstanceData> services(iInstance);
    try {
        services->CreateServices();
    } catch (...) {
        // The services made so far hold the instance: they must go for it to go.
        services->ReleaseServices();
        throw;
    }
    // The users' reference. When its last copy goes, the services go and take their
    // references with them.
    std::shared_ptr<TInstanceData> owner(iInstance, [services](TInstanceData*) mutable {
        // The reset must be explicit. The deleter lives in the control block until the last weak
        // reference goes, and fOwner inside the instance is one of those: a reference left in the
        // deleter would keep the object, and thus fOwner, alive forever.
        services->ReleaseServices();
        services.reset();
    });
    // Set only once every service exists; GetFactory checks it to refuse calls from services still
    // being made.
    services->fOwner = owner;
    return owner;
}

// The order matters, as later services are given earlier ones or may ask the instance for them. An
// exception anywhere in here makes Adopt release what exists so far.
void TInstanceData::CreateServices() {
    const IInstanceDataPtr self = ServiceInstance();
    // Comes first because, while it is missing, AddObserver drops the handle silently and
    // GetObjectID gives a default ID.
    fObserveAdapter = CreateObject<TObserveAdapter>(self);
    fSerialPortManager = CreateObject<TSerialPortManager>(self);
    fLogger = CreateObject<TLogger>(self);
    fClients = std::make_shared<TClientList>();
    fModules = std::make_shared<TModuleList>();
    fRemoteController = CreateObject<TRemoteController>(self, false);
    // Must exist before the file manager, which receives it as its resolver.
    fDatabases = CreateObject<TDatabaseList>(self, false);
    // "dbserver:" names resolve through the database list once it can.
    StoreLocked(fFileManager, IFileManagerPtr(CreateObject<TFileManager>(
                                  self, std::dynamic_pointer_cast<IDBUrlResolver>(fDatabases))));
    fStandardAttributes = CreateObject<TStandardAttributeList>(self, false);
    fRegions.append(Translate("Common"));
    // Reading stops at the first empty entry, so the numbering may have no gaps: with Item1 and
    // Item3 set, only Item1 is taken. "Common" stays at index 0.
    for (int i = 1;; ++i) {
        const QString region =
            fConfig->ReadString(cMainCategory, QStringLiteral("Regions"), QStringLiteral("Item%1").arg(i), QString());
        if (region.isEmpty())
            break;
        fRegions.append(region);
    }
    StoreLocked(fPlaybackDevices, IPlaybackDeviceListPtr(CreateObject<TPlaybackDeviceList>(self)));
    StoreLocked(fRecordDevices, IRecordDeviceListPtr(CreateObject<TRecordDeviceList>(self)));
    StoreLocked(fDeviceConfig, IAudioDeviceConfigPtr(CreateObject<TAudioDeviceConfig>(self)));

    fLogger->SystemLog(TLogCategory::lcInfo, Translate("%1 Version %2 is starting...")
                                                 .arg(GetProductName(), GetVersionString(true, true)));
}

// Gives a reference of the services' kind. It keeps the object's memory but not its services,
// which go with the last users' reference even while this one is held.
IInstanceDataPtr TInstanceData::ServiceInstance() {
    return shared_from_this();
}

// Runs more than once for an instance: from the users' deleter or a failed Adopt, and again from
// the destructor. Every step must therefore cope with members that are already null or were never
// made.
void TInstanceData::ReleaseServices() {
    // Goes first because its handler calls into this object and uses the logger.
    fMessageQueue.reset();
    // Work still running may use the logger and the dispatcher.
    fAsyncQueue.reset();
    // The logger stops first, as a reference to it may outlive the instance.
    if (fLogger)
        fLogger->Shutdown();
    // Released before the database list through which it resolves names.
    StoreLocked(fFileManager, IFileManagerPtr());
    // Freed outside the lock, in this order: a device list going away may still call
    // the instance.
    IAudioDeviceConfigPtr deviceConfig;
    IRecordDeviceListPtr recordDevices;
    IPlaybackDeviceListPtr playbackDevices;
    {
        std::lock_guard lock(fLock);
        deviceConfig = std::exchange(fDeviceConfig, nullptr);
        recordDevices = std::exchange(fRecordDevices, nullptr);
        playbackDevices = std::exchange(fPlaybackDevices, nullptr);
    }
    deviceConfig.reset();
    recordDevices.reset();
    playbackDevices.reset();
    // Freed outside the lock: a playlist going away may still call the instance.
    IRecycleBinPlaylistPtr recycleBin;
    {
        std::lock_guard lock(fLock);
        recycleBin = std::exchange(fRecycleBin, nullptr);
    }
    recycleBin.reset();
    // The database list and the remote controller go while the module list still exists.
    fStandardAttributes.reset();
    fDatabases.reset();
    fRemoteController.reset();
    {
        std::lock_guard lock(fModuleLock);
        fModules.reset();
    }
    {
        std::lock_guard lock(fLock);
        fClients.reset();
    }
    fFactory.reset();
    fSerialPortManager.reset();
    // An object may outlive the services, freed last by a delivery on the dispatcher's thread
    // while this runs or after it, and still tell the instance it stops observing it.
    std::atomic_store(&fObserveAdapter, IObserveAdapterPtr());
    // The pointer is dropped last, so that GetLogger still gives the stopped logger, and not null,
    // to services that ask for it while they go.
    fLogger.reset();
}

// Through Adopt the services have usually gone by now, and the main work left is the dispatcher,
// whose threads may still be delivering. fEnd is shared, so a thread waiting on it can hold it
// beyond the life of this object.
TInstanceData::~TInstanceData() {
    ReleaseServices();
    if (fMessageDispatcher->IsOwnThread()) {
        // The last object that held the instance was freed by a delivery: that
        // delivery is still running on the dispatcher, so another thread stops it, which
        // whoever waits for the end joins.
        fEnd->Ended(
            std::thread([dispatcher = std::move(fMessageDispatcher)]() mutable { dispatcher.reset(); }));
        return;
    }
    // A delivery under way may free the last object it serves, which then unregisters its
    // queue: stop the threads while the dispatcher can still be reached.
    fMessageDispatcher->Stop();
    fMessageDispatcher.reset();
    fEnd->Ended();
}

// Needs the services, so it may be called only after Adopt. The message queue is connected last: a
// remote's command is handled here only once modules, logger, databases and attributes are set up.
void TInstanceData::Initialize() {
    CreateModules();
    // Every audio module has listed its devices by now; the slots resolve on all of them.
    fDeviceConfig->UpdateDevices();
    ReportNoAudioDefault();
    fRemoteController->SetConfig(
        fConfig->ReadMultiSectionValues(QStringLiteral("remote"), fRemoteController->GetSectionPrefix()));
    fLogger->LoadConfig();
    fDatabases->SetConfig(fConfig->ReadMultiSectionValues(QStringLiteral("database"), fDatabases->GetSectionPrefix()));
    fStandardAttributes->LoadFromConfigFolder(fRootFolder + QStringLiteral("config"));
    // The queue is a member of the instance and so gets the services' reference. A users'
    // reference kept in a member would stop the users' count from reaching zero.
    auto queue = std::make_unique<TDefaultMessageQueue>(ServiceInstance(), GetInstanceClassName());
    // Captures a plain this, which is valid because Finalize and ReleaseServices both drop the
    // queue before the object goes.
    queue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { HandleMessage(iMessage); });
    queue->BeginObserve(fRemoteController);
    fMessageQueue = std::move(queue);
}

// A machine without a sound card plays on the no-audio output, in silence: whoever wonders
// why the studio is quiet finds the reason once in the log.
void TInstanceData::ReportNoAudioDefault() {
    const QString slot = QStringLiteral("Default");
    if (fDeviceConfig->GetDefaultDevice(TAudioDeviceType::adtPlayback))
        return;
    const IAudioDevicePtr device = fDeviceConfig->GetAudioDevice(TAudioDeviceType::adtPlayback, slot);
    // A slot that resolves to another device, or to none, is not reported; the warning is only for
    // the silent output.
    if (!device || device->GetID() != cNoAudioDeviceID)
        return;
    fLogger->SystemLog(
        TLogCategory::lcWarning,
        Translate("No playback device is present; %1 plays on %2").arg(slot, device->GetDisplayName()));
}

// Handles the few commands that concern the instance itself. The on-air texts must match exactly,
// and any command not known here passes without notice.
void TInstanceData::HandleMessage(const IBaseMessagePtr& iMessage) {
    // The count is checked before GetData(0) reads the first value.
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() < 1)
        return;
    const QString command = iMessage->GetData(0).toString();
    if (command == QLatin1String("ON AIR")) {
        SetOnAir(true);
    } else if (command == QLatin1String("OFF AIR")) {
        SetOnAir(false);
    } else if (command == QLatin1String("ON/OFF AIR")) {
        SetOnAir(!GetOnAir());
    } else {
        // Compiled once: every command a remote sends passes here.
        static const QRegularExpression cSystemLog = CompileRegExpr(QStringLiteral("^SYSTEMLOG\\s+(.*)"));
        const QRegularExpressionMatch match = cSystemLog.match(command);
        // "SYSTEMLOG   Mic check" logs "Mic check", as the expression swallows all blanks before
        // the text. With nothing but blanks after the word, the capture is empty and nothing is
        // logged.
        if (match.hasMatch() && !match.captured(1).isEmpty())
            fLogger->SystemLog(TLogCategory::lcInfo, match.captured(1));
    }
}

// Undoes Initialize: the databases and remotes stop first, then the logging, then the lists are
// emptied and the modules finalized. The service objects themselves stay until ReleaseServices, so
// modules can still reach them while they finish.
void TInstanceData::Finalize() {
    fDatabases->SetActive(false);
    fRemoteController->SetActive(false);
    const ILogInterfaceListPtr logInterfaces = fLogger->GetLogInterfaces();
    // What was reported up to here still reaches the log interfaces before they stop.
    fLogger->Flush();
    logInterfaces->SetActive(false);
    // Null when Initialize did not get as far as making the queue.
    if (fMessageQueue) {
        fMessageQueue->EndObserve(fRemoteController);
        fMessageQueue.reset();
    }
    // Emptied before the modules are finalized, so that these lists hold no entries by the time a
    // module shuts down.
    fDatabases->Clear();
    fRemoteController->Clear();
    fStandardAttributes->Clear();
    logInterfaces->Clear();
    // A module may rely on every module loaded before it, so they go in reverse.
    IModuleListPtr modules;
    {
        std::lock_guard lock(fModuleLock);
        // An empty list takes the old one's place instead of null, as GetCommandList and AddModule
        // use fModules without a check. The modules then finish outside fModuleLock, so another
        // thread asking for commands is not held up by them.
        modules = std::exchange(fModules, std::make_shared<TModuleList>());
    }
    for (int i = modules->GetCount() - 1; i >= 0; --i)
        modules->GetItem(i)->Finalize();
}

// The module is already in the list when its Initialize runs. The lock is held throughout, so
// GetCommandList on another thread waits until the module is ready instead of asking one that is
// half set up.
void TInstanceData::AddModule(const IModulePtr& iModule) {
    std::lock_guard lock(fModuleLock);
    fLogger->SystemLog(TLogCategory::lcStatus, Translate("Loading module %1...").arg(iModule->GetID()));
    fModules->Add(iModule);
    iModule->Initialize();
}

IStringsPtr TInstanceData::GetCommandList() {
    std::lock_guard lock(fModuleLock);
    // The temporary pointer from GetEngineInfo lives until the call returns, which keeps the
    // dereferenced engine info valid. fModuleLock keeps the list unchanged while the modules are
    // asked.
    IStringsPtr list = BuildCommandList(*GetEngineInfo(), fModules);
    fDeviceConfig->UpdateDevices();
    return list;
}

// A registered client that knows the real counts goes first. Without one the instance answers for
// itself, from the configuration, through the three count methods that follow.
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

// iIndex counts from 0 and so do the section names: the playlist that commands call "PLAYLIST 1"
// reads its player count from "Playlist0".
int TInstanceData::GetPlayerCount(int iIndex) {
    return fConfig->ReadInteger(cMainCategory, QStringLiteral("Playlist%1").arg(iIndex), QStringLiteral("PlayerCount"),
                                2);
}

// The wall is a grid, so the defaults give 3 * 2 = 6 players. A disabled cartwall counts as 0,
// which also removes its commands from the command list.
int TInstanceData::GetCartPlayerCount() {
    const QString section = QStringLiteral("Cartwall");
    if (!fConfig->ReadOnOff(cMainCategory, section, QStringLiteral("Enabled"), true))
        return 0;
    return fConfig->ReadInteger(cMainCategory, section, QStringLiteral("PlayerCountX"), 3) *
           fConfig->ReadInteger(cMainCategory, section, QStringLiteral("PlayerCountY"), 2);
}

// Valid from the constructor to the destructor, and so also while and after the services are
// released.
IMessageDispatcher& TInstanceData::GetMessageDispatcher() {
    return *fMessageDispatcher;
}

// Made on first use. call_once lets several threads ask at the same time, and they all wait until
// the extra file extensions are registered.
IFactory& TInstanceData::GetFactory() {
    // What the factory makes holds the instance as its users do.
    std::call_once(fFactoryCreated, [this] {
        // The services are made before the users' reference: none of them may need the
        // factory so early.
        Check(!fOwner.expired(), "The factory is made once the instance is complete");
        fFactory = std::make_unique<TFactory>(fOwner);
        const QString extensions =
            fConfig->ReadString(cMainCategory, cOptionsSection, QStringLiteral("ExtraFileExtensions"), QString());
        // The extensions are separated by blanks; repeated blanks give no empty entry.
        for (const QString& extension : extensions.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            fFactory->RegisterAudioFileExtension(extension);
    });
    return *fFactory;
}

TGlobalOptions TInstanceData::GetOptions() {
    return ReadLocked(fOptions);
}

// Replaces the whole set at once and, unlike SetName, tells no observer.
void TInstanceData::SetOptions(TGlobalOptions iOptions) {
    StoreLocked(fOptions, iOptions);
}

// Only composes a name, with a new GUID so that calls do not collide; no file is created.
// iExtension is appended as it is and must bring its own dot.
QString TInstanceData::GetTempFilename(const QString& iExtension) {
    QString folder;
    {
        std::lock_guard lock(fLock);
        folder = fTempFolder;
    }
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Ondalis-") + NewGUIDString() + iExtension);
}

void TInstanceData::SetTempFolder(const QString& iFolder) {
    std::lock_guard lock(fLock);
    fTempFolder = iFolder;
}

// A clock given to SetClock replaces the system time, and the correction is added to either.
// TDateTime counts days, hence the conversion: 43200 seconds add 0.5. The clock runs with
// fTimeLock held, so it must not wait for another thread that needs the time.
TDateTime TInstanceData::FakeNow() {
    std::lock_guard lock(fTimeLock);
    const TDateTime now = fClock ? fClock() : QDateTimeToDateTime(QDateTime::currentDateTime());
    return now + SecondsToDays(fTimeCorrection);
}

double TInstanceData::GetTimeCorrection() {
    std::lock_guard lock(fTimeLock);
    return fTimeCorrection;
}

TProductVersion TInstanceData::GetProductVersion() {
    TProductVersion version;
    GetExeVersion(version.Major, version.Minor, version.Release, version.Build);
    return version;
}

IRecycleBinPlaylistPtr TInstanceData::GetRecycleBin() {
    return ReadLocked(fRecycleBin);
}

void TInstanceData::SetRecycleBin(const IRecycleBinPlaylistPtr& iRecycleBin) {
    // Declared outside the locked block so that the old playlist is freed after fLock is released;
    // while going away it may call the instance.
    IRecycleBinPlaylistPtr previous;
    {
        std::lock_guard lock(fLock);
        previous = std::exchange(fRecycleBin, iRecycleBin);
    }
}

void TInstanceData::SetTimeCorrection(double iSeconds) {
    std::lock_guard lock(fTimeLock);
    fTimeCorrection = iSeconds;
}

// An empty function returns to the system time.
void TInstanceData::SetClock(std::function<TDateTime()> iClock) {
    std::lock_guard lock(fTimeLock);
    fClock = std::move(iClock);
}

// An unknown key gives an empty text, the same as a key stored with an empty value.
QString TInstanceData::GetRuntimeData(const QString& iKey) {
    std::lock_guard lock(fLock);
    return fRuntimeData.value(iKey);
}

void TInstanceData::SetRuntimeData(const QString& iKey, const QString& iValue) {
    // Held until the broadcast is done, so two threads changing the same key cannot announce their
    // values in the wrong order. fLock is released earlier, which lets other threads read the new
    // value meanwhile.
    std::lock_guard switchLock(fSwitchLock);
    {
        std::lock_guard lock(fLock);
        // A key that is new is stored and announced even when its value is empty; only an equal
        // value under an existing key is skipped.
        const auto found = fRuntimeData.constFind(iKey);
        if (found != fRuntimeData.constEnd() && *found == iValue)
            return;
        fRuntimeData.insert(iKey, iValue);
    }
    Broadcast(QStringLiteral("RUNTIMEDATA_CHANGE"), {iKey, iValue});
}

void TInstanceData::ExecuteAsync(const IRunnablePtr& iRunnable) {
    // The queue is made at the first call, so an instance that runs nothing asynchronously has
    // none.
    std::call_once(fAsyncCreated, [this] {
        fAsyncQueue = std::make_unique<TAsyncExecutionQueue>(fLogger, GetInstanceClassName());
    });
    fAsyncQueue->Post(iRunnable);
}

// Each call fills a new list, so a caller may change it freely. fRegions needs no lock, as
// CreateServices fills it before users get the instance.
IStringsPtr TInstanceData::GetRegions() {
    auto regions = std::make_shared<TStringsAdapter>();
    for (const QString& region : fRegions)
        regions->Add(region);
    return regions;
}

// Callers must expect null while no engine is registered as a client.
IEnginePtr TInstanceData::GetEngine() {
    std::lock_guard lock(fLock);
    return fClients->Find<IEngine>();
}

IStandardAttributeListPtr TInstanceData::GetStandardAttributes() {
    return fStandardAttributes;
}

bool TInstanceData::GetOnAir() {
    return ReadLocked(fOnAir);
}

// Setting the present state again does nothing. On a change the new state is stored before the
// broadcast, so an observer that asks GetOnAir already sees it; the matching standard action list
// is started last.
void TInstanceData::SetOnAir(bool iValue) {
    std::lock_guard switchLock(fSwitchLock);
    {
        std::lock_guard lock(fLock);
        if (fOnAir == iValue)
            return;
        fOnAir = iValue;
    }
    Broadcast(QStringLiteral("INSTANCE_ONAIRCHANGE"), {iValue});
    ExecuteStandardActionList(iValue ? QStringLiteral("OnAir") : QStringLiteral("OffAir"));
}

// Shared by both counters; ioCount must be a field that fLock guards. Counting 0, 1, 2, 1, 0
// announces "on" at the first step and "off" at the last, and the steps between stay silent. From
// -1, an increment to 0 announces nothing and the next one, to 1, announces "on".
int TInstanceData::ChangePFLCount(int& ioCount, int iDelta, const char* iOnType, const char* iOffType,
                                  const char* iOnList, const char* iOffList) {
    std::lock_guard switchLock(fSwitchLock);
    int count;
    {
        std::lock_guard lock(fLock);
        ioCount += iDelta;
        // Copied under the lock, so the decision below and the returned value rest on this very
        // step.
        count = ioCount;
    }
    // Only the step onto the edge counts: a count that went below 0 stays silent until an
    // increment reaches 1 again.
    const bool on = iDelta > 0 && count == 1;
    const bool off = iDelta < 0 && count == 0;
    if (on || off) {
        Broadcast(QString::fromLatin1(on ? iOnType : iOffType));
        // A null name means that the change is broadcast but starts no action list.
        if (const char* list = on ? iOnList : iOffList)
            ExecuteStandardActionList(QString::fromLatin1(list));
    }
    return count;
}

int TInstanceData::IncPFLCount() {
    return ChangePFLCount(fPFLCount, 1, "INSTANCE_PFLON", "INSTANCE_PFLOFF", "PFLOn", "PFLOff");
}

int TInstanceData::DecPFLCount() {
    return ChangePFLCount(fPFLCount, -1, "INSTANCE_PFLON", "INSTANCE_PFLOFF", "PFLOn", "PFLOff");
}

// Counts apart from the other PFL counter, with its own message types and no action lists.
int TInstanceData::IncExtPFLCount() {
    return ChangePFLCount(fExtPFLCount, 1, "INSTANCE_EXTPFLON", "INSTANCE_EXTPFLOFF", nullptr, nullptr);
}

int TInstanceData::DecExtPFLCount() {
    return ChangePFLCount(fExtPFLCount, -1, "INSTANCE_EXTPFLON", "INSTANCE_EXTPFLOFF", nullptr, nullptr);
}

// The client is looked up under fLock but called after its release, so the lists may use the
// instance. Without such a client the key is ignored.
void TInstanceData::ExecuteStandardActionList(const QString& iKey) {
    IStandardActionListsPtr lists;
    {
        std::lock_guard lock(fLock);
        lists = fClients->Find<IStandardActionLists>();
    }
    if (lists)
        lists->ExecuteAsync(ServiceInstance(), iKey);
}

// Once the services have gone there is no one left to tell or to observe.
void TInstanceData::Broadcast(const QString& iMessageType, const TVariantArray& iData) {
    // The local copy keeps the adapter alive through the call, even if ReleaseServices clears the
    // member meanwhile.
    if (const IObserveAdapterPtr adapter = std::atomic_load(&fObserveAdapter))
        adapter->BroadcastMessage(TBaseMessage::Create(adapter->GetObjectID(), iMessageType, iData));
}

void TInstanceData::AddObserver(TMessageHandle iHandle) {
    if (const IObserveAdapterPtr adapter = std::atomic_load(&fObserveAdapter))
        adapter->AddObserver(iHandle);
}

void TInstanceData::RemoveObserver(TMessageHandle iHandle) {
    if (const IObserveAdapterPtr adapter = std::atomic_load(&fObserveAdapter))
        adapter->RemoveObserver(iHandle);
}

// Gives a default ID once the services have been released.
TObjectID TInstanceData::GetObjectID() const {
    const IObserveAdapterPtr adapter = std::atomic_load(&fObserveAdapter);
    return adapter ? adapter->GetObjectID() : TObjectID();
}

TTimeValue TInstanceData::GetDefaultFadeDuration() {
    return ReadLocked(fDefaultFadeDuration);
}

void TInstanceData::SetDefaultFadeDuration(TTimeValue iSeconds) {
    StoreLocked(fDefaultFadeDuration, iSeconds);
}

QString TInstanceData::GetName() {
    return ReadLocked(fName);
}

void TInstanceData::SetName(const QString& iValue) {
    ChangeText(fName, iValue);
}

QString TInstanceData::GetDescription() {
    return ReadLocked(fDescription);
}

void TInstanceData::SetDescription(const QString& iValue) {
    ChangeText(fDescription, iValue);
}

// ioField must be a field that fLock guards. The message does not say which text changed, so
// observers have to read name and description again.
void TInstanceData::ChangeText(QString& ioField, const QString& iValue) {
    std::lock_guard switchLock(fSwitchLock);
    {
        std::lock_guard lock(fLock);
        if (ioField == iValue)
            return;
        ioField = iValue;
    }
    Broadcast(QStringLiteral("INSTANCE_CHANGE"));
}

QString TInstanceData::GetIconFolder() {
    return ReadLocked(fIconFolder);
}

TFileImportOptions TInstanceData::GetFileImportOptions() {
    return ReadLocked(fFileImportOptions);
}

TOndalisFeatures TInstanceData::GetFeatures() {
    return ReadLocked(fFeatures);
}

TTimeValue TInstanceData::GetEndMonDuration() {
    return ReadLocked(fEndMonDuration);
}

void TInstanceData::SetEndMonDuration(TTimeValue iSeconds) {
    StoreLocked(fEndMonDuration, iSeconds);
}

// Falls back to the system's folder just as GetTempFilename does, so both name the same place.
QString TInstanceData::GetTempDir() {
    std::lock_guard lock(fLock);
    return fTempFolder.isEmpty() ? QDir::tempPath() : fTempFolder;
}

void TInstanceData::Startup() {
    Broadcast(QStringLiteral("INSTANCE_STARTUP"), {GetRunModeValue()});
}

void TInstanceData::Shutdown() {
    Broadcast(QStringLiteral("INSTANCE_SHUTDOWN"));
}

// Adding a client is what lets GetEngine, GetEngineInfo and ExecuteStandardActionList find it by
// its interface; after its removal they fall back or do nothing.
void SetInstanceClient(const IInstanceDataPtr& iInstance, const IInterfacePtr& iClient, bool iAdd) {
    WithInstanceClients(iInstance, [&](IClientList& iClients) {
        if (iAdd)
            iClients.Add(iClient);
        else
            iClients.Remove(iClient);
    });
}
