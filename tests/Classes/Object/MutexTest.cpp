/*
 * Checks that the mutex counts repeated locks by its owner, keeps other threads out, and refuses
 * an unlock from a thread that does not hold it. Contention is tried from std::async threads,
 * since the owning thread can take the lock again at will.
 */
#include "Classes/Object/Mutex.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <future>

TEST(Mutex, IsReentrantAndExcludesOtherThreads) {
    TMutex mutex;
    mutex.Lock();
    // Together with Lock() this makes three holds, so three unlocks are needed before another
    // thread can enter.
    EXPECT_TRUE(mutex.TryLock());
    EXPECT_TRUE(mutex.LockWithTimeout(0));

    auto other = [&] {
        return std::async(std::launch::async, [&] {
            bool tried = mutex.TryLock();
            bool timed = mutex.LockWithTimeout(30);
            // Each success is undone separately, because both tries may have taken the lock.
            if (tried)
                mutex.Unlock();
            if (timed)
                mutex.Unlock();
            return tried || timed;
        });
    };
    EXPECT_FALSE(other().get());
    mutex.Unlock();
    mutex.Unlock();
    EXPECT_FALSE(other().get()) << "still held once";
    mutex.Unlock();
    EXPECT_TRUE(other().get());
}

TEST(Mutex, LockWithTimeoutSucceedsWhenReleasedInTime) {
    TMutex mutex;
    mutex.Lock();
    auto waiter = std::async(std::launch::async, [&] {
        bool locked = mutex.LockWithTimeout(5000);
        if (locked)
            mutex.Unlock();
        return locked;
    });
    // Unlocks after the waiter is really waiting; otherwise its lock might succeed without any
    // wait.
    EXPECT_TRUE(WaitUntil([&] { return mutex.WaitingThreads() == 1; }));
    mutex.Unlock();
    EXPECT_TRUE(waiter.get());
    EXPECT_EQ(mutex.WaitingThreads(), 0);
}

TEST(Mutex, UnlockByAThreadThatDoesNotHoldItRaises) {
    TMutex mutex;
    // Applies to a mutex nobody holds as well as to one held elsewhere.
    EXPECT_THROW(mutex.Unlock(), EAssertionFailed);
    mutex.Lock();
    auto other = std::async(std::launch::async, [&] {
        try {
            mutex.Unlock();
            return false;
        } catch (const EAssertionFailed&) {
            return true;
        }
    });
    EXPECT_TRUE(other.get());
    mutex.Unlock();
}
