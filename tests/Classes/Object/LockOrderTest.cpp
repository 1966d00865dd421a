#include "Classes/Object/LockOrder.h"
#include "Classes/Object/Mutex.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A lock of each rank, as a playlist in playback and one of its source controls hold them.
struct TRankedLocks {
    TRankedLocks() {
        fOuter.SetRank(TLockRank::lrPlaybackControl);
        fInner.SetRank(TLockRank::lrSourceControl);
    }
    TMutex fOuter;
    TMutex fInner;
    TMutex fUnranked;
};

// Takes the inner lock, then the outer one: the order that can close a circle of waits.
void TakeOuterUnderInner(bool iTimed) {
    TRankedLocks locks;
    TMutexLocker inner(locks.fInner);
    if (iTimed) {
        if (locks.fOuter.LockWithTimeout(100))
            locks.fOuter.Unlock();
    } else {
        TMutexLocker outer(locks.fOuter);
    }
}

// What the order allows: outer before inner, taking a held lock again under an inner one,
// unranked locks anywhere, a try in any order, and locks let go of out of their order. None of
// them leaves a lock behind in the thread's view, so the outer lock is then taken under nothing.
void TakeInTheOrder() {
    TRankedLocks locks;
    {
        TMutexLocker outer(locks.fOuter);
        TMutexLocker inner(locks.fInner);
        TMutexLocker again(locks.fOuter);
        TMutexLocker unranked(locks.fUnranked);
        TMutexLocker innerAgain(locks.fInner);
    }
    {
        TMutexLocker inner(locks.fInner);
        if (locks.fOuter.TryLock())
            locks.fOuter.Unlock();
    }
    locks.fOuter.Lock();
    locks.fInner.Lock();
    locks.fOuter.Unlock();
    locks.fInner.Unlock();
    TMutexLocker outer(locks.fOuter);
    TMutexLocker inner(locks.fInner);
}

} // namespace

TEST(LockOrderDeathTest, TakingAnOuterLockUnderAnInnerOneStopsTheProgram) {
#ifdef NDEBUG
    GTEST_SKIP() << "the order is checked in debug builds only";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TakeInTheOrder();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    for (const bool timed : {false, true})
        EXPECT_DEATH(
            TakeOuterUnderInner(timed),
            "Lock order: a playback control lock is taken while this thread holds a source control lock")
            << (timed ? "timed" : "waiting");
}
