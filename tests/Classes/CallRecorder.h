#pragma once

#include "Classes/TestSupport.h"

#include <QStringList>

#include <mutex>

// The calls a fake of a maker's library received, as texts, from whichever threads.
class TCallRecorder {
public:
    QStringList Calls() {
        std::lock_guard lock(fLock);
        return fCalls;
    }
    void ClearCalls() {
        std::lock_guard lock(fLock);
        fCalls.clear();
    }
    // The calls once there are at least iCount (within 10 s).
    QStringList CallsOnce(qsizetype iCount) {
        WaitUntil([&] { return Calls().size() >= iCount; });
        return Calls();
    }

protected:
    void Record(const QString& iCall) {
        std::lock_guard lock(fLock);
        fCalls << iCall;
    }

    // Also held while the fake calls back, and while it takes or drops a callback.
    std::mutex fLock;
    QStringList fCalls;
};
