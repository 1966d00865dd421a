#include "Classes/Messaging/AsyncExecution.h"

#include "Classes/Object/Exceptions.h"

TAsyncExecutionQueue::TAsyncExecutionQueue(ILoggerPtr iLogger, const QString& iOwnerClassName)
    : fLogger(std::move(iLogger)),
      fThread(
          true, [this] { Execute(); }, QStringLiteral("MessageThread %1").arg(iOwnerClassName),
          TThreadPriority::tpLower) {
    fThread.Start();
}

TAsyncExecutionQueue::~TAsyncExecutionQueue() {
    fThread.TerminateAndWait();
}

void TAsyncExecutionQueue::Post(const IRunnablePtr& iRunnable) {
    if (!iRunnable)
        return;
    {
        std::lock_guard lock(fLock);
        fPending.push_back(iRunnable);
    }
    fThread.SignalEvent();
}

void TAsyncExecutionQueue::Execute() {
    while (!fThread.Terminated()) {
        IRunnablePtr next;
        {
            std::lock_guard lock(fLock);
            if (!fPending.empty()) {
                next = std::move(fPending.front());
                fPending.pop_front();
            }
        }
        if (!next) {
            fThread.WaitForEvent(1000);
            continue;
        }
        try {
            next->Run();
        } catch (const std::exception& e) {
            fLogger->SystemLog(TLogCategory::lcError, ExceptionMessage(e));
        }
    }
}
