#include "Classes/Object/Mutex.h"

#include "Classes/Object/Exceptions.h"

#include <chrono>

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

void TMutex::Lock() {
    std::unique_lock guard(fGuard);
    ++fWaiting;
    fReleased.wait(guard, [&] { return Acquire(guard); });
    --fWaiting;
}

bool TMutex::LockWithTimeout(std::uint32_t iTimeout) {
    std::unique_lock guard(fGuard);
    ++fWaiting;
    const bool locked =
        fReleased.wait_for(guard, std::chrono::milliseconds(iTimeout), [&] { return Acquire(guard); });
    --fWaiting;
    return locked;
}

int TMutex::WaitingThreads() {
    std::lock_guard guard(fGuard);
    return fWaiting;
}

bool TMutex::TryLock() {
    std::unique_lock guard(fGuard);
    return Acquire(guard);
}

void TMutex::Unlock() {
    {
        std::lock_guard guard(fGuard);
        if (fDepth == 0 || fOwner != std::this_thread::get_id())
            throw EAssertionFailed(QStringLiteral("Unlock of a lock that this thread does not hold"));
        if (--fDepth > 0)
            return;
        fOwner = std::thread::id();
    }
    fReleased.notify_one();
}
