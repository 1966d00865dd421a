/*
 * Exercises the object base classes: class metadata, lifetime, creation through adapters, shared
 * locks and message delivery. The message tests involve two or more threads: the test posts to an
 * object's handle, and the dispatch thread locks the object, processes the message and unlocks it.
 * Promises and polling waits fix the order of events, since the interesting cases lie in overlaps
 * such as a message arriving while its receiver is destroyed. Probes and counters live outside the
 * tested objects, so they can still be read once the object is gone.
 */
#include "Classes/Object/InstanceObject.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/FactoryClass.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

class TPlainObject : public TInstanceObject {
    // Declares no attributes, so its class reports the fallback values.
    ONDALIS_OBJECT(TPlainObject, TInstanceObject)
public:
    using TInstanceObject::TInstanceObject;
};

class TDeclaredObject : public TInstanceObject {
    // The priority is given twice on purpose: the last one counts, so the class reports 9 and not
    // 7.
    ONDALIS_OBJECT(TDeclaredObject, TInstanceObject, ClassIDAttribute("Declared"),
                   ClassDescriptionAttribute("A declared object"), ClassCategoryAttribute("Playlist"),
                   ClassPriorityAttribute(7), ClassColorAttribute(0xAAF0FF), ClassPriorityAttribute(9))
public:
    using TInstanceObject::TInstanceObject;
    // A class-level operation rather than an attribute, which is why the child class below still
    // gets this text while it loses the ID, category and colour.
    static QString ClassTypeDescription(const TInstanceObjectClass&) {
        return QStringLiteral("Declared kind");
    }
};

// Inherits a declared class but declares nothing itself.
class TUndeclaredChild : public TDeclaredObject {
    // Declares no attributes of its own, so it falls back to its class name even though its parent
    // has an ID.
    ONDALIS_OBJECT(TUndeclaredChild, TDeclaredObject)
public:
    using TDeclaredObject::TDeclaredObject;
};

// Counts lifetimes from outside the object. It must outlive the objects that point to it, because
// their destructor still writes to it.
struct TLifeProbe {
    std::atomic<int> constructed{0};
    std::atomic<int> destroyed{0};
};

class TProbedObject : public TInstanceObject {
    ONDALIS_OBJECT(TProbedObject, TInstanceObject)
public:
    TProbedObject(const IInstanceDataPtr& iInstance, TLifeProbe* iProbe)
        : TInstanceObject(iInstance), fProbe(iProbe) {
        ++fProbe->constructed;
    }
    ~TProbedObject() override { ++fProbe->destroyed; }

protected:
    // shared_from_this() needs a shared_ptr that already owns the object, so it cannot be used in
    // the constructor; this hook runs once that owner exists.
    void AfterConstruction() override {
        TInstanceObject::AfterConstruction();
        // Taking and dropping a reference while the object is being set up must not free it.
        auto self = shared_from_this();
        self.reset();
    }

private:
    // Not owned; the test keeps the probe on its stack.
    TLifeProbe* fProbe;
};

class TUncountedObject : public TProbedObject {
    ONDALIS_OBJECT(TUncountedObject, TProbedObject)
public:
    using TProbedObject::TProbedObject;
    // Turns off destruction by reference count for this class: dropping the last shared_ptr leaves
    // the object alive, and Free() must be called to end it.
    static constexpr bool ClassIsRefCounted() { return false; }
};

class TParameterObject : public TInstanceObject {
    ONDALIS_OBJECT(TParameterObject, TInstanceObject)
public:
    // Without this constructor the class could not be created from an instance alone, because
    // declaring the parameter constructor does not supply it.
    explicit TParameterObject(const IInstanceDataPtr& iInstance) : TInstanceObject(iInstance) {}
    TParameterObject(const IInstanceDataPtr& iInstance, const TVariantArray& iParameters)
        : TInstanceObject(iInstance, iParameters), fParameters(iParameters) {}
    // Keeps a copy of the arguments, so the test can see that they reached the constructor
    // unchanged and in order.
    TVariantArray fParameters;
};

