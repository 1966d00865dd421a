/*
 * Keeps a re-entrant lock as an owner and a depth, both protected by fGuard, which is held for the
 * bookkeeping only and not while a caller holds the lock. Lock and LockWithTimeout sleep on
 * fReleased until Acquire succeeds; the Unlock that brings the depth to zero wakes one waiter.
 */
#include "Classes/Object/Mutex.h"

#include "Classes/Object/Exceptions.h"

#include <chrono>

// Needs fGuard held and never blocks, so it can be both the wait predicate and the whole of
// TryLock.
bool TMutex::Acquire(std::unique_lock<std::mutex>&) {
    const std::thread::id self = std::this_thread::get_id();
    if (fDepth == 0) {
        fOwner = self;
        fDepth = 1;
        return true;
    }
    if (fOwner == self) {
        ++fDepth;
        return true;
    }
    return false;
}

void TMutex::CheckOrder() const {
#ifndef NDEBUG
    if (fRank != TLockRank::lrNone && (fDepth == 0 || fOwner != std::this_thread::get_id()))
        TLockOrder::Taking(this, fRank);
#endif
}

void TMutex::NoteTaken() const {
    // Re-entry is not recorded, because Unlock reports a single release, at depth zero.
    if (fDepth == 1)
        TLockOrder::Taken(this, fRank);
}

void TMutex::Lock() {
    std::unique_lock guard(fGuard);
    CheckOrder();
    ++fWaiting;
    fReleased.wait(guard, [&] { return Acquire(guard); });
    --fWaiting;
    NoteTaken();
}

bool TMutex::LockWithTimeout(std::uint32_t iTimeout) {
    std::unique_lock guard(fGuard);
    CheckOrder();
    ++fWaiting;
    // The predicate is tested before any waiting, so a time-out of 0 still takes a free lock.
    const bool locked =
        fReleased.wait_for(guard, std::chrono::milliseconds(iTimeout), [&] { return Acquire(guard); });
    --fWaiting;
    if (locked)
        NoteTaken();
    return locked;
}

void TMutex::SetRank(TLockRank iRank) {
    std::lock_guard guard(fGuard);
    fRank = iRank;
}

int TMutex::WaitingThreads() {
    std::lock_guard guard(fGuard);
    return fWaiting;
}

bool TMutex::TryLock() {
    std::unique_lock guard(fGuard);
    // A try never waits, so it cannot close a circle of waiting threads: not checked.
    if (!Acquire(guard))
        return false;
    NoteTaken();
    return true;
}

void TMutex::Unlock() {
    {
        std::lock_guard guard(fGuard);
        if (fDepth == 0 || fOwner != std::this_thread::get_id())
            throw EAssertionFailed(QStringLiteral("Unlock of a lock that this thread does not hold"));
        if (--fDepth > 0)
            return;
        fOwner = std::thread::id();
        TLockOrder::Released(this);
    }
    fReleased.notify_one();
}
