#include "Classes/Instance/InstanceEnd.h"

TInstanceEnd::~TInstanceEnd() {
    // The last holder may be the instance itself, on the very thread the stopper joins.
    if (fStopper.joinable())
        fStopper.detach();
}

void TInstanceEnd::Ended(std::thread iStopper) {
    std::lock_guard lock(fLock);
    fStopper = std::move(iStopper);
    fEnded = true;
    fChanged.notify_all();
}

bool TInstanceEnd::Wait(std::chrono::milliseconds iTimeout) {
    std::thread stopper;
    {
        std::unique_lock lock(fLock);
        if (!fChanged.wait_for(lock, iTimeout, [this] { return fEnded; }))
            return false;
        stopper = std::move(fStopper);
    }
    if (stopper.joinable())
        stopper.join();
    return true;
}
