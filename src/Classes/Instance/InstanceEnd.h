#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The end of an instance, for whoever must outlast it. An instance freed by a delivery of its
// own dispatcher cannot stop that dispatcher there: it hands the stop to a thread of its own,
// which whoever holds this end joins, so that the dispatcher's threads are over before the
// program exits. Nobody holding it, the thread is left to finish on its own.
class TInstanceEnd {
public:
    TInstanceEnd() = default;
    TInstanceEnd(const TInstanceEnd&) = delete;
    TInstanceEnd& operator=(const TInstanceEnd&) = delete;
    ~TInstanceEnd();

    // The instance's last step: iStopper, if any, stops its dispatcher.
    void Ended(std::thread iStopper = {});
    // Waits up to iTimeout for the instance to end, then for its dispatcher to stop; call it
    // after letting go of the instance. False: something still holds the instance.
    bool Wait(std::chrono::milliseconds iTimeout);

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    bool fEnded = false;
    std::thread fStopper;
};
