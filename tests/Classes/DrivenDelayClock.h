#pragma once

#include "Classes/Messaging/DelayClock.h"
#include "Classes/Messaging/SimpleThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <vector>

// A delay clock that moves only when the test advances it. A wait on it ends when its thread
// is signalled or once the clock has been advanced to the wait's end, never by itself.
class TDrivenDelayClock final : public IDelayClock {
public:
    qint64 Now() override {
        std::lock_guard lock(fLock);
        return fNow;
    }
    void WaitForEvent(TSimpleThread& iThread, std::uint32_t iTimeout) override {
        {
            std::lock_guard lock(fLock);
            fWaits.push_back({&iThread, fNow + iTimeout});
            if (iTimeout == 0)
                iThread.SignalEvent();
        }
        fChanged.notify_all();
        iThread.WaitForEvent(std::numeric_limits<std::uint32_t>::max());
        std::lock_guard lock(fLock);
        fWaits.erase(
            std::find_if(fWaits.begin(), fWaits.end(), [&](const TWait& w) { return w.Thread == &iThread; }));
    }
    void Advance(qint64 iMilliseconds) {
        std::lock_guard lock(fLock);
        fNow += iMilliseconds;
        for (const TWait& w : fWaits)
            if (w.End <= fNow)
                w.Thread->SignalEvent();
    }
    // True once a thread waits until iEnd.
    bool WaitForAWaitUntil(qint64 iEnd) {
        std::unique_lock lock(fLock);
        return fChanged.wait_for(lock, std::chrono::seconds(10), [&] {
            return std::any_of(fWaits.begin(), fWaits.end(), [&](const TWait& w) { return w.End == iEnd; });
        });
    }

private:
    struct TWait {
        TSimpleThread* Thread;
        qint64 End;
    };
    std::mutex fLock;
    std::condition_variable fChanged;
    qint64 fNow = 0;
    std::vector<TWait> fWaits;
};
