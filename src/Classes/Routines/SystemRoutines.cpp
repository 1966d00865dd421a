/*
 * Wraps the few system calls the program needs for atomic counters, identifiers, uptime, process
 * priority, memory size and descriptor inheritance. The priority functions share one table of nice
 * values, which the getter searches and the setter indexes. Most failures come back as a neutral
 * value or leave things as they were; only an index outside the table throws.
 */
#include "Classes/Routines/SystemRoutines.h"

#include "Classes/Object/Exceptions.h"

#include <QDir>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr int cNiceOfPriorityIndex[] = {-20, -10, -5, 0, 5, 19};
constexpr int cNormalPriorityIndex = 3;
} // namespace

std::int32_t InterlockedIncrementValue(std::int32_t& ioValue) {
    // fetch_add returns the value from before the addition, hence the extra 1.
    return std::atomic_ref<std::int32_t>(ioValue).fetch_add(1) + 1;
}

std::int32_t InterlockedDecrementValue(std::int32_t& ioValue) {
    return std::atomic_ref<std::int32_t>(ioValue).fetch_sub(1) - 1;
}

std::uint32_t GetCurrentThreadIdValue() {
    return static_cast<std::uint32_t>(gettid());
}

QString GetComputerNameStr() {
    char name[256] = {};
    // One byte of the zeroed buffer is held back, so even a truncated name stays terminated.
    if (gethostname(name, sizeof(name) - 1) != 0)
        return QString();
    return QString::fromLocal8Bit(name);
}

std::uint64_t GetTickCount64Fallback() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

int GetProcessPriorityIndex() {
    // -1 is both a valid nice value and the error result, so errno must be cleared first to tell
    // them apart.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    if (nice == -1 && errno != 0)
        return cNormalPriorityIndex;
    for (int i = 0; i < int(std::size(cNiceOfPriorityIndex)); ++i)
        if (cNiceOfPriorityIndex[i] == nice)
            return i;
    return cNormalPriorityIndex;
}

void SetProcessPriorityIndex(int iIndex) {
    if (iIndex < 0 || iIndex >= int(std::size(cNiceOfPriorityIndex)))
        throw ERangeError();
    // The nice value belongs to each thread on this system. The class is the main thread's
    // (whose id is the process id); every other thread moves by as much, so that it keeps
    // its distance to the class, as far as the range of nice values allows.
    const auto niceOf = [](id_t iThread) -> std::optional<int> {
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, iThread);
        return nice == -1 && errno != 0 ? std::nullopt : std::optional<int>(nice);
    };
    const auto main = static_cast<id_t>(getpid());
    const std::optional<int> before = niceOf(main);
    if (!before || setpriority(PRIO_PROCESS, main, cNiceOfPriorityIndex[iIndex]) != 0)
        return;
    // From normal (0) to below normal (5) the shift is 5: a thread at 10 goes to 15, one at 17
    // stops at 19.
    const int shift = cNiceOfPriorityIndex[iIndex] - *before;
    const QStringList threads =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        bool ok = false;
        const id_t id = thread.toUInt(&ok);
        // The main thread has already been set and must not be shifted again.
        if (!ok || id == main)
            continue;
        // A thread that has ended meanwhile has no nice value any more.
        if (const std::optional<int> nice = niceOf(id))
            setpriority(PRIO_PROCESS, id, std::clamp(*nice + shift, -20, 19));
    }
}

std::uint64_t GetTotalPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages < 0 || pageSize < 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

void SetCloseOnExec(int iDescriptor) {
    const int flags = fcntl(iDescriptor, F_GETFD);
    if (flags >= 0)
        fcntl(iDescriptor, F_SETFD, flags | FD_CLOEXEC);
}

void CloseDescriptorsOnExec() {
    // Descriptors are only marked, so the child can still use them until its exec.
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
}
