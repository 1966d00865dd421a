/*
 * Delivers messages to registered queues. PostMessage calls a direct queue's procedure at once;
 * for an indirect queue it appends an entry that DispatchLoop takes and Deliver runs.
 * PostMessageDelayed keeps entries sorted by due time until DelayLoop hands them to PostMessage.
 * fMutex guards the registry and the catch-all list, while each waiting list has its own lock. The
 * callback flag and handle let DeleteQueue wait for a delivery under way.
 */
#include "Classes/Messaging/MessageDispatcher.h"

#include "Classes/Logging/DebugTrace.h"
#include "Classes/Object/Exceptions.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {
constexpr std::uint32_t cDispatchIdleWait = 10000;
constexpr std::uint32_t cDelayIdleWait = 1000;
constexpr auto cDeleteQueueTurn = std::chrono::milliseconds(10);
} // namespace

qint64 TickCount64() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TMessageDispatcher::TMessageDispatcher(TThreadPriority iPriority, IDelayClockPtr iClock)
    : fClock(iClock ? std::move(iClock) : std::make_shared<TSteadyDelayClock>()),
      fRandom(std::random_device{}()) {
    // Each thread object is stored in its member before Start, because its loop reads that member
    // first.
    fDispatchThread = std::make_unique<TSimpleThread>(true, [this] { DispatchLoop(); });
    fDispatchThread->SetName(QStringLiteral("DispatchThread"));
    fDispatchThread->SetPriority(iPriority);
    fDispatchThread->Start();
    fDelayThread = std::make_unique<TSimpleThread>(true, [this] { DelayLoop(); });
    fDelayThread->SetName(QStringLiteral("DelayThread"));
    fDelayThread->Start();
}

TMessageDispatcher::~TMessageDispatcher() {
    // The delivery that runs this would go on inside a freed dispatcher.
    if (IsOwnThread())
        qFatal("The message dispatcher was freed on one of its own threads");
    // No delayed message is released once the delay thread is gone; what is still
    // waiting in either list is released undelivered.
    Stop();
}

void TMessageDispatcher::Stop() {
    // The delay thread goes first, since it still posts to the dispatch queue and signals the
    // dispatch thread.
    fDelayThread->TerminateAndWait();
    fDispatchThread->TerminateAndWait();
}

bool TMessageDispatcher::IsOwnThread() const {
    return fDispatchThread->IsCurrentThread() || fDelayThread->IsCurrentThread();
}

TMessageHandle TMessageDispatcher::CreateQueue(TMessageProc iProc, bool iDirect) {
    TMutexLocker lock(fMutex);
    std::uniform_int_distribution<TMessageHandle> draw(0, 0x7FFFFFFE);
    TMessageHandle handle;
    // Drawing at random, and again while the number is in use, makes it unlikely that a message
    // still queued for a deleted handle reaches a newer queue.
    do {
        handle = draw(fRandom);
    } while (fMessageQueues.contains(handle));
    fMessageQueues.insert(handle,
                          TMessageQueueInfo{iDirect, std::make_shared<const TMessageProc>(std::move(iProc))});
    return handle;
}

void TMessageDispatcher::DeleteQueue(TMessageHandle iHandle) {
    fMutex.Lock();
    // Once the handle is removed under fMutex no delivery to it can begin, as Deliver looks it up
    // and marks itself active under the same lock. Only one already running is left to wait for.
    std::erase(fCatchAllQueues, iHandle);
    fMessageQueues.remove(iHandle);
    auto running = [&] { return fCallbackActive.load() && fCallbackHandle.load() == iHandle; };
    // On the dispatch thread the running procedure is the caller itself, and waiting for it would
    // never end.
    if (running() && !fDispatchThread->IsCurrentThread()) {
        int turns = 0;
        while (running()) {
            // Traces on turns 0, 100, 200 and so on: with turns of 10 ms, about once a second.
            if (turns % 100 == 0)
                TraceFmt("Callback active: this thread %u, other thread %u, wait %d", CurrentThreadID(),
                         fDispatchThreadID.load(), turns);
            // Released during the wait because EndCallback needs fMutex to clear the flag, and the
            // running procedure may need it too.
            fMutex.Unlock();
            {
                std::unique_lock wait(fCallbackEndLock);
                fCallbackEnded.wait_for(wait, cDeleteQueueTurn, [&] { return !running(); });
            }
            fMutex.Lock();
            ++turns;
        }
        Trace(QStringLiteral("Callback active resolved"));
    }
    fMutex.Unlock();
}

void TMessageDispatcher::PostMessage(TMessageHandle iHandle, const IBaseMessagePtr& iMessage) {
    fMutex.Lock();
    auto it = fMessageQueues.constFind(iHandle);
    if (it == fMessageQueues.cend()) {
        fMutex.Unlock();
        return;
    }
    if (it->Direct) {
        // The copy keeps the procedure alive if it deletes its own queue while it runs, which
        // removes the entry that the iterator refers to.
        const std::shared_ptr<const TMessageProc> proc = it->MessageProc;
        try {
            (*proc)(iMessage);
        } catch (...) {
            // The poster gets the exception of a direct procedure, but the lock must be given back
            // first.
            fMutex.Unlock();
            throw;
        }
        fMutex.Unlock();
        return;
    }
    // The queue may be deleted between here and the delivery; Deliver looks the handle up again
    // and then drops the entry.
    fMutex.Unlock();
    {
        std::lock_guard lock(fDispatchQueueLock);
        fDispatchQueue.push_back(TDispatchQueueEntry{iHandle, iMessage});
    }
    fDispatchThread->SignalEvent();
}

