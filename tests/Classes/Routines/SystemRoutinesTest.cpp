/*
 * Checks the operating system helpers against what the kernel itself reports through /proc,
 * getpriority and the scheduler calls. The priority tests need threads that stay alive while they
 * are looked at, so these block on a condition variable until the test frees them. Because a
 * lowered priority cannot be raised again without privilege, the check of relative priorities runs
 * in a child process that reports through its exit code.
 */
#include "Classes/Routines/SystemRoutines.h"

#include "Classes/Messaging/SimpleThread.h"

#include "Classes/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Gives an empty text when the file cannot be opened, so a failed read shows up as a mismatch in
// the test.
QString ReadProcFile(const char* iPath) {
    QFile file(QString::fromLatin1(iPath));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// On Linux, PRIO_PROCESS with a thread ID reads the nice value of that one thread.
int NiceOf(std::uint32_t iThreadID) {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(iThreadID));
}

// A thread of the given priority that runs until it is freed.
class TParkedThread {
public:
    explicit TParkedThread(TThreadPriority iPriority)
        : fThread(
              false, [this] { Park(); }, QStringLiteral("Parked"), iPriority) {
        // Waits until the thread has published its ID. Park does not change it afterwards, so Nice
        // and ID can read it without the lock. The predicate also covers a thread that got there
        // before this wait began.
        std::unique_lock guard(fLock);
        fChanged.wait(guard, [&] { return fID != 0; });
    }
    ~TParkedThread() {
        {
            // The flag changes under the lock, so the thread cannot miss it between testing its
            // predicate and going to sleep.
            std::lock_guard guard(fLock);
            fStop = true;
        }
        fChanged.notify_all();
    }
    int Nice() const { return NiceOf(fID); }
    std::uint32_t ID() const { return fID; }

private:
    // Runs once the thread has its name and priority.
    void Park() {
        std::unique_lock guard(fLock);
        fID = CurrentThreadID();
        fChanged.notify_all();
        // The wait releases the lock, which lets the constructor go on while this thread stays
        // alive.
        fChanged.wait(guard, [&] { return fStop; });
    }
    std::mutex fLock;
    std::condition_variable fChanged;
    std::uint32_t fID = 0;
    bool fStop = false;
    // Must stay the last member: it is constructed last, so the lock, the condition and the flags
    // exist before Park uses them, and it is destroyed first, while they still exist.
    TSimpleThread fThread;
};

// Exits with 0 when the threads keep their distance to the process's priority as the
// priority class changes, else prints what differs and exits with 1.
[[noreturn]] void ChangeTheClassBesideThreadsOfOtherPriorities() {
    QStringList faults;
    // Collects mismatches instead of stopping at the first, so one run prints them all.
    const auto expect = [&](const char* iWhat, int iNice, int iExpected) {
        if (iNice != iExpected)
            faults << QStringLiteral("%1: nice %2, expected %3")
                          .arg(QLatin1String(iWhat))
                          .arg(iNice)
                          .arg(iExpected);
    };
    {
        // Two threads exist before the change and one starts after it. With the process at nice 5,
        // a thread one step below normal must reach 5 + 1 = 6 either way. The block ends before
        // std::exit, which would not destroy local objects.
        TParkedThread normal(TThreadPriority::tpNormal);
        TParkedThread lower(TThreadPriority::tpLower);
        expect("a thread below normal", lower.Nice(), 1);
        SetProcessPriorityIndex(4); // below normal: nice 5
        expect("the main thread", NiceOf(CurrentThreadID()), 5);
        expect("a normal thread", normal.Nice(), 5);
        expect("a thread below normal", lower.Nice(), 6);
        TParkedThread later(TThreadPriority::tpLower);
        expect("a thread below normal started later", later.Nice(), 6);
    }
    if (!faults.isEmpty())
        fprintf(stderr, "%s\n", qPrintable(faults.join(QStringLiteral("; "))));
    std::exit(faults.isEmpty() ? 0 : 1);
}
} // namespace

// The top step is real-time scheduling at priority 1 wherever a thread of this process may take
// it (as root, or within RLIMIT_RTPRIO); elsewhere the strongest nice value the step allows.
TEST(SystemRoutines, ATimeCriticalThreadRunsAtTheLowestRealTimePriorityWhereTheProcessMayTakeIt) {
    bool mayTakeRealTime = false;
    // Tries the real-time policy on a thread of its own, so the main thread keeps its scheduling.
    // The join makes the result ready to read.
    std::thread([&] {
        sched_param param{};
        param.sched_priority = 1;
        mayTakeRealTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
    }).join();
    TParkedThread critical(TThreadPriority::tpTimeCritical);
    TParkedThread highest(TThreadPriority::tpHighest);
    sched_param param{};
    // On Linux the scheduler calls accept a thread ID, so another thread's policy can be read from
    // here.
    const int policy = sched_getscheduler(pid_t(critical.ID()));
    ASSERT_EQ(sched_getparam(pid_t(critical.ID()), &param), 0);
    if (mayTakeRealTime) {
        EXPECT_EQ(policy, SCHED_FIFO);
        EXPECT_EQ(param.sched_priority, 1);
    } else {
        EXPECT_EQ(policy, SCHED_OTHER);
        // A lower nice value is stronger, so the critical thread may be equal to the main thread
        // but not weaker.
        EXPECT_LE(critical.Nice(), NiceOf(CurrentThreadID()));
    }
    // The steps below it stay on the fair scheduler.
    EXPECT_EQ(sched_getscheduler(pid_t(highest.ID())), SCHED_OTHER);
}

