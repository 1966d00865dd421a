#include "Classes/Routines/SystemRoutines.h"

#include "Classes/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <condition_variable>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
QString ReadProcFile(const char* iPath) {
    QFile file(QString::fromLatin1(iPath));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}
} // namespace

TEST(SystemRoutines, InterlockedCountsFromManyThreads) {
    std::int32_t counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                InterlockedIncrementValue(counter);
                InterlockedIncrementValue(counter);
                InterlockedDecrementValue(counter);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 80000);
    EXPECT_EQ(InterlockedIncrementValue(counter), 80001) << "the new value is returned";
    EXPECT_EQ(InterlockedDecrementValue(counter), 80000);
}

TEST(SystemRoutines, ThreadIdsDiffer) {
    const std::uint32_t mine = GetCurrentThreadIdValue();
    EXPECT_EQ(mine, static_cast<std::uint32_t>(getpid())) << "the test body runs on the main thread";
    std::uint32_t other = mine;
    std::thread([&] { other = GetCurrentThreadIdValue(); }).join();
    EXPECT_NE(other, mine);
}

TEST(SystemRoutines, ComputerNameIsTheWholeHostName) {
    EXPECT_EQ(GetComputerNameStr(), ReadProcFile("/proc/sys/kernel/hostname").trimmed());
}

TEST(SystemRoutines, TickCountIsTheUptimeInMilliseconds) {
    const double uptimeBefore = ReadProcFile("/proc/uptime").section(u' ', 0, 0).toDouble();
    const std::uint64_t first = GetTickCount64Fallback();
    const std::uint64_t second = GetTickCount64Fallback();
    const double uptimeAfter = ReadProcFile("/proc/uptime").section(u' ', 0, 0).toDouble();
    EXPECT_LE(first, second);
    EXPECT_GE(double(first), uptimeBefore * 1000 - 20);
    EXPECT_LE(double(second), uptimeAfter * 1000 + 20);
}

TEST(SystemRoutines, PriorityClassesReachEveryThread) {
    // Lowering the priority needs no privilege; each test runs in a process of its own.
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    int workerNice = 0;
    std::uint32_t workerId = 0;
    std::thread worker([&] {
        std::unique_lock guard(lock);
        workerId = GetCurrentThreadIdValue();
        changed.notify_all();
        changed.wait(guard, [&] { return done; });
    });
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return workerId != 0; });
    }
    for (int index : {4, 5}) {
        SetProcessPriorityIndex(index);
        EXPECT_EQ(GetProcessPriorityIndex(), index);
    }
    workerNice = getpriority(PRIO_PROCESS, workerId);
    {
        std::lock_guard guard(lock);
        done = true;
    }
    changed.notify_all();
    worker.join();
    EXPECT_EQ(workerNice, 19) << "a thread that was already running follows the process";

    for (int index : {-1, 6})
        EXPECT_THROW(SetProcessPriorityIndex(index), ERangeError);
    EXPECT_EQ(GetProcessPriorityIndex(), 5);

    setpriority(PRIO_PROCESS, static_cast<id_t>(getpid()), 12);
    if (getpriority(PRIO_PROCESS, static_cast<id_t>(getpid())) == 12) {
        EXPECT_EQ(GetProcessPriorityIndex(), 3) << "a nice value outside the table reads as normal";
    }
}

TEST(SystemRoutines, TotalPhysicalMemoryAsTheKernelCountsIt) {
    const QString line = ReadProcFile("/proc/meminfo").section(u'\n', 0, 0); // "MemTotal:  N kB"
    ASSERT_TRUE(line.startsWith("MemTotal:"));
    const double kilobytes = line.simplified().section(u' ', 1, 1).toDouble();
    const double total = double(GetTotalPhysicalMemory());
    EXPECT_NEAR(total / 1024, kilobytes, double(sysconf(_SC_PAGE_SIZE)) / 1024);
}
