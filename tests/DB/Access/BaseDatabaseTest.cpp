/*
 * Tests the base database class and its search handler through a small database whose connect,
 * liveness and data steps each test sets by flags and functions. The first group connects it, in
 * the caller's thread or through the connect thread, and compares state, connect counts, messages
 * and log lines. The second group runs searches that hand over IDs piece by piece; a search thread
 * turns them into items and appends them to a result playlist. Messages and log lines arrive on
 * other threads, so the helpers wait for their delivery before reading them. Gates made of
 * promises hold a worker at a chosen point until the test has looked or has registered its
 * observer.
 */
#include "DB/Access/BaseDatabase.h"
#include "DB/Access/DatabaseSearchHandler.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/LogFixtures.h"
#include "Classes/SQL/SQLInterface.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "Playlist/Items/PlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <gtest/gtest.h>

#include <atomic>

#include <future>

namespace {

// An item type with nothing of its own, for workers that have to hand out some real item, with or
// without a title.
class TTitledItem : public TPlaylistItem {
    ONDALIS_OBJECT(TTitledItem, TPlaylistItem, ClassIDAttribute("Titled"))
public:
    using TPlaylistItem::TPlaylistItem;
};

// A database whose connect and liveness steps the test decides, and which records what
// its workers were asked.
class TTestDatabase : public TBaseDatabase {
    // The description, "Test browser", is the caption until a custom one is set, and so the name
    // that appears in the log lines the tests compare.
    ONDALIS_OBJECT(TTestDatabase, TBaseDatabase, ClassIDAttribute("TestBrowserDB"),
                   ClassDescriptionAttribute("Test browser"))
public:
    using TBaseDatabase::SetConnectInterval;
    using TBaseDatabase::TBaseDatabase;
    using TBaseDatabase::WakeConnectThread;

    QString GetUniqueID() override { return QStringLiteral("test"); }

    // Atomic, like the flags below, because the connect and search threads use these values while
    // the test's thread reads or sets them.
    std::atomic<int> fConnects{0};
    std::atomic<int> fDisconnects{0};
    std::atomic<bool> fConnectFails{false};
    std::atomic<bool> fAlive{true};
    std::atomic<bool> fLookupFails{false};
    // Runs in each connect, after it was counted.
    std::function<void()> fOnConnect;
    TDateTime fNow = 0;
    // The time slots DoGetPlaylist was asked for, in the order of the calls. An empty list also
    // proves that the worker never ran.
    std::vector<TDateTime> fSlots;
    // Items by ID, made on the search thread once fGate opens.
    std::function<IPlaylistItemPtr(const QString&)> fItems;
    // Without a shared state, as it is by default, the gate holds nothing up.
    std::shared_future<void> fGate;

protected:
    // The attempt is counted first, so failed ones count too, and fOnConnect can tell from
    // fConnects which attempt it is in. The failure comes last, so a hook that blocks delays the
    // error as well.
    void DoConnect() override {
        ++fConnects;
        if (fOnConnect)
            fOnConnect();
        // A new link lives.
        fAlive = true;
        if (fConnectFails)
            throw Exception(QStringLiteral("server down"));
    }
    void DoDisconnect() override { ++fDisconnects; }
    bool IsConnectionAlive() override { return fAlive; }
    IPlaylistPtr DoGetPlaylist(TDateTime iSlot, int iSubPlaylist) override {
        fSlots.push_back(iSlot);
        return TBaseDatabase::DoGetPlaylist(iSlot, iSubPlaylist);
    }
    IPlaylistItemPtr DoCreatePlaylistItem(const QString& iID) override {
        // Waiting on a future without a shared state is undefined, hence the check for tests that
        // set no gate.
        if (fGate.valid())
            fGate.wait();
        // With no function set, the base class's worker runs, which raises "not implemented".
        if (fItems)
            return fItems(iID);
        return TBaseDatabase::DoCreatePlaylistItem(iID);
    }
    IPlaylistItemPtr DoReverseLookup(const QString& iFilename) override {
        if (fLookupFails)
            throw Exception(QStringLiteral("lookup failed"));
        return CreateObject<TTitledItem>(fInstance);
    }
    // Replaces the clock, so that the current and the next playlist are worked out from a time the
    // test chose.
    TDateTime LocalNow() override { return fNow; }
};

// Holds an instance, the test database and an observer of its messages. The members' order
// matters: the queue is declared last and so goes first, before the recorder its handler writes to
// and the instance it was made with.
class BaseDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // DATABASE_CHANGE is left out, so the recorded sequences consist of the connection
        // messages the tests compare. The handler is set before observing begins, so no early
        // message is missed.
        fEvents.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() != QStringLiteral("DATABASE_CHANGE"))
                fMessages.Record(m);
        });
        fEvents.BeginObserve(fDatabase);
    }
    void TearDown() override { fEvents.EndObserve(fDatabase); }
    std::vector<QString> Messages() {
        // Messages are delivered on another thread. Without this wait, a message already posted
        // might be missing from the list, and a check for an empty list would prove nothing.
        EXPECT_TRUE(WaitForDelivery(fInstance));
        return fMessages.Types();
    }
    std::vector<QString> Log() {
        EXPECT_TRUE(SyncLogger(fInstance->GetLogger()));
        return LogMessages(fInstance->GetLogger());
    }
    // Waits for the connect thread to announce iType for the iCount-th time.
    bool WaitForMessage(const QString& iType, int iCount = 1) {
        // Looks at a fresh copy of the types at each pass and accepts more than iCount, so
        // messages that arrive in quick succession do not make it miss its moment. It gives up
        // after WaitUntil's 10 seconds.
        return WaitUntil([&] {
            const auto types = fMessages.Types();
            return std::count(types.begin(), types.end(), iType) >= iCount;
        });
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TTestDatabase> fDatabase = CreateObject<TTestDatabase>(fInstance);
    TMessageRecorder fMessages;
    TDefaultMessageQueue fEvents{fInstance, QStringLiteral("TDatabaseObserver")};
};

