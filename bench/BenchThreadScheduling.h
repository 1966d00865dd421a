#pragma once

#include <cerrno>
#include <cstdint>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// The time slice the kernel gives the normal thread iThread, in ns: the runtime of its
// sched_attr (the kernel's struct, first version, which glibc does not declare and whose header
// clashes with <sched.h>); 0 for a real-time thread and where the kernel has no slices.
inline std::int64_t ThreadTimeSliceNs(pid_t iThread) {
    struct {
        std::uint32_t Size;
        std::uint32_t Policy;
        std::uint64_t Flags;
        std::int32_t Nice;
        std::uint32_t Priority;
        std::uint64_t Runtime;
        std::uint64_t Deadline;
        std::uint64_t Period;
    } attributes{};
    static_assert(sizeof(attributes) == 48);
    attributes.Size = sizeof(attributes);
    if (syscall(SYS_sched_getattr, iThread, &attributes, sizeof(attributes), 0U) != 0 ||
        (attributes.Policy != SCHED_OTHER && attributes.Policy != SCHED_BATCH &&
         attributes.Policy != SCHED_IDLE))
        return 0;
    return std::int64_t(attributes.Runtime);
}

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
        result.SliceNs = ThreadTimeSliceNs(iThread);
        return result;
    }
    // Gives the calling thread this policy, priority and nice value; whether it took, and
    // whether its time slice is the same, Of tells.
    void TakeOn() const {
        if (RealTime()) {
            sched_param param{};
            param.sched_priority = Priority;
            pthread_setschedparam(pthread_self(), Policy, &param);
            return;
        }
        setpriority(PRIO_PROCESS, id_t(gettid()), Nice);
    }
    bool RealTime() const { return Policy == SCHED_FIFO || Policy == SCHED_RR; }
    bool operator==(const TThreadScheduling&) const = default;
};
