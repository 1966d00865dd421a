#pragma once

#include "Classes/Messaging/ThreadTimeSlice.h"

#include <cerrno>
#include <cstdint>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

// The scheduling of the thread iThread, as the kernel has it: what a benchmark's floor thread
// copies from the program's thread it stands beside, and checks that it got.
struct TThreadScheduling {
    int Policy = SCHED_OTHER;
    int Priority = 0;         // of a real-time policy
    int Nice = 0;             // of the others
    std::int64_t SliceNs = 0; // of the others, where the kernel has slices

    static TThreadScheduling Of(pid_t iThread) {
        TThreadScheduling result;
        result.Policy = sched_getscheduler(iThread) & ~SCHED_RESET_ON_FORK;
        sched_param param{};
        if (sched_getparam(iThread, &param) == 0)
            result.Priority = param.sched_priority;
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, id_t(iThread));
        result.Nice = errno == 0 ? nice : 0;
        result.SliceNs = ThreadTimeSlice(iThread).count();
        return result;
    }
    // Gives the calling thread this scheduling; whether it took, Of tells.
    void TakeOn() const {
        if (RealTime()) {
            sched_param param{};
            param.sched_priority = Priority;
            pthread_setschedparam(pthread_self(), Policy, &param);
            return;
        }
        setpriority(PRIO_PROCESS, id_t(gettid()), Nice);
        if (SliceNs > 0 && ThreadTimeSlice(0).count() != SliceNs)
            RequestThreadTimeSlice(std::chrono::nanoseconds(SliceNs));
    }
    bool RealTime() const { return Policy == SCHED_FIFO || Policy == SCHED_RR; }
    bool operator==(const TThreadScheduling&) const = default;
};
