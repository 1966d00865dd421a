/*
 * Keeps a database connected from a background thread and lets operations on the data through only
 * while the link is up. Activation merely sets the state to connecting and wakes the thread;
 * ConnectLoop then runs RunConnectCycle, which connects, checks the link, reconnects and ticks.
 * SetActiveSync makes an attempt in the caller's own thread through ConnectNow. Both paths compare
 * two counters afterwards, so an attempt overtaken by a switch-off is undone. Operations such as
 * SearchItems pass through Framed to a virtual worker, and the connect lock keeps them apart from
 * connect attempts.
 */
#include "DB/Access/BaseDatabase.h"

#include "DB/Access/DatabaseSearchHandler.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

namespace {
const QString cConnected = QStringLiteral("DATABASE_CONNECTED");
const QString cDisconnected = QStringLiteral("DATABASE_DISCONNECTED");
} // namespace

TBaseDatabase::TBaseDatabase(IInstanceDataPtr iInstance) : TConfigObject(std::move(iInstance)) {
    fChangeMessage = QStringLiteral("DATABASE_CHANGE");
    fDefaultChangedDetails = cdDatabaseSettings;
    fStandardAttributes = CreateObject<TStandardAttributeList>(fInstance, false);
}

TBaseDatabase::~TBaseDatabase() = default;

QString TBaseDatabase::ClassTypeDescription(const TInstanceObjectClass&) {
    return QStringLiteral("Database");
}

void TBaseDatabase::AfterConstruction() {
    TConfigObject::AfterConstruction();
    // Started here and not in the constructor: weak_from_this() is empty until a shared_ptr owns
    // the object, and the loop calls virtual methods such as DoConnect, which need the derived
    // class to be complete.
    fConnectThread = std::make_unique<TSimpleThread>(
        true, [this, owner = weak_from_this()] { ConnectLoop(owner); },
        QStringLiteral("ConnectThread %1").arg(GetUniqueID()));
    fConnectThread->Start();
}

void TBaseDatabase::BeforeDestruction() {
    // Switched off first, so that an attempt still under way ends without effect.
    TConfigObject::BeforeDestruction();
    if (fConnectThread) {
        // Joined before the pointer goes: the loop reads it until it ends.
        fConnectThread->TerminateAndWait();
        fConnectThread.reset();
    }
}

// ---- state ---------------------------------------------------------------------------------

TDatabaseState TBaseDatabase::GetState() {
    return GetLocked(fState);
}

void TBaseDatabase::SetState(TDatabaseState iValue) {
    // Callers such as ConnectNow already hold this lock, so it has to be re-entrant.
    TUpdateLocker lock(*this);
    fState = iValue;
    fChanged = cdDatabaseState;
}

QString TBaseDatabase::GetErrorMessage() {
    return GetLocked(fErrorMessage);
}

void TBaseDatabase::CheckConnected() {
    if (fState != TDatabaseState::dsConnected)
        throw Exception(QStringLiteral("Not connected."));
}

void TBaseDatabase::CheckConnectedNow() {
    TReadLocker lock(*this);
    CheckConnected();
}

void TBaseDatabase::BeginConnectAttempt() {
    TUpdateLocker lock(*this);
    // Remembers the switch-off count the attempt starts from. If it is 3 here and DoDeactivate
    // raises it to 4 meanwhile, IsConnectAttemptCurrent() turns false; switching on again leaves
    // it at 4, so the old attempt stays outdated.
    fAttemptGeneration = fConnectGeneration;
}

void TBaseDatabase::LogSystem(TLogCategory iCategory, const QString& iText) {
    fInstance->GetLogger()->SystemLog(iCategory, iText);
}

// ---- caption and identity ------------------------------------------------------------------

QString TBaseDatabase::GetID() {
    return GetObjectClassID();
}

QString TBaseDatabase::GetDefaultCaption() {
    return GetObjectClassDescription();
}

QString TBaseDatabase::DoGetCaption() {
    // Reads the field without a lock of its own, so it belongs inside the update lock;
    // GetCustomCaption is the locking way to the field.
    return fCustomCaption.isEmpty() ? GetDefaultCaption() : fCustomCaption;
}

QString TBaseDatabase::GetCustomCaption() {
    return GetLocked(fCustomCaption);
}

void TBaseDatabase::SetCustomCaption(const QString& iValue) {
    SetLocked(fCustomCaption, iValue);
}

IStringsPtr TBaseDatabase::GetSubPlaylists() {
    auto result = std::make_shared<TStringsAdapter>();
    result->AddObject(Translate("Master Playlist"), 3600);
    return result;
}