// Receives messages on the dispatch thread under its own lock.
class TReceiver : public TMutexInstanceObject {
    ONDALIS_OBJECT(TReceiver, TMutexInstanceObject)
public:
    using TMutexInstanceObject::TMutexInstanceObject;
    // Filled after fOnMessage has returned, so waiting on it also waits for the handler to end.
    TMessageRecorder fReceived;
    // Set it before posting: it is read on the dispatch thread.
    std::function<void(const IBaseMessagePtr&)> fOnMessage;
    // Atomic because the dispatch thread raises it while the test thread polls it.
    std::atomic<int> fLockTries{0};

protected:
    // Gives the object a queue and with it a message handle. Objects here that make no queue raise
    // when asked for their handle.
    void CreateMessageQueue() override {
        fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    }
    // The try is counted before the wait, so the count rises even when the lock is not obtained.
    // Returning false after the limited wait makes the delivery try again later rather than lose
    // the message.
    bool LockForMessage() override {
        ++fLockTries;
        return fMutex->LockWithTimeout(100);
    }
    // Pairs with a successful LockForMessage and must release the same mutex, on the same thread.
    void UnlockForMessage() override { fMutex->Unlock(); }
    // Runs with the object's lock held. fReceived is used after the callback, so the object has to
    // stay alive until this method returns, even if the callback drops the last outside reference.
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override {
        if (fOnMessage)
            fOnMessage(iMessage);
        fReceived.Record(iMessage);
    }
};

// Counts the calls that reach it once its destruction has begun; iOnDestruction runs
// first thing in it, while the object and its queue are still whole.
class TDyingReceiver : public TReceiver {
    ONDALIS_OBJECT(TDyingReceiver, TReceiver)
public:
    // The counter belongs to the test, which reads it after the object has been destroyed.
    TDyingReceiver(const IInstanceDataPtr& iInstance, std::atomic<int>* iLateCalls)
        : TReceiver(iInstance), fLateCalls(iLateCalls) {}
    std::function<void()> fOnDestruction;

    // The check comes before the base call, so a late delivery is counted even if the base class
    // would then ignore it.
    void ProcessMessage(const IBaseMessagePtr& iMessage) override {
        if (fDestructing)
            ++*fLateCalls;
        TReceiver::ProcessMessage(iMessage);
    }

protected:
    // The flag goes up before the callback, so a message delivered during the callback counts as
    // late. The base call comes last, since the callback needs the queue to be still registered.
    void BeforeDestruction() override {
        fDestructing = true;
        if (fOnDestruction)
            fOnDestruction();
        TReceiver::BeforeDestruction();
    }

private:
    std::atomic<int>* fLateCalls;
    std::atomic<bool> fDestructing{false};
};

class InstanceObjectTest : public testing::Test {
protected:
    // A new instance, with its own message dispatcher, is made for each test.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(InstanceObjectTest, ClassAttributesFallBackToTheClassNameAndAreNotInherited) {
    struct TCase {
        const TInstanceObjectClass& cls;
        const char* id;
        const char* description;
        const char* category;
        qint32 priority;
        TColor color;
        const char* typeDescription;
    };
    // The three rows are a class with no attributes, one with all of them, and a child of the
    // second. Comparing the last two shows what is inherited: the type description is, the other
    // values are not.
    const TCase cases[] = {
        {TPlainObject::ClassType(), "TPlainObject", "TPlainObject", "", 0, 0x1FFFFFFF,
         "Unknown (TPlainObject)"},
        {TDeclaredObject::ClassType(), "Declared", "A declared object", "Playlist", 9, 0xAAF0FF,
         "Declared kind"},
        // Class-level operations are inherited, metadata is not.
        {TUndeclaredChild::ClassType(), "TUndeclaredChild", "TUndeclaredChild", "", 0, 0x1FFFFFFF,
         "Declared kind"},
    };
    for (const TCase& c : cases) {
        // Adds the class name to any failure in the loop, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(c.cls.ClassName().toStdString());
        EXPECT_EQ(c.cls.GetClassID(), QString::fromUtf8(c.id));
        EXPECT_EQ(c.cls.GetClassDescription(), QString::fromUtf8(c.description));
        EXPECT_EQ(c.cls.GetClassCategory(), QString::fromUtf8(c.category));
        EXPECT_EQ(c.cls.GetClassPriority(), c.priority);
        EXPECT_EQ(c.cls.GetClassColor(), c.color);
        EXPECT_EQ(c.cls.GetClassTypeDescription(), QString::fromUtf8(c.typeDescription));
    }
    // Losing the metadata does not affect the class relation itself, which holds in one direction.
    EXPECT_TRUE(TUndeclaredChild::ClassType().InheritsFrom(TDeclaredObject::ClassType()));
    EXPECT_FALSE(TDeclaredObject::ClassType().InheritsFrom(TUndeclaredChild::ClassType()));
}