// The connection is checked before anything else, even the arguments: SavePlaylistItem gets a null
// item and still answers "Not connected."
TEST_F(BaseDatabaseTest, EveryOperationOnTheDataRaisesNotConnectedBeforeItsWorkerRuns) {
    // Were the worker reached, its own text would show up in place of "Not connected."
    fDatabase->fItems = [](const QString&) -> IPlaylistItemPtr { throw Exception("worker ran"); };
    const IPlaylistPtr result = CreateObject<TPlaylist>(fInstance, false);
    const std::vector<std::function<void()>> operations = {
        [&] { fDatabase->SearchItems("x", TDatabaseSearchFields::All(), result); },
        [&] { fDatabase->CreatePlaylistItem("1"); },
        [&] { fDatabase->SavePlaylistItem(nullptr); },
        [&] { fDatabase->GetPlaylist(45000, 0); },
        [&] { fDatabase->GetCurrentPlaylist(0); },
        [&] { fDatabase->GetPlaylistByID("1"); },
        [&] { fDatabase->ExecuteSQL("DELETE FROM items"); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i)
        EXPECT_EQ(ErrorOf(operations[i]), "Not connected.") << i;
    EXPECT_TRUE(fDatabase->fSlots.empty());
    // The reverse lookup answers nothing instead.
    EXPECT_EQ(fDatabase->ReverseLookup("/music/a.mp3"), nullptr);
}

// Shows what a database gets that overrides no worker: creating, saving and SQL raise "not
// implemented", while playlists and searches come back empty without an error.
TEST_F(BaseDatabaseTest, TheBaseWorkersOfAConnectedDatabase) {
    fDatabase->SetActiveSync();
    EXPECT_EQ(ErrorOf([&] { fDatabase->CreatePlaylistItem("1"); }), "not implemented");
    EXPECT_EQ(ErrorOf([&] { fDatabase->SavePlaylistItem(nullptr); }), "not implemented");
    EXPECT_EQ(ErrorOf([&] { fDatabase->ExecuteSQL("SELECT 1"); }), "not implemented");
    EXPECT_EQ(fDatabase->GetPlaylistByID("1")->GetCount(), 0);
    EXPECT_EQ(fDatabase->GetPlaylist(45000, 0)->GetCount(), 0);
    const IPlaylistPtr result = CreateObject<TPlaylist>(fInstance, false);
    const IDatabaseSearchHandlerPtr search =
        fDatabase->SearchItems("x", TDatabaseSearchFields::All(), result);
    // A search with nothing to run is over as soon as it is returned, so there is no end to wait
    // for.
    EXPECT_FALSE(search->IsActive());
    EXPECT_EQ(result->GetCount(), 0);
    EXPECT_TRUE(fDatabase->GetCapabilities().IsEmpty());

    const IStringsPtr subPlaylists = fDatabase->GetSubPlaylists();
    ASSERT_EQ(subPlaylists->GetCount(), 1);
    EXPECT_EQ(subPlaylists->GetItem(0), "Master Playlist");
    EXPECT_EQ(subPlaylists->GetData(0), 3600u);

    EXPECT_NE(fDatabase->ReverseLookup("/music/a.mp3"), nullptr);
    // An error inside the reverse lookup does not reach the caller; it looks the same as a file
    // that was not found.
    fDatabase->fLookupFails = true;
    EXPECT_EQ(fDatabase->ReverseLookup("/music/a.mp3"), nullptr);
}

TEST_F(BaseDatabaseTest, TheCaptionIsTheCustomOneWhenSetAndStoredAsCustomCaption) {
    EXPECT_EQ(fDatabase->GetCaption(), "Test browser");
    EXPECT_EQ(fDatabase->GetID(), "TestBrowserDB");
    fDatabase->SetCustomCaption("Archive");
    EXPECT_EQ(fDatabase->GetCaption(), "Archive");
    EXPECT_EQ(fDatabase->GetConfig()->ReadString("CustomCaption", ""), "Archive");

    // A second object that gets the first one's configuration shows that the caption survives
    // being stored and loaded.
    auto copy = CreateObject<TTestDatabase>(fInstance);
    copy->SetConfig(fDatabase->GetConfig());
    EXPECT_EQ(copy->GetCustomCaption(), "Archive");
}

// The chosen time crosses a day and a year: one hour after 23:30 on 31 December 2024 is 00:30 on 1
// January 2025. The minute is kept; the slot is not rounded to the full hour.
TEST_F(BaseDatabaseTest, GetNextPlaylistAsksForTheSameMinuteOneHourLater) {
    fDatabase->SetActiveSync();
    fDatabase->fNow = EncodeDateTime(QDate(2024, 12, 31), QTime(23, 30));
    fDatabase->GetCurrentPlaylist(0);
    fDatabase->GetNextPlaylist(0);
    ASSERT_EQ(fDatabase->fSlots.size(), 2u);
    EXPECT_EQ(DateTimeToQDateTime(fDatabase->fSlots[0]), QDateTime(QDate(2024, 12, 31), QTime(23, 30)));
    EXPECT_EQ(DateTimeToQDateTime(fDatabase->fSlots[1]), QDateTime(QDate(2025, 1, 1), QTime(0, 30)));
}

TEST_F(BaseDatabaseTest, SetActiveSyncConnectsInTheCallersThread) {
    fDatabase->SetActiveSync();
    // Read without waiting, as the connect has to be finished when SetActiveSync returns.
    EXPECT_EQ(fDatabase->fConnects, 1);
    EXPECT_EQ(fDatabase->GetState(), TDatabaseState::dsConnected);
    EXPECT_TRUE(fDatabase->GetActive());
    EXPECT_EQ(Messages(), std::vector<QString>{"DATABASE_CONNECTED"});

    // Already active: nothing more.
    fDatabase->SetActiveSync();
    EXPECT_EQ(fDatabase->fConnects, 1);

    fDatabase->SetActive(false);
    EXPECT_EQ(fDatabase->fDisconnects, 1);
    EXPECT_EQ(fDatabase->GetState(), TDatabaseState::dsDisconnected);
    EXPECT_EQ(Messages(), (std::vector<QString>{"DATABASE_CONNECTED", "DATABASE_DISCONNECTED"}));
}

// A failed synchronous connect is not taken up by retries: the database goes back to inactive, and
// the reason is both raised and kept.
TEST_F(BaseDatabaseTest, AFailedSetActiveSyncKeepsItsReasonAndLeavesTheDatabaseDisconnected) {
    fDatabase->fConnectFails = true;
    EXPECT_EQ(ErrorOf([&] { fDatabase->SetActiveSync(); }), "server down");
    EXPECT_EQ(fDatabase->GetErrorMessage(), "server down");
    EXPECT_EQ(fDatabase->GetState(), TDatabaseState::dsDisconnected);
    EXPECT_FALSE(fDatabase->GetActive());

    fDatabase->fConnectFails = false;
    fDatabase->SetEnabled(false);
    EXPECT_EQ(ErrorOf([&] { fDatabase->SetActiveSync(); }),
              "Cannot connect to database because connection is disabled.");
    EXPECT_EQ(fDatabase->GetState(), TDatabaseState::dsDisconnected);
    // Still the one attempt from before: a disabled database is refused before DoConnect is
    // reached.
    EXPECT_EQ(fDatabase->fConnects, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BaseDatabaseTest, TheConnectThreadRetriesAFailingConnectEveryCycleAndAnnouncesNothing) {
    // The third attempt waits until the test has looked. The connect thread holds its own
    // references to both, as it may still be leaving them when the test's objects go.
    const auto third = std::make_shared<std::promise<void>>();
    std::shared_future<void> reached = third->get_future().share();
    std::promise<void> release;
    // The promise and the future are captured by value, which gives the hook its own share in
    // both. The hook reads fConnects, already raised for the running attempt, so it stops the
    // third one and no other.
    fDatabase->fOnConnect = [this, third, released = release.get_future().share()] {
        if (fDatabase->fConnects == 3) {
            third->set_value();
            released.wait();
        }
    };
    fDatabase->SetConnectInterval(5);
    fDatabase->fConnectFails = true;
    fDatabase->SetActive(true);
    reached.wait();

    EXPECT_EQ(fDatabase->GetState(), TDatabaseState::dsConnecting);
    const std::vector<QString> log = Log();
    // The start is logged once for the whole series, the error once per failed attempt. The third
    // attempt is held before it fails, which leaves two errors.
    EXPECT_EQ(std::count(log.begin(), log.end(), QString("Connecting to Test browser")), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), QString("Error connecting to Test browser: server down")),
              2);
    EXPECT_TRUE(Messages().empty());

    // Switched off while the third attempt is still held, so SetActive(false) does not wait for
    // the connect thread. The attempt ends afterwards and must add no message. Switching off is
    // announced even though no connection ever stood.
    fDatabase->SetActive(false);
    release.set_value();
    EXPECT_EQ(Messages(), std::vector<QString>{"DATABASE_DISCONNECTED"});
    // The attempt's pass lets its reference go when it ends. Waited for here, the
    // database's end joins its connect thread; otherwise the thread could still be in the
    // pass, logging with the class's description, when the program's statics go.
    EXPECT_TRUE(WaitUntil([&] { return fDatabase.use_count() == 1; }));
}

