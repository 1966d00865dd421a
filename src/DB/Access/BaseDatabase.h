#pragma once

#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Mutex.h"

#include <cstdint>
#include <functional>
#include <memory>

// Change bits of databases.
inline constexpr std::uint32_t cdDatabaseSettings = 0x10000; // a setting or the caption changed
inline constexpr std::uint32_t cdDatabaseState = 0x20000;    // the connection state changed

// The base of every database: its connection state, the connect thread that connects,
// watches the link and reconnects, and the frame of every operation that reaches the
// data (connected or "Not connected.", then the class's worker).
//
// Two locks. The connect lock serialises connect attempts, liveness checks and the
// operations on the data: one at a time per database, whichever thread asks. The update
// lock guards the fields and is only held for short steps, never across a connect
// attempt, so the state, caption and settings can be read from any thread (the GUI, the
// dispatcher) while the connect thread waits for a server that does not answer. The
// connect lock is always taken before the update lock.
//
// DoConnect, IsConnectionAlive and DoConnectedTick run under the connect lock only: a class
// takes the update lock itself for the fields it changes there. The workers of the framed
// operations run under both locks.
class TBaseDatabase : public TConfigObject, public virtual IDatabase {
    ONDALIS_OBJECT(TBaseDatabase, TConfigObject)
    ONDALIS_PERSISTENT_FIELDS(TBaseDatabase,
                              PersistentString(&TBaseDatabase::fCustomCaption, "CustomCaption"))
public:
    explicit TBaseDatabase(IInstanceDataPtr iInstance);
    ~TBaseDatabase() override;

    static QString ClassTypeDescription(const TInstanceObjectClass&);

    // Raises "Cannot connect to database because connection is disabled." for a disabled
    // database; a failure leaves its message in GetErrorMessage and the state disconnected.
    void SetActiveSync() override;
    TDatabaseState GetState() override;
    QString GetErrorMessage() override;
    QString GetID() override;
    IDatabaseSearchHandlerPtr SearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                          const IPlaylistPtr& iResultPlaylist) override;
    IPlaylistItemPtr CreatePlaylistItem(const QString& iID) override;
    void SavePlaylistItem(const IPlaylistItemPtr& iItem) override;
    IPlaylistPtr GetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    IPlaylistPtr GetCurrentPlaylist(int iSubPlaylist) override;
    IPlaylistPtr GetNextPlaylist(int iSubPlaylist) override;
    IPlaylistPtr GetPlaylistByID(const QString& iID) override;
    void ExecuteSQL(const QString& iSQL) override;
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    void FillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                          const TDatabaseNodeData& iParentData) override;
    QString GetCustomCaption() override;
    void SetCustomCaption(const QString& iValue) override;
    IPlaylistItemPtr ReverseLookup(const QString& iFilename) override;
    // One line, "Master Playlist" (translated), of 3600 seconds.
    IStringsPtr GetSubPlaylists() override;
    IStandardAttributeListPtr GetStandardAttributes() override { return fStandardAttributes; }

protected:
    // The class description.
    virtual QString GetDefaultCaption();
    virtual bool IsConnectionAlive() { return true; }
    // Connects; on success the caller marks the database connected.
    virtual void DoConnect() = 0;
    // Lets the link go; runs inside the update lock and must not wait for the link.
    virtual void DoDisconnect() = 0;
    virtual IPlaylistItemPtr DoCreatePlaylistItem(const QString& iID);
    virtual IPlaylistPtr DoGetPlaylist(TDateTime iSlot, int iSubPlaylist);
    virtual IPlaylistPtr DoGetPlaylistByID(const QString& iID);
    // A finished search that found nothing.
    virtual IDatabaseSearchHandlerPtr DoSearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                                    const IPlaylistPtr& iResultPlaylist);
    virtual void DoSavePlaylistItem(const IPlaylistItemPtr& iItem);
    virtual void DoExecuteSQL(const QString& iSQL);
    // "Not connected." unless connected; called under the update lock.
    virtual void CheckConnected();
    virtual IPlaylistItemPtr DoReverseLookup(const QString& iFilename) { return nullptr; }
    // Adds nothing.
    virtual void DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                    const TDatabaseNodeData& iParentData) {}
    // Once per connect-thread cycle while connected.
    virtual void DoConnectedTick() {}
    // The local date and time that the current and the next playlist are taken from.
    virtual TDateTime LocalNow();

    QString DoGetCaption() override;
    void DoActivate() override;
    void DoDeactivate() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // Inside an update: the new state, with the state change as the update's only change.
    void SetState(TDatabaseState iValue);
    // Connects in the calling thread through iConnect and announces it; a failure is kept
    // as the error message, leaves the database disconnected and reaches the caller. With
    // iActivate the database counts as active from then on.
    void ConnectNow(const std::function<void()>& iConnect, bool iActivate);
    // Takes the connect lock for a scope.
    IMutex& ConnectLock() { return *fConnectLock; }
    // Under the connect lock: a connect attempt starts. It stays current until the database
    // is switched off, after which its result must not be used.
    void BeginConnectAttempt();
    // Under the update lock.
    bool IsConnectAttemptCurrent() const { return fAttemptGeneration == fConnectGeneration; }
    // The pause between two connect-thread cycles, in ms.
    void SetConnectInterval(std::uint32_t iMilliseconds) { fConnectInterval = iMilliseconds; }
    void WakeConnectThread();
    void LogSystem(TLogCategory iCategory, const QString& iText);

    // Raises "Not connected." unless connected, without waiting for a connect attempt
    // under way.
    void CheckConnectedNow();

    QString fCustomCaption;
    QString fErrorMessage;
    TDatabaseState fState = TDatabaseState::dsDisconnected;
    IStandardAttributeListPtr fStandardAttributes;

private:
    // The frame of the operations on the data.
    template <class F>
    auto Framed(F&& iWorker);
    // The cycles hold the database: a cycle whose request took the last reference (a
    // request's own permissions) must not free the database under its own feet.
    void ConnectLoop(const std::weak_ptr<TInstanceObject>& iOwner);
    void RunConnectCycle();

    IMutexPtr fConnectLock = TMutex::New();
    std::unique_ptr<TSimpleThread> fConnectThread;
    std::atomic<std::uint32_t> fConnectInterval{5000};
    // Counts the times the database was switched off; under the update lock.
    std::uint64_t fConnectGeneration = 0;
    // The count when the current connect attempt began; under the connect lock.
    std::uint64_t fAttemptGeneration = 0;
};
