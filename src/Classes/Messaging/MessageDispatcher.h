#pragma once

#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/DelayClock.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Mutex.h"
#include "Classes/Object/SemiInterfacedObject.h"

#include <QHash>

#include <condition_variable>
#include <deque>
#include <functional>
#include <random>
#include <vector>

// The procedure that receives the messages of one queue.
using TMessageProc = std::function<void(const IBaseMessagePtr&)>;

// The registry of message queues and the delivery of messages to them.
//
// A direct queue's procedure runs in the posting thread, under the dispatcher lock: it
// must only hand the message over. An indirect queue's procedure runs on the one
// "DispatchThread", one message at a time, in posting order across all indirect queues.
// Delayed messages wait on the "DelayThread" until due.
class IMessageDispatcher : public virtual IInterface {
public:
    virtual TMessageHandle CreateQueue(TMessageProc iProc, bool iDirect) = 0;
    // When it returns, no delivery to the handle runs on another thread and none will
    // start. Called from inside that queue's own procedure it returns at once.
    virtual void DeleteQueue(TMessageHandle iHandle) = 0;
    // Unregistered handles are ignored without any report.
    virtual void PostMessage(TMessageHandle iHandle, const IBaseMessagePtr& iMessage) = 0;
    // iDelay in milliseconds; equal due times keep posting order.
    virtual void PostMessageDelayed(TMessageHandle iHandle, int iDelay, const IBaseMessagePtr& iMessage) = 0;
    // Posts to every catch-all queue, in the order in which they asked.
    virtual void BroadcastMessage(const IBaseMessagePtr& iMessage) = 0;
    virtual void SetCatchAll(TMessageHandle iHandle, bool iValue) = 0;
    // True while the dispatch thread is inside a queue's procedure.
    virtual bool IsCallbackActive() const = 0;
};

class TMessageDispatcher final : public TSemiInterfacedObject, public IMessageDispatcher {
public:
    // Delayed messages fall due by iClock (the steady clock when none is given).
    explicit TMessageDispatcher(TThreadPriority iPriority = TThreadPriority::tpLower,
                                IDelayClockPtr iClock = nullptr);
    ~TMessageDispatcher() override;

    TMessageHandle CreateQueue(TMessageProc iProc, bool iDirect) override;
    void DeleteQueue(TMessageHandle iHandle) override;
    void PostMessage(TMessageHandle iHandle, const IBaseMessagePtr& iMessage) override;
    void PostMessageDelayed(TMessageHandle iHandle, int iDelay, const IBaseMessagePtr& iMessage) override;
    void BroadcastMessage(const IBaseMessagePtr& iMessage) override;
    void SetCatchAll(TMessageHandle iHandle, bool iValue) override;
    bool IsCallbackActive() const override { return fCallbackActive.load(); }

    std::uint32_t GetDispatchThreadID() const { return fDispatchThreadID.load(); }
    // True on the dispatch thread and on the delay thread.
    bool IsOwnThread() const;
    // Stops the delay thread, then the dispatch thread, waiting for a delivery under way;
    // what is still queued is never delivered. The dispatcher's owner calls it while the
    // objects a last delivery may free can still reach the dispatcher.
    void Stop();

private:
    struct TMessageQueueInfo {
        bool Direct = false;
        std::shared_ptr<const TMessageProc> MessageProc;
    };
    struct TDispatchQueueEntry {
        TMessageHandle Handle;
        IBaseMessagePtr TheMessage;
    };
    struct TDelayQueueEntry {
        TMessageHandle Handle;
        IBaseMessagePtr TheMessage;
        qint64 Time;
    };

    void DispatchLoop();
    void DelayLoop();
    void Deliver(const TDispatchQueueEntry& iEntry);
    void EndCallback();

    const IDelayClockPtr fClock;
    std::unique_ptr<TSimpleThread> fDispatchThread;
    TMutex fMutex;
    QHash<TMessageHandle, TMessageQueueInfo> fMessageQueues;
    std::vector<TMessageHandle> fCatchAllQueues;
    std::mutex fDispatchQueueLock;
    std::deque<TDispatchQueueEntry> fDispatchQueue;
    std::unique_ptr<TSimpleThread> fDelayThread;
    std::mutex fDelayQueueLock;
    std::deque<TDelayQueueEntry> fDelayQueue;
    std::atomic<bool> fCallbackActive{false};
    std::atomic<TMessageHandle> fCallbackHandle{0};
    std::atomic<std::uint32_t> fDispatchThreadID{0};
    // Wakes a DeleteQueue that waits for a running delivery to end.
    std::mutex fCallbackEndLock;
    std::condition_variable fCallbackEnded;
    std::mt19937 fRandom;
};

// The monotonic tick count in milliseconds.
qint64 TickCount64();
