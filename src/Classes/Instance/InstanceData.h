#pragma once

#include "Classes/Config/FileImportOption.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/Config/OndalisFeature.h"
#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Object/Interface.h"
#include "Classes/Object/Observable.h"
#include "Classes/Object/Types.h"
#include "Classes/Routines/DateTime.h"

#include <QHash>

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

// The instance's services are only named here: their headers are included where they are
// used, so that a change to one of them rebuilds its users and the instance, not every
// object that holds an instance.
class IBaseMessage;
using IBaseMessagePtr = std::shared_ptr<const IBaseMessage>;
class IConfiguration;
using IConfigurationPtr = std::shared_ptr<IConfiguration>;
class ILogger;
using ILoggerPtr = std::shared_ptr<ILogger>;
class TLogger;
class IModule;
using IModulePtr = std::shared_ptr<IModule>;
class IModuleList;
using IModuleListPtr = std::shared_ptr<IModuleList>;
class IObserveAdapter;
using IObserveAdapterPtr = std::shared_ptr<IObserveAdapter>;
class IRemoteController;
using IRemoteControllerPtr = std::shared_ptr<IRemoteController>;
class IRunnable;
using IRunnablePtr = std::shared_ptr<IRunnable>;
class IStrings;
using IStringsPtr = std::shared_ptr<IStrings>;
class IAudioDeviceConfig;
using IAudioDeviceConfigPtr = std::shared_ptr<IAudioDeviceConfig>;
class IPlaybackDeviceList;
using IPlaybackDeviceListPtr = std::shared_ptr<IPlaybackDeviceList>;
class IRecordDeviceList;
using IRecordDeviceListPtr = std::shared_ptr<IRecordDeviceList>;
class IClientList;
using IClientListPtr = std::shared_ptr<IClientList>;
class IDatabaseList;
using IDatabaseListPtr = std::shared_ptr<IDatabaseList>;
class IFileManager;
using IFileManagerPtr = std::shared_ptr<IFileManager>;
class IStandardAttributeList;
using IStandardAttributeListPtr = std::shared_ptr<IStandardAttributeList>;
class ISerialPortManager;
using ISerialPortManagerPtr = std::shared_ptr<ISerialPortManager>;
// Declared with the playlist model.
class IRecycleBinPlaylist;
using IRecycleBinPlaylistPtr = std::shared_ptr<IRecycleBinPlaylist>;
class TStandardAttributeList;
class IFactory;
class IMessageDispatcher;
class TAsyncExecutionQueue;
class TFactory;
class TInstanceEnd;
class TMessageDispatcher;
class TMessageQueue;

