/*
 * Waits up to iTimeout milliseconds for the lock; 0 tries once.
 */
#include "Classes/Mutex.h"

#include <chrono>

bool TMutex::LockWithTimeout(std::uint32_t iTimeout) {
    if (iTimeout == 0)
        return fLock.try_lock();
    return fLock.try_lock_for(std::chrono::milliseconds(iTimeout));
}
