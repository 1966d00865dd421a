/*
 * Takes the time from TickCount64 and leaves the waiting to the thread's own event.
 */
#include "Classes/Messaging/DelayClock.h"

#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/SimpleThread.h"

qint64 TSteadyDelayClock::Now() {
    return TickCount64();
}

void TSteadyDelayClock::WaitForEvent(TSimpleThread& iThread, std::uint32_t iTimeout) {
    iThread.WaitForEvent(iTimeout);
}
