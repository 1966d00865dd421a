/*
 * Runs posted work one piece at a time on a single thread. Post appends to the core's Pending list
 * and wakes Execute, which takes the front entry under the lock and runs it outside. The
 * destructor sets Stopping, which Execute tests before it takes more work.
 */
#include "Classes/Messaging/AsyncExecution.h"

#include "Classes/Object/Exceptions.h"

TAsyncExecutionQueue::TAsyncExecutionQueue(ILoggerPtr iLogger, const QString& iOwnerClassName)
    : fCore(std::make_shared<TCore>()),
      fThread(
          true, [core = fCore] { Execute(core); },
          QStringLiteral("MessageThread %1").arg(iOwnerClassName), TThreadPriority::tpLower) {
    // Execute reads Logger without the lock, so it must be set before Start.
    fCore->Logger = std::move(iLogger);
    fThread.Start();
}

TAsyncExecutionQueue::~TAsyncExecutionQueue() {
    // Declared outside the locked block so that the dropped work is released after the lock: a
    // destructor it triggers may call Post, which takes the same lock.
    std::deque<IRunnablePtr> dropped;
    {
        std::lock_guard lock(fCore->Lock);
        fCore->Stopping = true;
        dropped.swap(fCore->Pending);
    }
    fCore->Wake.notify_all();
    fThread.TerminateAndWait();
}

void TAsyncExecutionQueue::Post(const IRunnablePtr& iRunnable) {
    if (!iRunnable)
        return;
    {
        std::lock_guard lock(fCore->Lock);
        if (fCore->Stopping)
            return;
        fCore->Pending.push_back(iRunnable);
    }
    fCore->Wake.notify_one();
}

void TAsyncExecutionQueue::Execute(const std::shared_ptr<TCore>& iCore) {
    for (;;) {
        IRunnablePtr next;
        {
            std::unique_lock lock(iCore->Lock);
            iCore->Wake.wait(lock, [&] { return iCore->Stopping || !iCore->Pending.empty(); });
            if (iCore->Stopping)
                return;
            next = std::move(iCore->Pending.front());
            iCore->Pending.pop_front();
        }
        try {
            next->Run();
        } catch (const std::exception& e) {
            iCore->Logger->SystemLog(TLogCategory::lcError, ExceptionMessage(e));
        }
        // May be the last reference to the instance, and free the queue.
        next.reset();
    }
}
