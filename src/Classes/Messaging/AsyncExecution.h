#pragma once

#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/Runnable.h"
#include "Classes/Messaging/SimpleThread.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

// The instance's asynchronous execution queue: work handed to it runs, in the order it
// came, on the queue's one thread, "MessageThread " + the owner's class name, one step
// below normal priority. A failure of one piece of work goes to the system log and the
// queue goes on with the next.
//
// A piece of work may hold the last reference to the instance, whose release then frees
// the queue on the queue's own thread: the thread works on a core of its own, which
// outlives the queue, and touches nothing of the queue after a piece of work has gone.
class TAsyncExecutionQueue {
public:
    TAsyncExecutionQueue(ILoggerPtr iLogger, const QString& iOwnerClassName);
    // Waits for a running piece of work (unless called by it); work still waiting is dropped.
    ~TAsyncExecutionQueue();
    TAsyncExecutionQueue(const TAsyncExecutionQueue&) = delete;
    TAsyncExecutionQueue& operator=(const TAsyncExecutionQueue&) = delete;

    // Returns at once.
    void Post(const IRunnablePtr& iRunnable);

private:
    struct TCore {
        ILoggerPtr Logger;
        std::mutex Lock;
        std::condition_variable Wake;
        std::deque<IRunnablePtr> Pending;
        bool Stopping = false;
    };
    static void Execute(const std::shared_ptr<TCore>& iCore);

    std::shared_ptr<TCore> fCore;
    TSimpleThread fThread;
};
