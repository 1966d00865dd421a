#pragma once

#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/Runnable.h"
#include "Classes/Messaging/SimpleThread.h"

#include <deque>
#include <mutex>

// The instance's asynchronous execution queue: work handed to it runs, in the order it
// came, on the queue's one thread, "MessageThread " + the owner's class name, one step
// below normal priority. A failure of one piece of work goes to the system log and the
// queue goes on with the next.
class TAsyncExecutionQueue {
public:
    TAsyncExecutionQueue(ILoggerPtr iLogger, const QString& iOwnerClassName);
    // Waits for a running piece of work; work still waiting is dropped.
    ~TAsyncExecutionQueue();
    TAsyncExecutionQueue(const TAsyncExecutionQueue&) = delete;
    TAsyncExecutionQueue& operator=(const TAsyncExecutionQueue&) = delete;

    // Returns at once.
    void Post(const IRunnablePtr& iRunnable);

private:
    void Execute();

    ILoggerPtr fLogger;
    std::mutex fLock;
    std::deque<IRunnablePtr> fPending;
    TSimpleThread fThread;
};