TEST_F(BaseDatabaseTest, ALostConnectionIsAnnouncedAndReconnectedInTheSameCycle) {
    // Cycles only when woken: a reconnect in a later cycle would never come.
    fDatabase->SetConnectInterval(3600 * 1000);
    fDatabase->SetActive(true);
    ASSERT_TRUE(WaitForMessage("DATABASE_CONNECTED"));
    EXPECT_EQ(fDatabase->fConnects, 1);

    // Dead first, then the wake-up: the other way round, the one cycle could still find the link
    // alive and the loss would stay unnoticed.
    fDatabase->fAlive = false;
    fDatabase->WakeConnectThread();
    ASSERT_TRUE(WaitForMessage("DATABASE_CONNECTED", 2));
    EXPECT_EQ(fDatabase->fConnects, 2);
    EXPECT_EQ(Messages(),
              (std::vector<QString>{"DATABASE_CONNECTED", "DATABASE_DISCONNECTED", "DATABASE_CONNECTED"}));
    // The loss is logged before the reconnect.
    ASSERT_TRUE(WaitUntil([&] {
        // The log line may come later than the message waited for above, so the second "Connected"
        // line is waited for on its own.
        const std::vector<QString> log = LogMessages(fInstance->GetLogger());
        return std::count(log.begin(), log.end(), "Connected to Test browser") == 2;
    }));
    const std::vector<QString> log = LogMessages(fInstance->GetLogger());
    const auto lost = std::find(log.begin(), log.end(), "Lost connection to Test browser: connection lost");
    EXPECT_NE(lost, log.end());
    // Searched from the loss onwards, since the first "Connected" line stands before it and would
    // otherwise be enough.
    EXPECT_NE(std::find(lost, log.end(), "Connected to Test browser"), log.end());
}

