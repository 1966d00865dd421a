/*
 * One lock covers the flag and the break action: whichever of Interrupt and Arm comes second runs
 * the action, and Disarm waits for a running one before clearing it.
 */
#include "DB/Backend/DBRequestInterrupt.h"

void TDBRequestInterrupt::Interrupt() {
    std::lock_guard lock(fLock);
    if (fInterrupted)
        return;
    fInterrupted = true;
    if (fBreak)
        fBreak();
}

bool TDBRequestInterrupt::IsInterrupted() const {
    std::lock_guard lock(fLock);
    return fInterrupted;
}

void TDBRequestInterrupt::Arm(std::function<void()> iBreak) {
    std::lock_guard lock(fLock);
    fBreak = std::move(iBreak);
    if (fInterrupted && fBreak)
        fBreak();
}

void TDBRequestInterrupt::Disarm() {
    std::lock_guard lock(fLock);
    fBreak = nullptr;
}
