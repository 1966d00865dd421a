/*
 * Checks how an object gathers field changes under its lock and tells its observers in one
 * message. Setters add bits to the current update; the outermost EndUpdate runs the hook and the
 * recalculation, then sends the bits through the dispatcher to the observing queue. The fixture
 * waits for delivery before it looks at the received messages, since they arrive on another
 * thread. The later tests cover owners, readers and writers on several threads, failing hooks, and
 * replacing the lock while a thread waits for it.
 */
#include "Classes/Object/UpdateObject.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

class TWatched : public TUpdateObject {
    ONDALIS_OBJECT(TWatched, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
    QString fTitle;
    // Shows the recalculation as well: every round that runs IncUpdateState adds 1000.
    int fCount = 0;
    double fLength = 0;
    int fRecalculations = 0;
    std::function<void()> fOnEndUpdate;
    TMessageRecorder fInbox;

    // Each setter has its own bit, here 0x8, so a test can read from the message which fields
    // changed. A value equal to the present one adds no bit.
    void SetTitle(const QString& iValue) { SetLockedWithDetails(fTitle, iValue, 0x8); }
    void SetCount(int iValue) { SetLockedWithDetails(fCount, iValue, 0x400); }
    // Values are rounded before they are stored: 1.23456 becomes 1.235.
    void SetLength(double iValue) { SetFloatField(fLength, iValue, 0x1); }
    void SetChangeMessage(const QString& iType) { fChangeMessage = iType; }
    void SetAutoObserveOwner(bool iValue) { fAutoObserveOwner = iValue; }

protected:
    // Needed for following an owner: its messages come in through this object's own queue.
    void CreateMessageQueue() override {
        fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    }
    // Runs inside the closing update, so SetCount adds bit 0x400 to the round in progress and does
    // not start another. After SetCount(5) the count ends at 1005 while the update state rises by
    // one.
    void IncUpdateState() override {
        TUpdateObject::IncUpdateState();
        ++fRecalculations;
        // A recalculation that sets fields goes out with the same message.
        SetCount(fCount + 1000);
    }
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override { fInbox.Record(iMessage); }
    // Lets a test raise an exception at the moment an update closes.
    void DoEndUpdate() override {
        if (fOnEndUpdate)
            fOnEndUpdate();
    }
};

// Whether the thread sleeps in the kernel (waits for a lock, say), read from /proc.
bool IsThreadSleeping(std::uint32_t iThreadID) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(iThreadID));
    // The entry disappears when the thread ends, so a finished thread reads as not sleeping; the
    // caller has to check for that separately.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // "tid (name) S ...": the state follows the name's closing parenthesis.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "S";
}

// Runs iBody on a thread of its own and returns once that thread either sleeps in the
// kernel or has finished, so that the caller can see whether it was held off.
class TBlockedThread {
public:
    explicit TBlockedThread(std::function<void()> iBody)
        : fThread([this, body = std::move(iBody)] {
              // Publishes the ID before the body runs, so the constructor can find this thread
              // while it is blocked.
              fID = CurrentThreadID();
              body();
              fDone = true;
          }) {
        // An ID of 0 means that the thread has not started yet. Checking fDone as well ends the
        // loop for a body that was never held off, which the caller then sees through Done().
        while (!fDone && (fID == 0 || !IsThreadSleeping(fID)))
            std::this_thread::yield();
    }
    // Destroying a std::thread that is still joinable ends the program, so it is joined here if
    // the test has not done it. Whatever blocks the body must be released first.
    ~TBlockedThread() { Join(); }
    void Join() {
        if (fThread.joinable())
            fThread.join();
    }
    bool Done() const { return fDone; }

private:
    // Both flags are declared before fThread, so they are initialised before the thread that
    // writes them starts.
    std::atomic<std::uint32_t> fID{0};
    std::atomic<bool> fDone{false};
    std::thread fThread;
};

class UpdateObjectTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TMessageRecorder fReceived;
    // Declared after fReceived, which its callback writes to, so the queue is destroyed before the
    // recorder.
    TDefaultMessageQueue fObserver{fInstance, QStringLiteral("TObserver")};
    std::shared_ptr<TWatched> fObject = CreateObject<TWatched>(fInstance);

    void SetUp() override {
        fObserver.SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
        // Added twice on purpose: the tests expect one copy of each message all the same.
        fObject->AddObserver(fObserver.GetHandle());
        fObject->AddObserver(fObserver.GetHandle());
    }
    // Every message that reached the observer by the time a probe went through.
    std::vector<IBaseMessagePtr> Settle() {
        // Delivery runs on another thread; without this wait, an empty result could just mean that
        // nothing had arrived yet. The list keeps growing through a test, so later calls return
        // the earlier messages too.
        EXPECT_TRUE(WaitForDelivery(fInstance));
        return fReceived.Messages();
    }
    // The change bits are the first data item of a change message.
    static std::uint32_t Bits(const IBaseMessagePtr& m) { return m->GetData(0).toUInt(); }
};