// ---- search handlers -------------------------------------------------------------------------

class SearchHandlerTest : public BaseDatabaseTest {
protected:
    // Both ends are included: IDs(13, 20) holds eight IDs.
    static IStringsPtr IDs(int iFrom, int iTo) {
        const IStringsPtr ids = std::make_shared<TStringsAdapter>();
        for (int i = iFrom; i <= iTo; ++i)
            ids->Add(QString::number(i));
        return ids;
    }
    // Runs a search that hands over iPieces and waits for its end; fSeen gets the result's
    // count at each item load, fRefused the pieces the handler turned down.
    void Search(const std::vector<IStringsPtr>& iPieces) {
        fDatabase->SetActiveSync();
        TMessageRecorder done;
        TDefaultMessageQueue queue(fInstance, QStringLiteral("TSearchObserver"));
        queue.SetOnMessage([&](const IBaseMessagePtr& m) { done.Record(m); });
        std::promise<void> observed;
        fDatabase->fGate = observed.get_future().share();
        {
            // Runs on the search thread, so it takes its own copy of the pieces. A false from
            // iFound means that the handler wants no more; the loop goes on regardless, to count
            // how many pieces are turned down.
            auto search = [this, iPieces](const TDatabaseSearchHandler::TFound& iFound) {
                for (const IStringsPtr& piece : iPieces)
                    if (!iFound(piece))
                        ++fRefused;
            };
            const auto handler = CreateObject<TDatabaseSearchHandler>(fInstance, search, fDatabase, fResult);
            // Set before the gate opens, because an item function may stop the search through it.
            // It is a weak reference, so the handler still goes at the end of the block.
            fHandler = handler;
            handler->AddObserver(queue.GetHandle());
            // The first item waits for the observer, so that the end cannot pass unseen.
            observed.set_value();
            ASSERT_TRUE(done.WaitFor(1));
            EXPECT_EQ(done.Types(), std::vector<QString>{"SEARCH_DONE"});
            EXPECT_FALSE(handler->IsActive());
        }
        // The handler is gone by now. What it posted is delivered here, while the queue and the
        // recorder still exist.
        EXPECT_TRUE(WaitForDelivery(fInstance));
    }

