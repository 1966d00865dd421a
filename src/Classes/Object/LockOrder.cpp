#include "Classes/Object/LockOrder.h"

#include <QtGlobal>

#include <algorithm>

const char* TLockOrder::RankName(TLockRank iRank) {
    switch (iRank) {
    case TLockRank::lrNone:
        return "unranked";
    case TLockRank::lrPlaybackControl:
        return "playback control";
    case TLockRank::lrSourceControl:
        return "source control";
    }
    return "?";
}

#ifndef NDEBUG

namespace {

struct THeldLock {
    const void* Lock;
    TLockRank Rank;
};

// Deeper nesting than this is not checked; the count still goes up and down with it, so the
// stack stays right once the thread is back within it.
constexpr int cMaxHeld = 32;

// Per thread by nature: the locks a thread holds. Fixed in size, so that taking a lock never
// allocates.
thread_local THeldLock tHeld[cMaxHeld];
thread_local int tHeldCount = 0;

} // namespace

void TLockOrder::Taking(const void* iLock, TLockRank iRank) {
    if (iRank == TLockRank::lrNone)
        return;
    for (int i = 0; i < std::min(tHeldCount, cMaxHeld); ++i)
        if (tHeld[i].Rank > iRank && tHeld[i].Lock != iLock)
            qFatal("Lock order: a %s lock is taken while this thread holds a %s lock", RankName(iRank),
                   RankName(tHeld[i].Rank));
}

void TLockOrder::Taken(const void* iLock, TLockRank iRank) {
    if (iRank == TLockRank::lrNone)
        return;
    if (tHeldCount < cMaxHeld)
        tHeld[tHeldCount] = {iLock, iRank};
    ++tHeldCount;
}

void TLockOrder::Released(const void* iLock) {
    if (tHeldCount == 0)
        return;
    if (tHeldCount > cMaxHeld) {
        --tHeldCount;
        return;
    }
    // Locks are mostly let go of in the reverse order, but not always.
    for (int i = tHeldCount - 1; i >= 0; --i)
        if (tHeld[i].Lock == iLock) {
            for (int j = i; j + 1 < tHeldCount; ++j)
                tHeld[j] = tHeld[j + 1];
            --tHeldCount;
            return;
        }
}

#endif