TDateTime TBaseDatabase::LocalNow() {
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

// ---- connecting ----------------------------------------------------------------------------

void TBaseDatabase::SetActiveSync() {
    // Held across the check and the attempt, so that no cycle of the connect thread runs in
    // between. ConnectNow locks it once more in the same thread, which needs a recursive mutex.
    TMutexLocker connecting(*fConnectLock);
    {
        // This scope ends before ConnectNow, because the update lock must not be held while
        // DoConnect waits for a server.
        TUpdateLocker lock(*this);
        if (fActive)
            return;
        if (!fEnabled)
            throw Exception(QStringLiteral("Cannot connect to database because connection is disabled."));
    }
    ConnectNow([this] { DoConnect(); }, true);
}

void TBaseDatabase::ConnectNow(const std::function<void()>& iConnect, bool iActivate) {
    TMutexLocker connecting(*fConnectLock);
    BeginConnectAttempt();
    try {
        iConnect();
        // Taken only after the connect has returned. Comparing the counters and publishing the
        // state then form one step that a switch-off cannot split.
        TUpdateLocker lock(*this);
        if (!IsConnectAttemptCurrent()) {
            // Switched on and off again meanwhile: that decides.
            DoDisconnect();
            throw EAbort();
        }
        SetState(TDatabaseState::dsConnected);
        SendMessage(cConnected);
        if (iActivate)
            fActive = true;
    } catch (const std::exception& e) {
        // Unwinding has already released the update lock of the try block. Unlike a failed cycle
        // of the thread, which stays in connecting and retries, a failure here ends in
        // disconnected.
        TUpdateLocker lock(*this);
        fErrorMessage = ExceptionMessage(e);
        SetState(TDatabaseState::dsDisconnected);
        throw;
    }
}

void TBaseDatabase::DoActivate() {
    TConfigObject::DoActivate();
    // A database that is already connecting or connected, for instance through ConnectNow, keeps
    // its state and gets no second attempt.
    if (fState != TDatabaseState::dsDisconnected)
        return;
    LogSystem(TLogCategory::lcInfo, Translate("Connecting to %1").arg(DoGetCaption()));
    SetState(TDatabaseState::dsConnecting);
    WakeConnectThread();
}

void TBaseDatabase::DoDeactivate() {
    TConfigObject::DoDeactivate();
    if (fState == TDatabaseState::dsDisconnected)
        return;
    // Outdates an attempt that is still inside DoConnect; the thread running it lets its link go
    // itself once it gets the update lock.
    ++fConnectGeneration;
    DoDisconnect();
    SetState(TDatabaseState::dsDisconnected);
    SendMessage(cDisconnected);
}

void TBaseDatabase::WakeConnectThread() {
    // A request made before the thread exists is not lost, since the first cycle reads fState
    // anyway.
    if (fConnectThread)
        fConnectThread->SignalEvent();
}

void TBaseDatabase::ConnectLoop(const std::weak_ptr<TInstanceObject>& iOwner) {
    for (;;) {
        // The false from the inner function ends the loop once the thread is told to stop or the
        // database is being deleted.
        if (!RunPassHoldingOwner(iOwner, [this] {
                if (fConnectThread->Terminated() || IsDeleting())
                    return false;
                RunConnectCycle();
                return true;
            }))
            return;
        // Waits outside the pass, so the database is not held while the thread is idle. The pause
        // is 5000 ms unless SetConnectInterval changed it, and WakeConnectThread cuts it short.
        fConnectThread->WaitForEvent(fConnectInterval.load());
    }
}

void TBaseDatabase::RunConnectCycle() {
    TMutexLocker connecting(*fConnectLock);
    TDatabaseState state;
    {
        TUpdateLocker lock(*this);
        if (IsDeleting())
            return;
        // State and counter are read in one locked step, so a switch-off that comes later shows as
        // a difference between the counters.
        state = fState;
        fAttemptGeneration = fConnectGeneration;
    }
    if (state == TDatabaseState::dsDisconnected)
        return;

    if (state == TDatabaseState::dsConnected) {
        QString failure;
        try {
            // Runs without the update lock, since a probe may block. A false result and an
            // exception both count as a lost link.
            if (!IsConnectionAlive())
                failure = QStringLiteral("connection lost");
        } catch (const std::exception& e) {
            failure = ExceptionMessage(e);
        }
        if (!failure.isEmpty()) {
            TUpdateLocker lock(*this);
            // The probe took time. If the database was switched off meanwhile, its failure must
            // not put the state back to connecting.
            if (!IsConnectAttemptCurrent() || fState != TDatabaseState::dsConnected)
                return;
            SetState(TDatabaseState::dsConnecting);
            SendMessage(cDisconnected);
            LogSystem(TLogCategory::lcError,
                      Translate("Lost connection to %1: %2").arg(DoGetCaption(), failure));
            // Leads into the reconnect below within the same cycle, instead of waiting out the
            // interval first.
            state = TDatabaseState::dsConnecting;
        }
    }

    if (state == TDatabaseState::dsConnecting) {
        try {
            DoConnect();
            TUpdateLocker lock(*this);
            if (!IsConnectAttemptCurrent()) {
                // Switched off while connecting: what the attempt opened goes again.
                DoDisconnect();
                return;
            }
            SetState(TDatabaseState::dsConnected);
            SendMessage(cConnected);
            LogSystem(TLogCategory::lcInfo, Translate("Connected to %1").arg(DoGetCaption()));
            state = TDatabaseState::dsConnected;
        } catch (const EAbort&) {
            return;
        } catch (const std::exception& e) {
            LogSystem(TLogCategory::lcError,
                      Translate("Error connecting to %1: %2").arg(GetCaption(), ExceptionMessage(e)));
            // The state stays connecting, which makes the next cycle try again.
            return;
        }
    }

    if (state == TDatabaseState::dsConnected) {
        try {
            // Also reached right after a connect in this same cycle. A failing tick is logged and
            // leaves the state alone.
            DoConnectedTick();
        } catch (const std::exception& e) {
            LogSystem(TLogCategory::lcError, ExceptionMessage(e));
        }
    }
}

// ---- operations on the data ----------------------------------------------------------------

template <class F>
auto TBaseDatabase::Framed(F&& iWorker) {
    // A database that is not connected answers at once, also while an attempt is under way.
    CheckConnectedNow();
    TMutexLocker working(*fConnectLock);
    TUpdateLocker lock(*this);
    // Checked again under both locks, because the connection may have gone while this thread
    // waited for the connect lock.
    CheckConnected();
    return iWorker();
}

IDatabaseSearchHandlerPtr TBaseDatabase::SearchItems(const QString& iSearchText,
                                                     TDatabaseSearchFields iFields,
                                                     const IPlaylistPtr& iResultPlaylist) {
    return Framed([&] { return DoSearchItems(iSearchText, iFields, iResultPlaylist); });
}

IPlaylistItemPtr TBaseDatabase::CreatePlaylistItem(const QString& iID) {
    return Framed([&] { return DoCreatePlaylistItem(iID); });
}

void TBaseDatabase::SavePlaylistItem(const IPlaylistItemPtr& iItem) {
    Framed([&] { DoSavePlaylistItem(iItem); });
}

IPlaylistPtr TBaseDatabase::GetPlaylist(TDateTime iSlot, int iSubPlaylist) {
    return Framed([&] { return DoGetPlaylist(iSlot, iSubPlaylist); });
}

IPlaylistPtr TBaseDatabase::GetCurrentPlaylist(int iSubPlaylist) {
    return GetPlaylist(LocalNow(), iSubPlaylist);
}

IPlaylistPtr TBaseDatabase::GetNextPlaylist(int iSubPlaylist) {
    // TDateTime counts days, so 1.0 / 24 is one hour: asked at 14:20, this looks up the slot at
    // 15:20. The time is read before Framed waits for its locks.
    return GetPlaylist(LocalNow() + 1.0 / 24, iSubPlaylist);
}

IPlaylistPtr TBaseDatabase::GetPlaylistByID(const QString& iID) {
    return Framed([&] { return DoGetPlaylistByID(iID); });
}

void TBaseDatabase::ExecuteSQL(const QString& iSQL) {
    Framed([&] { DoExecuteSQL(iSQL); });
}

void TBaseDatabase::FillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                     const TDatabaseNodeData& iParentData) {
    Framed([&] { DoFillDatabaseTree(iTree, iParent, iParentData); });
}