    IPlaylistPtr fResult = CreateObject<TPlaylist>(fInstance, false);
    std::vector<int> fSeen;
    std::atomic<int> fRefused{0};
    std::weak_ptr<TDatabaseSearchHandler> fHandler;
};

TEST_F(SearchHandlerTest, FoundItemsArriveInBatchesOfTenInTheirOrderAndTheFirstPieceWhole) {
    // Notes the length of the result before each item is made, which shows when the batches before
    // it were appended.
    fDatabase->fItems = [this](const QString& iID) {
        fSeen.push_back(fResult->GetCount());
        auto item = CreateObject<TTitledItem>(fInstance);
        item->SetTitle(iID);
        return item;
    };
    Search({IDs(1, 12), IDs(13, 20), IDs(21, 25)});
    // The first piece shows as soon as it is loaded; the rest in batches of ten.
    std::vector<int> expected;
    // Items 1 to 10 load into an empty result and are appended together. Items 11 and 12 see 10
    // and are appended at once because the first piece ends there. Items 13 to 22 see 12 and form
    // a full batch across the border between the second and third piece. Items 23 to 25 see 22 and
    // follow when the search ends.
    for (int i = 0; i < 25; ++i)
        expected.push_back(i < 10 ? 0 : i < 12 ? 10 : i < 22 ? 12 : 22);
    EXPECT_EQ(fSeen, expected);
    ASSERT_EQ(fResult->GetCount(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(fResult->GetItem(i)->GetTitle(), QString::number(i + 1));
    EXPECT_EQ(fRefused, 0);
}

TEST_F(SearchHandlerTest, AFailingItemEndsTheSearchWithTheBatchesAppendedSoFarAndLogsIt) {
    fDatabase->fItems = [this](const QString& iID) -> IPlaylistItemPtr {
        if (iID == "13")
            throw Exception("no such item: 13");
        return CreateObject<TTitledItem>(fInstance);
    };
    Search({IDs(1, 25)});
    // Items 11 and 12 were loaded but belonged to the unfinished second batch, so they are dropped
    // with the failure and the first ten remain. The search still ends with SEARCH_DONE, which
    // Search checks.
    EXPECT_EQ(fResult->GetCount(), 10);
    const std::vector<QString> log = Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "Error searching database test: no such item: 13"),
              log.end());
}