// The running instance. Every domain object is created with it and reaches the
// instance's services through it.
class IInstanceData : public virtual IInterface {
public:
    // What the instance read at creation. The setters only store: nothing is written to
    // the configuration; a new name or description broadcasts "INSTANCE_CHANGE".
    virtual QString GetProductName() const = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString& iValue) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    // The instance's name and the text of its icon, as the command line or the
    // configuration gave them; empty for an instance that has none.
    virtual QString GetInstanceName() const = 0;
    virtual QString GetIconText() const = 0;
    // The folder of the program's icons.
    virtual QString GetIconFolder() = 0;
    // The folder of the instance's temporary files (the system's when none is set).
    virtual QString GetTempDir() = 0;
    // The instance's one message dispatcher; it outlives every object that owns a queue.
    virtual IMessageDispatcher& GetMessageDispatcher() = 0;
    // The instance's one class factory, for its whole life.
    virtual IFactory& GetFactory() = 0;
    // The same logger for the whole run.
    virtual ILoggerPtr GetLogger() = 0;
    virtual IConfigurationPtr GetConfig() = 0;
    // The global switches, read under the instance's lock.
    virtual TGlobalOptions GetOptions() = 0;
    // Takes effect at once for every reader; the store is left as it is.
    virtual void SetOptions(TGlobalOptions iOptions) = 0;
    // The folder of the instance's configuration, logs and data; ends with a delimiter.
    virtual QString GetRootFolder() = 0;
    // A new file name in the instance's temporary folder: "Ondalis-" + a new braced GUID
    // + iExtension (with its dot). Nothing is created.
    virtual QString GetTempFilename(const QString& iExtension) = 0;
    // "Now" of the instance: the local date and time plus the instance's time correction.
    virtual TDateTime FakeNow() = 0;
    // Seconds added to the local clock.
    virtual double GetTimeCorrection() = 0;
    virtual void SetTimeCorrection(double iSeconds) = 0;
    // The program file's version; the beta name is empty.
    virtual TProductVersion GetProductVersion() = 0;
    // The one file manager, which turns file names and URLs into file data.
    virtual IFileManagerPtr GetFileManager() = 0;
    // The one manager of the shared serial ports.
    virtual ISerialPortManagerPtr GetSerialPortManager() = 0;
    // The items recently removed from the playlists in playback; made by the playlist
    // layer's module (SetRecycleBin), empty before.
    virtual IRecycleBinPlaylistPtr GetRecycleBin() = 0;
    // The run-time data value under the key; empty when absent.
    virtual QString GetRuntimeData(const QString& iKey) = 0;
    // A changed value broadcasts "RUNTIMEDATA_CHANGE" with the key and the value.
    virtual void SetRuntimeData(const QString& iKey, const QString& iValue) = 0;
    virtual IRemoteControllerPtr GetRemoteController() = 0;
    // The configured databases, stored in "database" as "Database0", "Database1", ...
    virtual IDatabaseListPtr GetDatabases() = 0;
    // The registered clients; use it under the instance's lock (LockClients).
    virtual IClientListPtr GetClients() = 0;
    // The devices that the audio modules found, and the mapping of logical slots to them.
    virtual IPlaybackDeviceListPtr GetPlaybackDevices() = 0;
    virtual IRecordDeviceListPtr GetRecordDevices() = 0;
    virtual IAudioDeviceConfigPtr GetDeviceConfig() = 0;
    // A new list of the region names; the first, the translated "Common", is the main program.
    virtual IStringsPtr GetRegions() = 0;
    // Hands the work to the instance's asynchronous queue and returns at once.
    virtual void ExecuteAsync(const IRunnablePtr& iRunnable) = 0;
    // The playback engine: the first client that is one; none in a mode without playout.
    virtual IEnginePtr GetEngine() = 0;
    // Seconds of a fade whose item sets no length of its own.
    virtual TTimeValue GetDefaultFadeDuration() = 0;
    virtual void SetDefaultFadeDuration(TTimeValue iSeconds) = 0;
    // Whether the station is on air.
    virtual bool GetOnAir() = 0;
    // The loaded modules in load order.
    virtual IModuleListPtr GetModules() = 0;
    // A new list of every concrete command, sorted naturally.
    virtual IStringsPtr GetCommandList() = 0;
    // The running engine's counts, or the configuration's while no engine runs.
    virtual IEngineInfoPtr GetEngineInfo() = 0;
    // The instance's standard attribute definitions.
    virtual IStandardAttributeListPtr GetStandardAttributes() = 0;
    // Pre-listen users, counted up and down; each returns the new count.
    virtual int IncPFLCount() = 0;
    virtual int DecPFLCount() = 0;
    virtual int IncExtPFLCount() = 0;
    virtual int DecExtPFLCount() = 0;
    // What the configuration switched on, read at creation.
    virtual TOndalisFeatures GetFeatures() = 0;
    virtual TFileImportOptions GetFileImportOptions() = 0;
    // Seconds before an item's end at which the end monitor starts.
    virtual TTimeValue GetEndMonDuration() = 0;
    virtual void SetEndMonDuration(TTimeValue iSeconds) = 0;
    // Announced by the main window of the mode when it is ready and when it closes.
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
};

