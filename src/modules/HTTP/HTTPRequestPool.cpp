/*
 * Sends queued HTTP requests on worker threads that are started on demand and kept until Stop.
 * Submit queues a request under fLock and wakes a worker; Work takes it off the queue and Run
 * sends it without holding the lock. Stop sets fStopping, aborts the clients listed in fRunning
 * and joins the workers. LogError takes fLock itself, so it must be called without it.
 */
#include "modules/HTTP/HTTPRequestPool.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/HTTP/HTTPAddress.h"

// No thread starts here. A thread count below 1 counts as 1, and a negative waiting limit as 0.
THTTPRequestPool::THTTPRequestPool(IInstanceDataPtr iInstance, int iThreadCount, int iMaxWaiting)
    : fThreadCount(std::max(iThreadCount, 1)), fMaxWaiting(std::max(iMaxWaiting, 0)),
      fInstance(std::move(iInstance)) {}

THTTPRequestPool::~THTTPRequestPool() {
    Stop();
}

void THTTPRequestPool::Submit(THTTPRequest iRequest) {
    const QString authority = iRequest.Authority;
    bool dropped = false;
    {
        std::lock_guard lock(fLock);
        // Requests that come after Stop vanish without a log line.
        if (fStopping)
            return;
        // Idle threads take the requests that wait; only those beyond them wait for a thread.
        const int unserved = int(fWaiting.size()) - fIdle;
        // With 4 busy threads and 256 waiting requests, unserved is 256 - 0, so the next one is
        // dropped. With one idle thread and an empty queue it is -1, and no new thread is needed.
        if (unserved >= fMaxWaiting) {
            dropped = true;
        } else {
            fWaiting.push_back(std::move(iRequest));
            if (unserved >= 0 && int(fThreads.size()) < fThreadCount)
                fThreads.push_back(std::make_unique<TSimpleThread>(
                    false, [this] { Work(); }, QStringLiteral("HTTPRequest")));
            fWake.notify_one();
        }
    }
    if (dropped)
        LogError(QStringLiteral("HTTP request to %1 dropped: %2 requests are waiting already")
                     .arg(authority, QString::number(fMaxWaiting)));
}

void THTTPRequestPool::Stop() {
    std::vector<std::unique_ptr<TSimpleThread>> threads;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(fLock);
        // Makes a repeated call harmless, such as the destructor's after an explicit Stop.
        if (fStopping && fThreads.empty())
            return;
        fStopping = true;
        dropped = fWaiting.size();
        fWaiting.clear();
        // The pointers are valid here because Run removes its client under this lock before the
        // client goes out of scope.
        for (THTTPClient* client : fRunning)
            client->Abort();
        // The threads are joined from a local list without fLock, which the workers need in order
        // to finish.
        threads.swap(fThreads);
        fWake.notify_all();
    }
    if (dropped > 0)
        LogError(QStringLiteral("%1 HTTP requests were dropped at shutdown").arg(dropped));
    for (const auto& thread : threads)
        thread->TerminateAndWait();
    // The instance is released last, since workers that are still ending may log through it.
    std::lock_guard lock(fLock);
    fInstance.reset();
}

void THTTPRequestPool::Work() {
    std::unique_lock lock(fLock);
    for (;;) {
        ++fIdle;
        fWake.wait(lock, [this] { return fStopping || !fWaiting.empty(); });
        --fIdle;
        if (fStopping)
            return;
        const THTTPRequest request = std::move(fWaiting.front());
        fWaiting.pop_front();
        lock.unlock();
        Run(request);
        lock.lock();
    }
}

void THTTPRequestPool::Run(const THTTPRequest& iRequest) {
    IInstanceDataPtr instance;
    {
        std::lock_guard lock(fLock);
        instance = fInstance;
    }
    THTTPClient client(instance, true, THTTPClient::cDefaultReadTimeout);
    {
        std::lock_guard lock(fLock);
        // Checked in the same locked step as the insert: either Run sees fStopping, or Stop finds
        // the client and aborts it.
        if (fStopping)
            return;
        fRunning.insert(&client);
    }
    QString failure;
    try {
        client.Send(iRequest.Call);
    } catch (const std::exception& error) {
        failure = ExceptionMessage(error);
    }
    {
        std::lock_guard lock(fLock);
        fRunning.erase(&client);
    }
    // A null string means that nothing was thrown; an empty but non-null message still counts as a
    // failure.
    if (failure.isNull())
        return;
    const QString reason =
        RedactSecrets(iRequest.Authority + QLatin1String(": ") + failure, iRequest.Secrets);
    LogError(Translate("HTTP call failed: %s").replace(QLatin1String("%s"), reason));
}

void THTTPRequestPool::LogError(const QString& iText) {
    IInstanceDataPtr instance;
    {
        std::lock_guard lock(fLock);
        instance = fInstance;
    }
    if (instance)
        instance->GetLogger()->SystemLog(TLogCategory::lcError, iText);
}