TEST_F(SearchHandlerTest, AStoppedSearchAppendsNothingMoreAndTurnsTheNextPiecesDown) {
    // Stopped while the fifth item loads, as a window does that a newer search replaces.
    fDatabase->fItems = [this](const QString& iID) -> IPlaylistItemPtr {
        // The handler exists at this point, as Search sets fHandler before it lets the first item
        // load.
        if (iID == "5")
            fHandler.lock()->Stop();
        return CreateObject<TTitledItem>(fInstance);
    };
    Search({IDs(1, 12), IDs(13, 20), IDs(21, 25)});
    EXPECT_EQ(fResult->GetCount(), 0) << "the batch begun before the stop is dropped";
    // The first piece counts too: it was taken before the stop, but its call returns false because
    // the stop came while it was being loaded.
    EXPECT_EQ(fRefused, 3);
}

TEST_F(SearchHandlerTest, LettingTheHandlerGoBreaksOffTheSearchAndTheBreakIsNoFailure) {
    fDatabase->SetActiveSync();
    const auto interrupt = std::make_shared<TDBRequestInterrupt>();
    std::promise<void> running;
    // Stands for a statement of the database that only an interruption ends.
    auto search = [&](const TDatabaseSearchHandler::TFound&) {
        std::promise<void> broken;
        // Armed before the test is told that the search runs, so an interruption cannot come too
        // early to have something to call.
        interrupt->Arm([&] { broken.set_value(); });
        running.set_value();
        broken.get_future().wait();
        // The callback refers to the local promise and has to be withdrawn before that promise
        // goes out of scope.
        interrupt->Disarm();
        // This exception type marks the break as wanted; another one would be logged as "Error
        // searching", as for the failing item above.
        throw ESQLInterrupted("interrupted");
    };
    TMessageRecorder done;
    TDefaultMessageQueue queue(fInstance, QStringLiteral("TSearchObserver"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { done.Record(m); });
    {
        const auto handler =
            CreateObject<TDatabaseSearchHandler>(fInstance, search, fDatabase, fResult, interrupt);
        handler->AddObserver(queue.GetHandle());
        running.get_future().wait();
        // Stop makes the handler refuse what is found but leaves a running statement alone.
        // Letting go of the handler at the end of the block is what triggers the interrupt.
        handler->Stop();
        EXPECT_TRUE(handler->IsActive()) << "a stop alone breaks no statement off";
    }
    EXPECT_TRUE(interrupt->IsInterrupted());
    // The end is announced although the handler has already been let go. Waiting for it also keeps
    // the locals that the search refers to alive until it has finished.
    ASSERT_TRUE(done.WaitFor(1));
    EXPECT_EQ(done.Types(), std::vector<QString>{"SEARCH_DONE"});
    EXPECT_EQ(fResult->GetCount(), 0);
    for (const QString& line : Log())
        EXPECT_FALSE(line.contains("Error searching")) << line.toStdString();
}

} // namespace