TEST_F(InstanceObjectTest, ObjectsReportTheirOwnClass) {
    // Held through a pointer to the parent class, so the answers below must come from the object's
    // real class and not from the pointer's type.
    std::shared_ptr<TDeclaredObject> object = CreateObject<TUndeclaredChild>(fInstance);
    EXPECT_EQ(object->GetObjectInfo(), QStringLiteral("TUndeclaredChild"));
    EXPECT_EQ(object->GetObjectClassID(), QStringLiteral("TUndeclaredChild"));
    // No colour is inherited from the parent, which declares 0xAAF0FF.
    EXPECT_EQ(object->GetObjectClassColor(), ColorNone);
    // Goes up to IInterface first, so that the dynamic cast has to find IDebugObject from a bare
    // interface reference.
    auto debug = std::dynamic_pointer_cast<IDebugObject>(std::static_pointer_cast<IInterface>(object));
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->GetObjectInfo(), QStringLiteral("TUndeclaredChild"));
    // No queue was created for this class, so there is no handle to return.
    EXPECT_THROW(object->GetMessageHandle(), EAssertionFailed);
}

TEST_F(InstanceObjectTest, CountedObjectLivesWhileReferencedUncountedUntilFreed) {
    TLifeProbe probe;
    {
        // The one reference is of interface type, so dropping it must still reach the destructor
        // of the real class.
        std::shared_ptr<IInterface> reference = CreateObject<TProbedObject>(fInstance, &probe);
        EXPECT_EQ(probe.destroyed, 0);
        // Free() on a counted object raises and leaves it intact; the references decide its life,
        // and the count below shows a single destruction.
        EXPECT_THROW(std::dynamic_pointer_cast<TInstanceObject>(reference)->Free(), EInvalidPointer);
    }
    EXPECT_EQ(probe.destroyed, 1);

    TLifeProbe uncountedProbe;
    TUncountedObject* raw = nullptr;
    {
        auto reference = CreateObject<TUncountedObject>(fInstance, &uncountedProbe);
        // The raw pointer stays valid beyond this block just because the class is not counted.
        raw = reference.get();
    }
    EXPECT_EQ(uncountedProbe.destroyed, 0) << "lost all references but its owner has not freed it";
    // The object is gone after this call, so raw must not be used again.
    raw->Free();
    EXPECT_EQ(uncountedProbe.destroyed, 1);
}