TEST_F(UpdateObjectTest, NestedUpdatesSendOneMessageWithAllBits) {
    fObject->BeginUpdate();
    fObject->SetTitle(QStringLiteral("a"));
    // A nested level: its EndUpdate lowers the depth but must neither send nor recalculate.
    fObject->BeginUpdate();
    fObject->SetCount(5);
    fObject->EndUpdate();
    EXPECT_TRUE(Settle().empty()) << "nothing before the outermost EndUpdate";
    fObject->EndUpdate();
    auto messages = Settle();
    ASSERT_EQ(messages.size(), 1u) << "observer added twice still gets one copy";
    EXPECT_EQ(messages[0]->GetMessageType(), QStringLiteral("CHANGE"));
    EXPECT_EQ(messages[0]->GetSender(), fObject->GetObjectID());
    // 0x8 from the title and 0x400 from the count give 0x408. The recalculation sets the count
    // again, which adds no new bit.
    EXPECT_EQ(Bits(messages[0]), 0x408u) << "the recalculation's own change joins the same message";
    EXPECT_EQ(fObject->GetUpdateState(), 1);
    EXPECT_EQ(fObject->fCount, 1005);
}

TEST_F(UpdateObjectTest, UnchangedValuesAndEmptyUpdatesSendNothing) {
    // These are the initial values, so nothing changes and the update state stays 0 as well.
    fObject->SetTitle(QString());
    fObject->SetCount(0);
    fObject->SetLength(0.0);
    fObject->BeginUpdate();
    fObject->EndUpdate();
    EXPECT_TRUE(Settle().empty());
    EXPECT_EQ(fObject->GetUpdateState(), 0);
    fObject->SetLength(1.23456);
    EXPECT_DOUBLE_EQ(fObject->fLength, 1.235);
    auto messages = Settle();
    ASSERT_EQ(messages.size(), 1u);
    // 0x1 for the length plus 0x400, because the recalculation changes the count in every round
    // that has a change.
    EXPECT_EQ(Bits(messages[0]), 0x401u);
}

TEST_F(UpdateObjectTest, InvalidateAndOwnerChangesCarryTheReservedBits) {
    // Sends a message and counts as an update although no field was set by the caller.
    fObject->Invalidate();
    auto messages = Settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Bits(messages[0]) & cdForceUpdate, cdForceUpdate);
    EXPECT_EQ(fObject->GetUpdateState(), 1);

    auto owner = CreateObject<TWatched>(fInstance);
    // Changing the owner is itself a change and is announced with the bit cdOwner.
    fObject->SetOwner(owner);
    EXPECT_EQ(fObject->GetOwner(), std::static_pointer_cast<IInterface>(owner));
    fObject->SetOwner(owner);
    messages = Settle();
    // One message is from Invalidate and one from the first SetOwner; the second call adds none.
    ASSERT_EQ(messages.size(), 2u) << "the same owner again changes nothing";
    EXPECT_EQ(Bits(messages[1]) & cdOwner, cdOwner);
    owner.reset();
    EXPECT_EQ(fObject->GetOwner(), nullptr) << "the owner reference is weak";
}

TEST_F(UpdateObjectTest, AutoObserveOwnerFollowsTheOwnersMessages) {
    // Switched on before the owner is set, so that SetOwner starts the observation.
    fObject->SetAutoObserveOwner(true);
    auto owner = CreateObject<TWatched>(fInstance);
    fObject->SetOwner(owner);
    owner->SetTitle(QStringLiteral("x"));
    ASSERT_TRUE(fObject->fInbox.WaitFor(1));
    EXPECT_EQ(fObject->fInbox.Messages()[0]->GetSender(), owner->GetObjectID());

    auto other = CreateObject<TWatched>(fInstance);
    // Must stop following the first owner as well as start with the new one.
    fObject->SetOwner(other);
    // The old owner changes first, so a leftover observation would put its message ahead of the
    // expected one.
    owner->SetTitle(QStringLiteral("y"));
    other->SetTitle(QStringLiteral("z"));
    ASSERT_TRUE(fObject->fInbox.WaitFor(2));
    // Gives an unwanted third message time to arrive before the inbox is counted.
    Settle();
    auto inbox = fObject->fInbox.Messages();
    ASSERT_EQ(inbox.size(), 2u) << "the old owner is no longer followed";
    EXPECT_EQ(inbox[1]->GetSender(), other->GetObjectID());
}

