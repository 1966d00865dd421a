#pragma once

#include "Classes/Configuration.h"
#include "Classes/DateTime.h"
#include "Classes/EngineInterface.h"
#include "Classes/GlobalOptions.h"
#include "Classes/Interface.h"
#include "Classes/Logger.h"
#include "Classes/Module.h"
#include "Classes/RemoteController.h"
#include "Classes/Runnable.h"
#include "Classes/Types.h"

#include <QHash>

#include <functional>
#include <memory>
#include <mutex>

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
class IStandardAttributeList;
using IStandardAttributeListPtr = std::shared_ptr<IStandardAttributeList>;
class TStandardAttributeList;
class IFactory;
class IMessageDispatcher;
class TAsyncExecutionQueue;
class TFactory;
class TMessageDispatcher;
class TMessageQueue;

// The running instance. Every domain object is created with it and reaches the
// instance's services through it.
class IInstanceData : public virtual IInterface {
public:
    // The instance's one message dispatcher; it outlives every object that owns a queue.
    virtual IMessageDispatcher& GetMessageDispatcher() = 0;
    // The instance's one class factory, for its whole life.
    virtual IFactory& GetFactory() = 0;
    // The same logger for the whole run.
    virtual ILoggerPtr GetLogger() = 0;
    virtual IConfigurationPtr GetConfig() = 0;
    // The global switches, read under the instance's lock.
    virtual TGlobalOptions GetOptions() = 0;
    // The folder of the instance's configuration, logs and data; ends with a delimiter.
    virtual QString GetRootFolder() = 0;
    // A new file name in the instance's temporary folder: "Ondalis-" + a new braced GUID
    // + iExtension (with its dot). Nothing is created.
    virtual QString GetTempFilename(const QString& iExtension) = 0;
    // "Now" of the instance: the local date and time plus the instance's time correction.
    virtual TDateTime FakeNow() = 0;
    // The run-time data value under the key; empty when absent.
    virtual QString GetRuntimeData(const QString& iKey) = 0;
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
};
using IInstanceDataPtr = std::shared_ptr<IInstanceData>;

class TInstanceData : public IInstanceData,
                      public virtual IEngineInfo,
                      public std::enable_shared_from_this<TInstanceData> {
public:
    // Reads the dispatch thread's priority from "Ondalis"/"Options"/"DispatchThreadPriority".
    // The root folder defaults to the program file's folder.
    explicit TInstanceData(IConfigurationPtr iConfig, const QString& iRootFolder = QString());
    ~TInstanceData() override;
    TInstanceData(const TInstanceData&) = delete;
    TInstanceData& operator=(const TInstanceData&) = delete;

    // Creates the modules (CreateModules), then loads the configured remotes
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
    ILoggerPtr GetLogger() override { return fLogger; }
    IConfigurationPtr GetConfig() override { return fConfig; }
    TGlobalOptions GetOptions() override;
    void SetOptions(TGlobalOptions iOptions);
    QString GetRootFolder() override { return fRootFolder; }
    QString GetTempFilename(const QString& iExtension) override;
    TTimeValue GetDefaultFadeDuration() override;
    void SetDefaultFadeDuration(TTimeValue iSeconds);
    // The folder of temporary files; the system's when none is set.
    void SetTempFolder(const QString& iFolder);
    TDateTime FakeNow() override;
    // Seconds added to the local clock.
    void SetTimeCorrection(double iSeconds);
    // Replaces the local clock (tests drive the instance's time with it); empty: the
    // system's clock again.
    void SetClock(std::function<TDateTime()> iClock);
    QString GetRuntimeData(const QString& iKey) override;
    void SetRuntimeData(const QString& iKey, const QString& iValue);
    IRemoteControllerPtr GetRemoteController() override { return fRemoteController; }
    IDatabaseListPtr GetDatabases() override { return fDatabases; }
    IClientListPtr GetClients() override { return fClients; }
    IPlaybackDeviceListPtr GetPlaybackDevices() override { return fPlaybackDevices; }
    IRecordDeviceListPtr GetRecordDevices() override { return fRecordDevices; }
    IAudioDeviceConfigPtr GetDeviceConfig() override { return fDeviceConfig; }
    IStringsPtr GetRegions() override;
    // The clients change and are searched under this lock.
    std::unique_lock<std::mutex> LockClients() { return std::unique_lock(fLock); }
    // The queue's thread starts with the first work.
    void ExecuteAsync(const IRunnablePtr& iRunnable) override;
    IEnginePtr GetEngine() override;
    // Read from the "config" folder by Initialize.
    IStandardAttributeListPtr GetStandardAttributes() override;
    bool GetOnAir() override;
    void SetOnAir(bool iValue);

protected:
    // Adds the modules of the program; the base has none.
    virtual void CreateModules() {}
    // The instance as the services that it owns hold it.
    IInstanceDataPtr ServiceInstance();
    // The commands that the instance itself acts on: "ON AIR", "OFF AIR", "ON/OFF AIR" and
    // "SYSTEMLOG " followed by a text for the system log.
    virtual void HandleMessage(const IBaseMessagePtr& iMessage);

private:

    IConfigurationPtr fConfig;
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
    std::unique_ptr<TMessageQueue> fMessageQueue;
    std::once_flag fAsyncCreated;
    std::unique_ptr<TAsyncExecutionQueue> fAsyncQueue;
    std::weak_ptr<IEngine> fEngine;
    TTimeValue fDefaultFadeDuration = 0;
    bool fOnAir = false;
};