TEST_F(InstanceObjectTest, FactoryAdapterCreatesThroughTheVirtualConstructors) {
    // Creation through the adapter knows the class at run time only; the test then casts the
    // result back to check the real type.
    IFactoryClassPtr adapter = TParameterObject::ClassType().CreateAdapter();
    EXPECT_EQ(adapter->GetClassID(), QStringLiteral("TParameterObject"));
    // With parameters, the two-argument constructor is chosen, which is visible because the other
    // one leaves fParameters empty.
    auto withParameters = std::dynamic_pointer_cast<TParameterObject>(
        adapter->CreateInstanceWithParameters(fInstance, {42, QStringLiteral("x")}));
    ASSERT_TRUE(withParameters);
    EXPECT_EQ(withParameters->fParameters, (TVariantArray{42, QStringLiteral("x")}));
    EXPECT_EQ(withParameters->GetInstance(), fInstance);

    // A class without a parameter constructor is created as by Create(iInstance).
    auto plain = TPlainObject::ClassType().CreateAdapter()->CreateInstanceWithParameters(fInstance, {1});
    EXPECT_TRUE(std::dynamic_pointer_cast<TPlainObject>(plain));
    // Addresses are compared: the adapter refers to the one class object of TDeclaredObject and
    // not to a copy of it.
    EXPECT_EQ(&TDeclaredObject::ClassType().CreateAdapter()->GetInstanceClass(),
              &TDeclaredObject::ClassType());
}

TEST_F(InstanceObjectTest, SharedLockMakesObjectsBlockEachOther) {
    // Makes its own lock, which the second object is then given.
    auto first = CreateObject<TMutexInstanceObject>(fInstance);
    auto second = CreateObject<TBaseMutexInstanceObject>(fInstance, first->GetMutex());
    // A null lock means that the object makes one for itself, so the pointer is never left empty
    // here.
    auto own = CreateObject<TBaseMutexInstanceObject>(fInstance, IMutexPtr());
    ASSERT_TRUE(own->GetMutex());
    EXPECT_NE(own->GetMutex(), first->GetMutex());

    first->GetMutex()->Lock();
    // Must try from another thread, since the mutex is re-entrant and the holding thread would
    // succeed. A lock obtained is released at once, and get() waits for the answer, so nothing
    // stays locked between checks.
    auto tryOther = [](const IMutexPtr& m) {
        return std::async(std::launch::async,
                          [m] {
                              bool locked = m->TryLock();
                              if (locked)
                                  m->Unlock();
                              return locked;
                          })
            .get();
    };
    EXPECT_FALSE(tryOther(second->GetMutex()));
    EXPECT_TRUE(tryOther(own->GetMutex()));
    first->GetMutex()->Unlock();
    EXPECT_TRUE(tryOther(second->GetMutex()));
}

TEST_F(InstanceObjectTest, MessageWaitsInStepsForABusyObjectThenIsProcessed) {
    auto receiver = CreateObject<TReceiver>(fInstance);
    // Held by the test thread, so the dispatch thread cannot enter the object until it is released
    // below.
    receiver->GetMutex()->Lock();
    fInstance->GetMessageDispatcher().PostMessage(receiver->GetMessageHandle(), Msg("PING"));
    // A third try means that at least two earlier waits ended without the lock. The message is
    // still pending and must not have been handled yet.
    EXPECT_TRUE(WaitUntil([&] { return receiver->fLockTries.load() >= 3; })) << "the delivery tries again";
    EXPECT_EQ(receiver->fReceived.Count(), 0u);
    receiver->GetMutex()->Unlock();
    ASSERT_TRUE(receiver->fReceived.WaitFor(1));
}