TEST_F(UpdateObjectTest, EmptyChangeMessageTypeSendsNothingButCounts) {
    // An empty type silences the object, but the update still runs and raises the state.
    fObject->SetChangeMessage(QString());
    fObject->SetTitle(QStringLiteral("quiet"));
    EXPECT_TRUE(Settle().empty());
    EXPECT_EQ(fObject->GetUpdateState(), 1);
}

TEST_F(UpdateObjectTest, BeginUpdateWithTimeoutFailsWhileAnotherThreadHoldsTheLock) {
    std::promise<void> locked, release;
    // The lock has to be held by another thread, since the same thread could enter its own update
    // again.
    std::thread holder([&] {
        fObject->BeginUpdate();
        locked.set_value();
        release.get_future().wait();
        fObject->EndUpdate();
    });
    locked.get_future().wait();
    // Zero tries once without waiting and 30 waits for a while; both must fail, and neither may
    // leave the object locked.
    EXPECT_FALSE(fObject->BeginUpdateWithTimeout(0));
    EXPECT_FALSE(fObject->BeginUpdateWithTimeout(30));
    release.set_value();
    holder.join();
    ASSERT_TRUE(fObject->BeginUpdateWithTimeout(0));
    fObject->EndUpdate();
    // Readers share the one lock too, and the writing thread may read inside its update.
    fObject->BeginUpdate();
    fObject->BeginRead();
    fObject->EndRead();
    fObject->EndUpdate();
}

TEST_F(UpdateObjectTest, AReaderHoldsOffAnUpdateOnAnotherThreadAndAnUpdateAReader) {
    fObject->BeginRead();
    {
        // The constructor returns when the writer sleeps or has finished, so Done() then tells
        // whether it was held off.
        TBlockedThread writer([&] {
            fObject->BeginUpdate();
            fObject->SetTitle("written");
            fObject->EndUpdate();
        });
        EXPECT_FALSE(writer.Done()) << "the update waits for the reader";
        EXPECT_EQ(fObject->fTitle, "");
        // Must come before the join, or the writer would wait for the lock and this thread for the
        // writer.
        fObject->EndRead();
        writer.Join();
        EXPECT_TRUE(writer.Done());
    }
    EXPECT_EQ(fObject->fTitle, "written");

    fObject->BeginUpdate();
    // An intermediate value inside an open update, which the reader must not see.
    fObject->SetTitle("half");
    QString seen;
    {
        TBlockedThread reader([&] {
            fObject->BeginRead();
            // Copied under the read lock and compared after the join, so the two threads do not
            // use the string at the same time.
            seen = fObject->fTitle;
            fObject->EndRead();
        });
        EXPECT_FALSE(reader.Done()) << "the reader waits for the update";
        fObject->SetTitle("whole");
        fObject->EndUpdate();
        reader.Join();
    }
    EXPECT_EQ(seen, "whole");
}

TEST_F(UpdateObjectTest, AfterMarkDeletingUpdatesSendNothingAndLeaveTheLockFree) {
    fObject->MarkDeleting();
    fObject->SetTitle(QStringLiteral("late"));
    EXPECT_TRUE(Settle().empty());
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    // Done on another thread: on this one the re-entrant lock would be obtained
                    // even if SetTitle had left it held.
                    bool ok = fObject->BeginUpdateWithTimeout(10000);
                    if (ok)
                        fObject->EndUpdate();
                    return ok;
                }).get());
}

TEST_F(UpdateObjectTest, FailingHookLeavesTheObjectUnlockedAndKeepsTheBits) {
    bool fail = true;
    fObject->fOnEndUpdate = [&] {
        if (fail)
            throw EMessage(QStringLiteral("hook failed"));
    };
    // The hook's exception reaches the caller of the setter, so the closing round fails after bit
    // 0x8 has been collected.
    EXPECT_THROW(fObject->SetTitle(QStringLiteral("a")), EMessage);
    fail = false;
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    bool ok = fObject->BeginUpdateWithTimeout(10000);
                    if (ok)
                        fObject->EndUpdate();
                    return ok;
                }).get());
    fObject->SetCount(1);
    auto messages = Settle();
    ASSERT_FALSE(messages.empty());
    // Looks at the first message, because the empty update on the other thread may already have
    // sent the kept bits before SetCount does.
    EXPECT_EQ(Bits(messages.front()) & 0x8u, 0x8u) << "bits of the failed round go out with the next message";
}

