#include "Classes/Messaging/ThreadTimeSlice.h"

#include <cerrno>
#include <cstdint>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

bool RequestThreadTimeSlice(std::chrono::nanoseconds iSlice) {
    if (sched_getscheduler(0) != SCHED_OTHER)
        return false;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    if (nice == -1 && errno != 0)
        return false;
    // The kernel's struct sched_attr (its first version), which glibc does not declare and
    // whose header clashes with <sched.h>.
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
    attributes.Policy = SCHED_OTHER;
    attributes.Nice = nice;
    attributes.Runtime = static_cast<std::uint64_t>(iSlice.count());
    return syscall(SYS_sched_setattr, 0, &attributes, 0U) == 0;
}
