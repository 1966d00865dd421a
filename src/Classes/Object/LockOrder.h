#pragma once

#include <cstdint>

// The ranks of the locks whose order the debug build checks: a thread that holds a lock of
// some rank may take only locks of that rank or a higher one (inner locks), never a lower
// one (an outer lock), and may always take again a lock it holds. Unranked locks are not
// checked. The order is that of docs/architecture.md, "Locks and their order".
enum class TLockRank : std::uint8_t {
    lrNone,
    // A playlist in playback and its players, which share its lock.
    lrPlaybackControl,
    // A source control, which plays one item's source for its owner.
    lrSourceControl,
};

// The checker: each thread's stack of the ranked locks it holds. In a release build every
// call is empty and inlined away.
class TLockOrder {
public:
#ifdef NDEBUG
    static void Taking(const void*, TLockRank) {}
    static void Taken(const void*, TLockRank) {}
    static void Released(const void*) {}
#else
    // Before a thread waits for iLock, which it does not hold yet: stops the program with both
    // ranks named when the thread holds a lock of a higher rank.
    static void Taking(const void* iLock, TLockRank iRank);
    // Once the thread holds iLock for the first time (not again, re-entrantly).
    static void Taken(const void* iLock, TLockRank iRank);
    // Once the thread let go of iLock for the last time.
    static void Released(const void* iLock);
#endif
    static const char* RankName(TLockRank iRank);
};