TEST_F(UpdateObjectTest, SharedLockMovesTheObjectUnderItsOwnersLock) {
    auto owner = CreateObject<TWatched>(fInstance);
    // From here on both objects use the same mutex, so an update of either one holds off the
    // other.
    fObject->SetSharedLock(owner->GetMutex());
    EXPECT_EQ(fObject->GetMutex(), owner->GetMutex());
    owner->BeginUpdate();
    // Tries from another thread while this one holds the owner's lock; the object itself is in no
    // update.
    EXPECT_FALSE(std::async(std::launch::async, [&] { return fObject->BeginUpdateWithTimeout(0); }).get());
    owner->EndUpdate();
    // Null does not leave the object without a lock: it goes back to one that is not the owner's.
    fObject->SetSharedLock(nullptr);
    EXPECT_NE(fObject->GetMutex(), owner->GetMutex());
}

TEST_F(UpdateObjectTest, ObjectIDHalvesStayInRangeAndTempDataPersists) {
    for (int i = 0; i < 200; ++i) {
        auto object = CreateObject<TWatched>(fInstance);
        const quint64 id = static_cast<quint64>(object->GetObjectID());
        // Both 32-bit halves must stay below 0x7FFFFFFF, so each fits a signed 32-bit number and
        // never equals its largest value. The loop checks this on 200 objects.
        EXPECT_LT(id >> 32, 0x7FFFFFFFu);
        EXPECT_LT(id & 0xFFFFFFFFu, 0x7FFFFFFFu);
    }
    // The two calls to GetTempData() must reach the same store, or the value would be lost between
    // them.
    fObject->GetTempData()->SetValue(QStringLiteral("Key"), QStringLiteral("Value"));
    EXPECT_EQ(fObject->GetTempData()->GetValue(QStringLiteral("Key")), QStringLiteral("Value"));
}

TEST_F(UpdateObjectTest, ObserveAdapterForwardsGivenMessages) {
    auto adapter = CreateObject<TObserveAdapter>(fInstance);
    std::shared_ptr<IObserveAdapter> observable = adapter;
    observable->AddObserver(fObserver.GetHandle());
    // The adapter passes on the message it is given with its type kept, instead of building a
    // change message of its own.
    observable->BroadcastMessage(Msg("INSTANCE_WIDE"));
    auto messages = Settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->GetMessageType(), QStringLiteral("INSTANCE_WIDE"));
}

} // namespace

namespace {

// Covers a lock replaced while a thread is waiting for it. When that thread gets the old lock, it
// has to notice the change, let it go and take the new one; otherwise it would update the object
// under a lock that others no longer use.
TEST_F(UpdateObjectTest, AThreadWaitingOnASwappedLockTakesTheNewOne) {
    const auto oldLock = std::make_shared<TMutex>();
    fObject->SetSharedLock(oldLock);
    const IMutexPtr newLock = TMutex::New();
    oldLock->Lock();
    std::promise<void> inUpdate, release;
    std::thread waiter([&] {
        fObject->BeginUpdate();
        inUpdate.set_value();
        release.get_future().wait();
        fObject->EndUpdate();
    });
    // The swap must wait for this, or the thread could find the new lock at once and the case
    // would not be tested.
    EXPECT_TRUE(WaitUntil([&] { return oldLock->WaitingThreads() == 1; }))
        << "the waiter waits for the old lock";
    fObject->SetSharedLock(newLock);
    // Wakes the waiter on a lock that is no longer the object's.
    oldLock->Unlock();
    inUpdate.get_future().wait();
    // Tries on a thread of its own, so that locks held by the test thread or the waiter count as
    // taken.
    auto tryLock = [](const IMutexPtr& m) {
        return std::async(std::launch::async,
                          [m] {
                              bool locked = m->TryLock();
                              if (locked)
                                  m->Unlock();
                              return locked;
                          })
            .get();
    };
    EXPECT_FALSE(tryLock(newLock)) << "the waiter works under the lock in force";
    // The old lock must be given back, not held together with the new one.
    EXPECT_TRUE(tryLock(oldLock));
    // The waiter keeps its update open until this, so the lock checks above see a steady state.
    release.set_value();
    waiter.join();
    EXPECT_TRUE(tryLock(newLock));
}

} // namespace