void TMessageDispatcher::PostMessageDelayed(TMessageHandle iHandle, int iDelay,
                                            const IBaseMessagePtr& iMessage) {
    {
        std::lock_guard lock(fDelayQueueLock);
        const qint64 due = fClock->Now() + iDelay;
        // Inserts before the first entry that is strictly later. With entries due at 1000, 1050
        // and 1100, a new one due at 1050 goes third, behind its equal.
        auto later = std::find_if(fDelayQueue.begin(), fDelayQueue.end(),
                                  [due](const TDelayQueueEntry& iEntry) { return iEntry.Time > due; });
        fDelayQueue.insert(later, TDelayQueueEntry{iHandle, iMessage, due});
    }
    // The new entry may be due before the one the thread is sleeping for, so it must work out its
    // wait again.
    fDelayThread->SignalEvent();
}

void TMessageDispatcher::BroadcastMessage(const IBaseMessagePtr& iMessage) {
    TMutexLocker lock(fMutex);
    // A direct procedure may change the list (it runs under this re-entrant lock).
    const std::vector<TMessageHandle> handles = fCatchAllQueues;
    // A handle deleted by an earlier procedure in this loop is still in the copy, but PostMessage
    // ignores it.
    for (TMessageHandle handle : handles)
        PostMessage(handle, iMessage);
}

void TMessageDispatcher::SetCatchAll(TMessageHandle iHandle, bool iValue) {
    TMutexLocker lock(fMutex);
    if (!iValue) {
        std::erase(fCatchAllQueues, iHandle);
        return;
    }
    if (!fMessageQueues.contains(iHandle))
        return;
    // Asking again neither duplicates the handle nor changes its place in the order.
    if (std::find(fCatchAllQueues.begin(), fCatchAllQueues.end(), iHandle) == fCatchAllQueues.end())
        fCatchAllQueues.push_back(iHandle);
}

void TMessageDispatcher::DispatchLoop() {
    fDispatchThreadID.store(CurrentThreadID());
    Trace(QStringLiteral("Dispatch thread id: %1").arg(fDispatchThreadID.load()));
    TSimpleThread* const thread = fDispatchThread.get();
    // Checked between entries, so a stop lets the current delivery finish and leaves the rest in
    // the queue.
    while (!thread->Terminated()) {
        // Taken out of the queue under its lock but delivered without it, so that the procedure
        // can post further messages.
        std::optional<TDispatchQueueEntry> entry;
        {
            std::lock_guard lock(fDispatchQueueLock);
            if (!fDispatchQueue.empty()) {
                entry = std::move(fDispatchQueue.front());
                fDispatchQueue.pop_front();
            }
        }
        if (entry)
            Deliver(*entry);
        else
            thread->WaitForEvent(cDispatchIdleWait);
    }
}

void TMessageDispatcher::Deliver(const TDispatchQueueEntry& iEntry) {
    std::shared_ptr<const TMessageProc> proc;
    {
        TMutexLocker lock(fMutex);
        auto it = fMessageQueues.constFind(iEntry.Handle);
        if (it == fMessageQueues.cend())
            return;
        // The copy survives a DeleteQueue made by the procedure itself, which runs without fMutex
        // so that other threads can go on posting.
        proc = it->MessageProc;
        fCallbackHandle.store(iEntry.Handle);
        fCallbackActive.store(true);
    }
    try {
        (*proc)(iEntry.TheMessage);
    } catch (const std::exception& error) {
        // Building the report can itself throw, and that must not end the thread or skip
        // EndCallback.
        try {
            TraceFmt("Exception in passing %s to %.8x: %s", qUtf8Printable(iEntry.TheMessage->GetInfo()),
                     iEntry.Handle, qUtf8Printable(ExceptionMessage(error)));
        } catch (...) {
        }
    } catch (...) {
        // Not an error of ours: there is nothing to report, but the thread must go on.
    }
    EndCallback();
}

// Taking and releasing fCallbackEndLock after clearing the flag closes a gap: a waiter that still
// saw the flag set is asleep by then, so the notification cannot fall between its check and its
// sleep.
void TMessageDispatcher::EndCallback() {
    {
        TMutexLocker lock(fMutex);
        fCallbackActive.store(false);
    }
    { std::lock_guard lock(fCallbackEndLock); }
    fCallbackEnded.notify_all();
}

void TMessageDispatcher::DelayLoop() {
    std::uint32_t wait = cDelayIdleWait;
    TSimpleThread* const thread = fDelayThread.get();
    while (!thread->Terminated()) {
        {
            std::lock_guard lock(fDelayQueueLock);
            for (;;) {
                // Read anew for each entry, so one that falls due while others are being posted is
                // released in the same pass.
                const qint64 now = fClock->Now();
                if (fDelayQueue.empty()) {
                    wait = cDelayIdleWait;
                    break;
                }
                const TDelayQueueEntry& first = fDelayQueue.front();
                if (first.Time > now) {
                    // An entry due at 1050 when it is 1000 gives a wait of 50 ms; one due in 5000
                    // ms is looked at again after 1000.
                    wait = static_cast<std::uint32_t>(std::min<qint64>(first.Time - now, cDelayIdleWait));
                    break;
                }
                // Removed before it is posted, so a procedure that throws does not get the same
                // message again.
                TDelayQueueEntry due = std::move(fDelayQueue.front());
                fDelayQueue.pop_front();
                try {
                    PostMessage(due.Handle, due.TheMessage);
                } catch (const std::exception& error) {
                    // A direct procedure raised on this thread: the poster is the delay
                    // loop, which must go on releasing the others.
                    TraceFmt("Exception in passing %s to %.8x: %s", qUtf8Printable(due.TheMessage->GetInfo()),
                             due.Handle, qUtf8Printable(ExceptionMessage(error)));
                } catch (...) {
                }
            }
        }
        fClock->WaitForEvent(*thread, wait);
    }
}
