#pragma once

#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <sys/types.h>

// The scheduling of the thread iThread, as the kernel has it: what a benchmark's floor thread
// copies from the program's thread it stands beside, and checks that it got.
struct TThreadScheduling {
    int Policy = SCHED_OTHER;
    int Priority = 0; // of a real-time policy
    int Nice = 0;     // of the others

    static TThreadScheduling Of(pid_t iThread) {
        TThreadScheduling result;
        result.Policy = sched_getscheduler(iThread) & ~SCHED_RESET_ON_FORK;
        sched_param param{};
        if (sched_getparam(iThread, &param) == 0)
            result.Priority = param.sched_priority;
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, id_t(iThread));
        result.Nice = errno == 0 ? nice : 0;
        return result;
    }
    bool RealTime() const { return Policy == SCHED_FIFO || Policy == SCHED_RR; }
    bool operator==(const TThreadScheduling&) const = default;
};