TEST_F(InstanceObjectTest, MessageForAnObjectBeingDestroyedIsDropped) {
    auto receiver = CreateObject<TReceiver>(fInstance);
    std::promise<void> inHandler;
    std::promise<void> release;
    // Kept outside the receiver, whose own recorder disappears with it.
    TMessageRecorder handled;
    receiver->fOnMessage = [&](const IBaseMessagePtr& m) {
        handled.Record(m);
        // Holds the dispatch thread inside the first handler, so that "LATE" stays queued while
        // destruction starts.
        if (m->GetMessageType() == QStringLiteral("BLOCK")) {
            inHandler.set_value();
            release.get_future().wait();
        }
    };
    auto& dispatcher = fInstance->GetMessageDispatcher();
    dispatcher.PostMessage(receiver->GetMessageHandle(), Msg("BLOCK"));
    dispatcher.PostMessage(receiver->GetMessageHandle(), Msg("LATE"));
    // Destruction must not begin before the handler is running, or "BLOCK" itself could be
    // dropped.
    inHandler.get_future().wait();
    // Destruction waits for the running handler; the queued message never runs.
    const std::weak_ptr<TReceiver> watch = receiver;
    // Read while the handler runs, as the starting value for seeing one reference go. The weak
    // pointer is used for watching because receiver is being reset on another thread.
    const long references = watch.use_count();
    auto destroyer = std::async(std::launch::async, [&] { receiver.reset(); });
    EXPECT_TRUE(WaitUntil([&] { return watch.use_count() < references; }))
        << "the last outside reference goes";
    // Released after the outside reference has gone, so the dispatcher reaches "LATE" when the
    // object is already on its way out.
    release.set_value();
    destroyer.get();
    // Give the dispatch thread time to reach the second message.
    TMessageRecorder after;
    // A second queue on the same dispatcher: once "AFTER" arrives, the earlier "LATE" has had its
    // turn, so its absence is a real result and not a matter of timing.
    auto probe = dispatcher.CreateQueue([&](const IBaseMessagePtr& m) { after.Record(m); }, false);
    dispatcher.PostMessage(probe, Msg("AFTER"));
    ASSERT_TRUE(after.WaitFor(1));
    // The queue's callback refers to a local recorder, so the queue must go before the recorder
    // does.
    dispatcher.DeleteQueue(probe);
    EXPECT_EQ(handled.Types(), std::vector<QString>{QStringLiteral("BLOCK")});
}

TEST_F(InstanceObjectTest, ObjectReleasedInsideItsOwnHandlerIsFreedSafely) {
    auto receiver = CreateObject<TReceiver>(fInstance);
    // After receiver is reset below, holder is the only strong reference of the test, and watch
    // shows when the object is gone without keeping it alive.
    std::shared_ptr<TReceiver> holder = receiver;
    std::weak_ptr<TReceiver> watch = receiver;
    receiver.reset();
    std::promise<void> done;
    // Captures holder by reference. A copy would make the object own itself through its own
    // callback, and it would never be freed.
    holder->fOnMessage = [&](const IBaseMessagePtr&) { holder.reset(); };
    // The handle is taken first, so that posting needs no reference to the object.
    auto handle = watch.lock()->GetMessageHandle();
    fInstance->GetMessageDispatcher().PostMessage(handle, Msg("DROP"));
    // Polled, because the object goes on the dispatch thread some time after the handler has
    // dropped its reference.
    EXPECT_TRUE(WaitUntil([&] { return watch.expired(); }));
    // The dispatcher still works afterwards.
    TMessageRecorder after;
    auto probe = fInstance->GetMessageDispatcher().CreateQueue(
        [&](const IBaseMessagePtr& m) { after.Record(m); }, false);
    fInstance->GetMessageDispatcher().PostMessage(probe, Msg("AFTER"));
    EXPECT_TRUE(after.WaitFor(1));
    fInstance->GetMessageDispatcher().DeleteQueue(probe);
}

TEST_F(InstanceObjectTest, DeliveryOnceTheLastReferenceHasGoneNeverCallsIntoTheObject) {
    std::atomic<int> lateCalls{0};
    auto receiver = CreateObject<TDyingReceiver>(fInstance, &lateCalls);
    auto& dispatcher = fInstance->GetMessageDispatcher();
    // Taken while the object is whole; the callback below posts by handle and does not touch the
    // object.
    const TMessageHandle handle = receiver->GetMessageHandle();
    receiver->fOnDestruction = [&] {
        // The object is going but its queue is still registered: the dispatcher delivers
        // to it now, as it may from another thread at any moment of the destruction.
        dispatcher.PostMessage(handle, Msg("LATE"));
        EXPECT_TRUE(WaitForDelivery(fInstance));
    };
    // Runs the destruction on this thread, including the callback, so posting and delivery are
    // both over when it returns.
    receiver.reset();
    EXPECT_EQ(lateCalls.load(), 0);
}

} // namespace