TEST(SystemRoutines, InterlockedCountsFromManyThreads) {
    std::int32_t counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Each round adds 2 and takes 1 away, so 4 threads with 20000 rounds leave 80000. An
            // update that was not atomic could lose counts.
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
    // On Linux the main thread's ID equals the process ID.
    EXPECT_EQ(mine, static_cast<std::uint32_t>(getpid())) << "the test body runs on the main thread";
    // Starts equal to mine, so the test also fails if the thread does not store its ID.
    std::uint32_t other = mine;
    std::thread([&] { other = GetCurrentThreadIdValue(); }).join();
    EXPECT_NE(other, mine);
}

TEST(SystemRoutines, ComputerNameIsTheWholeHostName) {
    // The kernel ends the name with a newline, which trimmed removes.
    EXPECT_EQ(GetComputerNameStr(), ReadProcFile("/proc/sys/kernel/hostname").trimmed());
}

TEST(SystemRoutines, TickCountIsTheUptimeInMilliseconds) {
    const double uptimeBefore = ReadProcFile("/proc/uptime").section(u' ', 0, 0).toDouble();
    const std::uint64_t first = GetTickCount64Fallback();
    const std::uint64_t second = GetTickCount64Fallback();
    const double uptimeAfter = ReadProcFile("/proc/uptime").section(u' ', 0, 0).toDouble();
    EXPECT_LE(first, second);
    // /proc/uptime has two decimals, that is steps of 10 ms, so the two readings around the calls
    // get a margin of 20 ms.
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
    // The worker runs before the priority changes and sleeps until done is set, so its nice value
    // can be read from outside.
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
    // The order goes downward, since going back up from 5 to 4 would need privilege.
    for (int index : {4, 5}) {
        SetProcessPriorityIndex(index);
        EXPECT_EQ(GetProcessPriorityIndex(), index);
    }
    // Read while the worker still waits; after the join its ID would no longer name a thread.
    workerNice = getpriority(PRIO_PROCESS, workerId);
    {
        std::lock_guard guard(lock);
        done = true;
    }
    changed.notify_all();
    worker.join();
    EXPECT_EQ(workerNice, 19) << "a thread that was already running follows the process";

    // Indexes just outside either end raise an error and leave the class as it was.
    for (int index : {-1, 6})
        EXPECT_THROW(SetProcessPriorityIndex(index), ERangeError);
    EXPECT_EQ(GetProcessPriorityIndex(), 5);

    setpriority(PRIO_PROCESS, static_cast<id_t>(getpid()), 12);
    // Going from 19 to 12 raises the priority, which an ordinary user may not be allowed to do, so
    // the check runs just where the change took effect.
    if (getpriority(PRIO_PROCESS, static_cast<id_t>(getpid())) == 12) {
        EXPECT_EQ(GetProcessPriorityIndex(), 3) << "a nice value outside the table reads as normal";
    }
}

TEST(SystemRoutinesDeathTest, APriorityClassKeepsTheRelativePrioritiesOfTheThreads) {
    // The nice values expected in the child, such as 1 and 6, count from a start at 0.
    if (NiceOf(CurrentThreadID()) != 0)
        GTEST_SKIP() << "needs a test program that runs at the normal priority";
    // In a process of its own, so that this program keeps its priorities.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ChangeTheClassBesideThreadsOfOtherPriorities(), testing::ExitedWithCode(0), "");
}

TEST(SystemRoutines, TotalPhysicalMemoryAsTheKernelCountsIt) {
    const QString line = ReadProcFile("/proc/meminfo").section(u'\n', 0, 0); // "MemTotal:  N kB"
    ASSERT_TRUE(line.startsWith("MemTotal:"));
    // simplified turns the run of blanks into one, so field 1 is the number.
    const double kilobytes = line.simplified().section(u' ', 1, 1).toDouble();
    const double total = double(GetTotalPhysicalMemory());
    // The two may differ by one page, for example 4096 / 1024 = 4 kB.
    EXPECT_NEAR(total / 1024, kilobytes, double(sysconf(_SC_PAGE_SIZE)) / 1024);
}

// A program that QProcess starts with the modifier has its standard streams (and QProcess's
// own pipes) but no other descriptor of the program, not even one opened without
// close-on-exec.
TEST(SystemRoutines, AChildStartedWithTheModifierInheritsNoDescriptorOfTheProgram) {
    QTemporaryDir dir;
    const int file =
        ::open(QFile::encodeName(dir.filePath("open.txt")).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    // dup2 gives a copy without close-on-exec, under a number that is easy to recognise in the
    // listing.
    ASSERT_EQ(::dup2(file, 100), 100);
    QProcess process;
    // The modifier runs in the child between fork and exec, so the test program's own descriptors
    // are not touched.
    process.setChildProcessModifier(CloseDescriptorsOnExec);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ls /proc/$$/fd")});
    ASSERT_TRUE(process.waitForFinished(30000));
    ::close(100);
    ::close(file);
    const QStringList descriptors =
        QString::fromLatin1(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(descriptors.contains("0")) << descriptors.join(' ').toStdString();
    EXPECT_FALSE(descriptors.contains("100")) << descriptors.join(' ').toStdString();
}