// The instance is made only by CreateInstanceData, which gives it two owners. Its users
// hold the returned reference; the services that it owns (logger, lists, modules, its own
// queues) hold a second one, so that a weak reference taken from a service locks while the
// instance lives. When the users' last reference goes the instance lets its services go,
// which breaks their hold on it, and is freed once nothing holds it any more.
class TInstanceData : public IInstanceData,
                      public virtual IEngineInfo,
                      public virtual IObservable,
                      public std::enable_shared_from_this<TInstanceData> {
public:
    ~TInstanceData() override;
    TInstanceData(const TInstanceData&) = delete;
    TInstanceData& operator=(const TInstanceData&) = delete;

    // Creates the modules (CreateModules), resolves the audio slots on every device they
    // listed (saying in the system log when "Default" has only the no-audio output), then
    // loads the configured remotes
    // ("remote"/"Remote0", ...), the log interfaces and the databases
    // ("database"/"Database0", ...); an object that cannot be made is logged and left out.
    void Initialize();
    // Switches the remotes, log interfaces and databases off and lets them go, lets the
    // standard attributes go, then finalises the modules in reverse load order and lets
    // them go.
    void Finalize();
    // Logs "Loading module %s...", appends the module and initialises it; a module's
    // Initialize may rely on every module added before it.
    void AddModule(const IModulePtr& iModule);
    // Tells when the instance is over; taken before the last reference goes, waited for after.
    const std::shared_ptr<TInstanceEnd>& GetEnd() const { return fEnd; }
    IModuleListPtr GetModules() override { return fModules; }
    IStringsPtr GetCommandList() override;
    IEngineInfoPtr GetEngineInfo() override;
    // Answered from the configuration: "General"/"PlaylistCount", "Playlist%d"/"PlayerCount"
    // and the cartwall's grid when it is enabled.
    int GetPlaybackControlCount() override;
    int GetPlayerCount(int iIndex) override;
    int GetCartPlayerCount() override;
    void SetCartPlayerCount(int) override {}

    IMessageDispatcher& GetMessageDispatcher() override;
    // Made at the first request: the factory holds the instance, which only exists by
    // then.
    IFactory& GetFactory() override;
    ILoggerPtr GetLogger() override;
    IConfigurationPtr GetConfig() override { return fConfig; }
    TGlobalOptions GetOptions() override;
    void SetOptions(TGlobalOptions iOptions) override;
    QString GetRootFolder() override { return fRootFolder; }
    QString GetTempFilename(const QString& iExtension) override;
    TTimeValue GetDefaultFadeDuration() override;
    void SetDefaultFadeDuration(TTimeValue iSeconds) override;
    // The folder of temporary files; the system's when none is set.
    void SetTempFolder(const QString& iFolder);
    TDateTime FakeNow() override;
    double GetTimeCorrection() override;
    void SetTimeCorrection(double iSeconds) override;
    TProductVersion GetProductVersion() override;
    ISerialPortManagerPtr GetSerialPortManager() override { return fSerialPortManager; }
    IRecycleBinPlaylistPtr GetRecycleBin() override;
    // The instance keeps the recycle bin, which its first module makes, until it lets its
    // services go.
    void SetRecycleBin(const IRecycleBinPlaylistPtr& iRecycleBin);
    // Replaces the local clock (tests drive the instance's time with it); empty: the
    // system's clock again.
    void SetClock(std::function<TDateTime()> iClock);
    QString GetRuntimeData(const QString& iKey) override;
    void SetRuntimeData(const QString& iKey, const QString& iValue) override;
    IRemoteControllerPtr GetRemoteController() override { return fRemoteController; }
    IDatabaseListPtr GetDatabases() override { return fDatabases; }
    IClientListPtr GetClients() override { return fClients; }
    // Read under the lock: messages still delivered on other threads ask for them while
    // the instance releases them.
    IPlaybackDeviceListPtr GetPlaybackDevices() override { return ReadLocked(fPlaybackDevices); }
    IRecordDeviceListPtr GetRecordDevices() override { return ReadLocked(fRecordDevices); }
    IAudioDeviceConfigPtr GetDeviceConfig() override { return ReadLocked(fDeviceConfig); }
    IFileManagerPtr GetFileManager() override { return ReadLocked(fFileManager); }
    // Puts another file manager in place of the instance's own (tests hand in theirs).
    void SetFileManager(const IFileManagerPtr& iValue) { StoreLocked(fFileManager, iValue); }
    IStringsPtr GetRegions() override;
    // The clients change and are searched under this lock.
    std::unique_lock<std::mutex> LockClients() { return std::unique_lock(fLock); }
    // The queue's thread starts with the first work.
    void ExecuteAsync(const IRunnablePtr& iRunnable) override;
    IEnginePtr GetEngine() override;
    // Read from the "config" folder by Initialize.
    IStandardAttributeListPtr GetStandardAttributes() override;
    bool GetOnAir() override;
    // A change broadcasts "INSTANCE_ONAIRCHANGE" with the new value and runs the standard
    // action list "OnAir" or "OffAir" on the asynchronous queue; the same value does nothing.
    void SetOnAir(bool iValue);
    // Pre-listen users; each returns the new count, which is not clamped. The count
    // reaching 1 broadcasts "INSTANCE_PFLON" and runs the list "PFLOn", reaching 0
    // "INSTANCE_PFLOFF" and "PFLOff". The external counts announce "INSTANCE_EXTPFLON" and
    // "INSTANCE_EXTPFLOFF" and run no list.
    int IncPFLCount() override;
    int DecPFLCount() override;
    int IncExtPFLCount() override;
    int DecExtPFLCount() override;

    QString GetProductName() const override { return QStringLiteral("unknown product"); }
    QString GetName() override;
    void SetName(const QString& iValue) override;
    QString GetDescription() override;
    void SetDescription(const QString& iValue) override;
    QString GetInstanceName() const override { return {}; }
    QString GetIconText() const override { return {}; }
    QString GetIconFolder() override;
    TFileImportOptions GetFileImportOptions() override;
    TOndalisFeatures GetFeatures() override;
    TTimeValue GetEndMonDuration() override;
    void SetEndMonDuration(TTimeValue iSeconds) override;
    QString GetTempDir() override;
    // "INSTANCE_STARTUP" with the run mode as an integer; "INSTANCE_SHUTDOWN".
    void Startup() override;
    void Shutdown() override;

    // The instance's notifications reach the queues that observe it and the catch-all ones.
    void AddObserver(TMessageHandle iHandle) override;
    void RemoveObserver(TMessageHandle iHandle) override;
    TObjectID GetObjectID() const override;

protected:
    // Reads the dispatch thread's priority from "Ondalis"/"Options"/"DispatchThreadPriority".
    // The root folder defaults to the program file's folder.
    explicit TInstanceData(IConfigurationPtr iConfig, const QString& iRootFolder = QString());
    template <class T, class... TArgs>
    friend std::shared_ptr<T> CreateInstanceData(TArgs&&... iArgs);

    // Adds the modules of the program; the base has none.
    virtual void CreateModules() {}
    // The instance as the services that it owns hold it: it keeps the instance's memory,
    // not its users' hold.
    IInstanceDataPtr ServiceInstance();
    // The commands that the instance itself acts on: "ON AIR", "OFF AIR", "ON/OFF AIR" and
    // "SYSTEMLOG " followed by a text for the system log.
    virtual void HandleMessage(const IBaseMessagePtr& iMessage);
    void ReportNoAudioDefault();
    // The run mode that "INSTANCE_STARTUP" carries; the base has none.
    virtual int GetRunModeValue() const { return 0; }
    // Names the instance's own message threads.
    virtual QString GetInstanceClassName() const { return QStringLiteral("TInstanceData"); }
    // Sends a message with the instance as its sender to the instance's observers.
    void Broadcast(const QString& iMessageType, const TVariantArray& iData = {});

private:
    // Counts one pre-listen user more or less; at the edge it announces itself and runs
    // the standard action list, when it names one.
    int ChangePFLCount(int& ioCount, int iDelta, const char* iOnType, const char* iOffType, const char* iOnList,
                       const char* iOffList);
    // Runs a standard action list ("OnAir", "PFLOff" ...) through the client that knows them.
    void ExecuteStandardActionList(const QString& iKey);
    // Makes the services that hold the instance, then the users' reference.
    static std::shared_ptr<TInstanceData> Adopt(TInstanceData* iInstance);
    void CreateServices();
    // The settings of "Options", "General" and "EnabledFeatures" of the main category.
    void ReadSettings();
    // A field read or written under the instance's lock.
    template <class T>
    T ReadLocked(const T& iField) {
        std::lock_guard lock(fLock);
        return iField;
    }
    template <class T>
    void StoreLocked(T& oField, const T& iValue) {
        std::lock_guard lock(fLock);
        oField = iValue;
    }
    // Stores a new name or description and announces it.
    void ChangeText(QString& ioField, const QString& iValue);
    // Lets every service go (once); the instance stays usable for reading its fields.
    void ReleaseServices();

    std::weak_ptr<TInstanceData> fOwner;
    IConfigurationPtr fConfig;
    const std::shared_ptr<TInstanceEnd> fEnd;
    std::unique_ptr<TMessageDispatcher> fMessageDispatcher;
    std::once_flag fFactoryCreated;
    std::unique_ptr<TFactory> fFactory;
    std::shared_ptr<TLogger> fLogger;
    std::mutex fLock;
    TGlobalOptions fOptions;
    const QString fRootFolder;
    QString fTempFolder;
    std::mutex fTimeLock;
    double fTimeCorrection = 0;
    std::function<TDateTime()> fClock;
    QHash<QString, QString> fRuntimeData;
    IClientListPtr fClients;
    std::recursive_mutex fModuleLock;
    IModuleListPtr fModules;
    IRemoteControllerPtr fRemoteController;
    IDatabaseListPtr fDatabases;
    std::shared_ptr<TStandardAttributeList> fStandardAttributes;
    QStringList fRegions;
    IPlaybackDeviceListPtr fPlaybackDevices;
    IRecordDeviceListPtr fRecordDevices;
    IAudioDeviceConfigPtr fDeviceConfig;
    IFileManagerPtr fFileManager;
    ISerialPortManagerPtr fSerialPortManager;
    IRecycleBinPlaylistPtr fRecycleBin;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    std::once_flag fAsyncCreated;
    std::unique_ptr<TAsyncExecutionQueue> fAsyncQueue;
    std::weak_ptr<IEngine> fEngine;
    TTimeValue fDefaultFadeDuration = 0;
    // Held while a switch announces itself and starts its action list, so that the
    // announcements of two switches keep their order.
    std::recursive_mutex fSwitchLock;
    bool fOnAir = false;
    int fPFLCount = 0;
    int fExtPFLCount = 0;
    IObserveAdapterPtr fObserveAdapter;
    QString fName;
    QString fDescription;
    QString fIconFolder;
    TFileImportOptions fFileImportOptions;
    TOndalisFeatures fFeatures;
    TTimeValue fEndMonDuration = 10;
};

// Makes an instance of class T (TInstanceData or a descendant) with its services.
template <class T, class... TArgs>
std::shared_ptr<T> CreateInstanceData(TArgs&&... iArgs) {
    static_assert(std::is_base_of_v<TInstanceData, T>);
    return std::static_pointer_cast<T>(TInstanceData::Adopt(new T(std::forward<TArgs>(iArgs)...)));
}

// Runs iWork on the instance's client list under the instance's lock of it.
template <class F>
void WithInstanceClients(const IInstanceDataPtr& iInstance, F&& iWork) {
    if (auto* instance = dynamic_cast<TInstanceData*>(iInstance.get())) {
        auto lock = instance->LockClients();
        iWork(*instance->GetClients());
    } else {
        iWork(*iInstance->GetClients());
    }
}

// Adds iClient to the instance's clients or takes it out, under the instance's lock of them.
void SetInstanceClient(const IInstanceDataPtr& iInstance, const IInterfacePtr& iClient, bool iAdd);
