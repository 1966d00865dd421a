#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/LockOrder.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// A re-entrant lock: the thread that holds it may lock it again and must unlock it
// as often.
class IMutex : public virtual IInterface {
public:
    virtual void Lock() = 0;
    // Waits at most iTimeout milliseconds; true when locked. On false the caller must
    // not call Unlock.
    virtual bool LockWithTimeout(std::uint32_t iTimeout) = 0;
    virtual bool TryLock() = 0;
    virtual void Unlock() = 0;
    // Debug builds check that this thread takes ranked locks in their order (LockOrder.h).
    virtual void SetRank(TLockRank iRank) = 0;
};
using IMutexPtr = std::shared_ptr<IMutex>;

class TMutex final : public IMutex {
public:
    static IMutexPtr New() { return std::make_shared<TMutex>(); }

    void Lock() override;
    bool LockWithTimeout(std::uint32_t iTimeout) override;
    bool TryLock() override;
    void Unlock() override;
    void SetRank(TLockRank iRank) override;
    // How many threads wait in Lock or LockWithTimeout at this moment: lets a test go on
    // once another thread is known to wait for the lock.
    int WaitingThreads();

    // Standard Lockable names, so std::lock_guard / std::unique_lock work on it.
    void lock() { Lock(); }
    bool try_lock() { return TryLock(); }
    void unlock() { Unlock(); }

private:
    // Built on a plain mutex and a condition variable rather than on
    // std::recursive_timed_mutex, whose timed wait the thread checker cannot follow.
    bool Acquire(std::unique_lock<std::mutex>& iGuard);
    // Under fGuard: the lock-order checker's view of a lock being taken and just taken.
    void CheckOrder() const;
    void NoteTaken() const;

    std::mutex fGuard;
    std::condition_variable fReleased;
    std::thread::id fOwner;
    unsigned fDepth = 0;
    TLockRank fRank = TLockRank::lrNone;
    // Read under fGuard, so a lock that is taken without waiting never shows in it.
    int fWaiting = 0;
};

// Holds an IMutex for a scope.
class TMutexLocker {
public:
    explicit TMutexLocker(IMutex& iMutex) : fMutex(iMutex) { fMutex.Lock(); }
    ~TMutexLocker() { fMutex.Unlock(); }
    TMutexLocker(const TMutexLocker&) = delete;
    TMutexLocker& operator=(const TMutexLocker&) = delete;

private:
    IMutex& fMutex;
};