IPlaylistItemPtr TBaseDatabase::ReverseLookup(const QString& iFilename) {
    try {
        // Does not use Framed, because a missing connection is an ordinary answer here and not an
        // error. Null stands for no match, no connection and a failed lookup alike.
        if (GetState() != TDatabaseState::dsConnected)
            return nullptr;
        TMutexLocker working(*fConnectLock);
        TUpdateLocker lock(*this);
        if (fState != TDatabaseState::dsConnected)
            return nullptr;
        return DoReverseLookup(iFilename);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The default workers differ: this one, saving and SQL raise until a derived class overrides them,
// while the playlist and search workers return a fresh object, so their callers get an answer
// without data.
IPlaylistItemPtr TBaseDatabase::DoCreatePlaylistItem(const QString&) {
    throw Exception(QStringLiteral("not implemented"));
}

IPlaylistPtr TBaseDatabase::DoGetPlaylist(TDateTime, int) {
    return CreateObject<TPlaylist>(fInstance, false);
}

IPlaylistPtr TBaseDatabase::DoGetPlaylistByID(const QString&) {
    return CreateObject<TPlaylist>(fInstance, false);
}

IDatabaseSearchHandlerPtr TBaseDatabase::DoSearchItems(const QString&, TDatabaseSearchFields,
                                                       const IPlaylistPtr&) {
    return CreateObject<TSyncDatabaseSearchHandler>(fInstance);
}

void TBaseDatabase::DoSavePlaylistItem(const IPlaylistItemPtr&) {
    throw Exception(QStringLiteral("not implemented"));
}

void TBaseDatabase::DoExecuteSQL(const QString&) {
    throw Exception(QStringLiteral("not implemented"));
}
