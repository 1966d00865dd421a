#include "Classes/Messaging/ThreadTimeSlice.h"

#include <cstdint>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The kernel's struct sched_attr (its first version), which glibc does not declare and whose
// header clashes with <sched.h>. A normal thread's slice is its runtime.
struct TSchedAttributes {
    std::uint32_t Size = sizeof(TSchedAttributes);
    std::uint32_t Policy = 0;
    std::uint64_t Flags = 0;
    std::int32_t Nice = 0;
    std::uint32_t Priority = 0;
    std::uint64_t Runtime = 0;
    std::uint64_t Deadline = 0;
    std::uint64_t Period = 0;
};
static_assert(sizeof(TSchedAttributes) == 48);

} // namespace

bool RequestThreadTimeSlice(std::chrono::nanoseconds iSlice) {
    // Read first, so that the nice value stays as it is.
    TSchedAttributes attributes;
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof(attributes), 0U) != 0 ||
        attributes.Policy != SCHED_OTHER)
        return false;
    attributes.Flags = 0;
    attributes.Runtime = static_cast<std::uint64_t>(iSlice.count());
    return syscall(SYS_sched_setattr, 0, &attributes, 0U) == 0;
}

std::chrono::nanoseconds ThreadTimeSlice(pid_t iThread) {
    TSchedAttributes attributes;
    if (syscall(SYS_sched_getattr, iThread, &attributes, sizeof(attributes), 0U) != 0)
        return {};
    if (attributes.Policy != SCHED_OTHER && attributes.Policy != SCHED_BATCH &&
        attributes.Policy != SCHED_IDLE)
        return {};
    return std::chrono::nanoseconds(attributes.Runtime);
}
