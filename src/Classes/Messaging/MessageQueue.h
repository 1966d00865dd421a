#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Observable.h"
#include "Classes/Object/SemiInterfacedObject.h"

#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class IMessageDispatcher;

// The handler that a queue's owner installs.
using TMessageEvent = std::function<void(const IBaseMessagePtr&)>;

// The message queue of one object: it registers a handle with the instance's
// dispatcher and hands every message posted to it to the owner's handler, on the
// thread that its kind stands for.
//
// What a delivery touches after the handler returns lives in a shared core, not in the
// queue itself, so that a handler may cause its own queue to be freed (its owner
// released inside its own handler) without the delivery running on freed memory.
class TMessageQueue : public TSemiInterfacedObject {
public:
    TMessageQueue(IInstanceDataPtr iInstance, QString iOwnerClassName);
    ~TMessageQueue() override;

    // Receives one message from the dispatcher.
    virtual void PushMessage(const IBaseMessagePtr& iMessage) = 0;

    TMessageHandle GetHandle() const { return fHandle; }
    // Without a handler, messages are dropped.
    void SetOnMessage(TMessageEvent iHandler);
    // A catch-all queue also receives every broadcast message.
    void SetCatchAll(bool iValue);
    void BeginObserve(const IObservablePtr& iObject);
    void EndObserve(const IObservablePtr& iObject);
    // True while the default queue's handler runs.
    bool IsActive() const { return fCore->Active.load(); }
    // True once the queue is being freed: nothing that arrives from then on is handled.
    bool IsDeleting() const { return fCore->Deleting.load(); }

    // The state that deliveries share with the queue.
    struct TCore {
        // Weak: a delivery that outlives its queue must not be what keeps the instance
        // (and with it the dispatcher that runs the delivery) alive.
        std::weak_ptr<IInstanceData> Instance;
        std::atomic<bool> Deleting{false};
        std::atomic<bool> Active{false};
        std::mutex Lock;
        std::condition_variable Wake;
        std::shared_ptr<const TMessageEvent> OnMessage;
        // Only the queues whose handler runs later fill it, and most objects' queues never
        // hold a message: a list that is empty until then costs them nothing, where a
        // deque would take a block at once.
        QList<IBaseMessagePtr> Queue;
        // GUI kind: the number of the newest wake event posted.
        std::atomic<std::uint64_t> LastWake{0};
        int DrainDepth = 0;

        std::shared_ptr<const TMessageEvent> Handler();
        // Runs the handler; an EMessage goes to the system log as an error.
        // Other exceptions pass to the caller.
        void Handle(const TMessageEvent& iHandler, const IBaseMessagePtr& iMessage);
        void LogError(const QString& iText);
        // Takes the oldest message; oRemaining is what is left after it.
        IBaseMessagePtr Take(std::size_t* oRemaining = nullptr);
        // Appends unless the queue is being deleted or has no handler; false when it was
        // dropped.
        bool Append(const IBaseMessagePtr& iMessage);
    };

protected:
    void Register(bool iDirect);
    void Unregister();
    // Marks the queue as deleting and unregisters it, waiting for a delivery under way.
    // Every queue class calls it first in its destructor: the dispatcher calls the
    // queue's PushMessage, which must not be reached once the class is half destroyed.
    void StopDeliveries();
    IMessageDispatcher& Dispatcher() const;

    IInstanceDataPtr fInstance;
    QString fOwnerClassName;
    std::shared_ptr<TCore> fCore;
    TMessageHandle fHandle = 0;
    bool fRegistered = false;
};

// Handler runs on the dispatcher's "DispatchThread".
class TDefaultMessageQueue final : public TMessageQueue {
public:
    TDefaultMessageQueue(IInstanceDataPtr iInstance, QString iOwnerClassName);
    ~TDefaultMessageQueue() override;
    void PushMessage(const IBaseMessagePtr& iMessage) override;
};

// Handler runs on a thread of the queue's own, "MessageThread <owner class>", in
// parallel with other queues.
class TThreadMessageQueue final : public TMessageQueue {
public:
    TThreadMessageQueue(IInstanceDataPtr iInstance, QString iOwnerClassName,
                        TThreadPriority iPriority = TThreadPriority::tpNormal);
    // Returns after a running handler has finished; waiting messages are never handled.
    ~TThreadMessageQueue() override;
    void PushMessage(const IBaseMessagePtr& iMessage) override;

private:
    std::unique_ptr<TSimpleThread> fThread;
};
