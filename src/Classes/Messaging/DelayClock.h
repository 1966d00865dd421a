#pragma once

#include "Classes/Object/Interface.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>

class TSimpleThread;

// The time by which the message dispatcher releases delayed messages, and the delay
// thread's wait for the next one to fall due. The program uses the steady clock; a test
// drives a clock of its own, so that what is due when follows its steps and not the speed
// of the machine.
class IDelayClock : public virtual IInterface {
public:
    // Milliseconds on a monotonic scale.
    virtual qint64 Now() = 0;
    // Returns once iThread's event is signalled or iTimeout ms of this clock have passed
    // (TSimpleThread::WaitForEvent).
    virtual void WaitForEvent(TSimpleThread& iThread, std::uint32_t iTimeout) = 0;
};
using IDelayClockPtr = std::shared_ptr<IDelayClock>;

// The monotonic tick count in milliseconds and the thread's own timed wait.
class TSteadyDelayClock final : public IDelayClock {
public:
    qint64 Now() override;
    void WaitForEvent(TSimpleThread& iThread, std::uint32_t iTimeout) override;
};
