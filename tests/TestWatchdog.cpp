// Linked into every test program: a test that is still running near the test runner's time-out
// prints the stacks of its threads before the runner kills it, so that a hang on a loaded CI
// machine says where it stood instead of only "Timeout".

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

class TTestWatchdog : public ::testing::EmptyTestEventListener {
public:
    TTestWatchdog() {
        // ctest kills a test at 300 s (scripts/test.sh); the stacks must be printed before that.
        if (const char* seconds = std::getenv("ONDALIS_TEST_WATCHDOG_SECONDS");
            seconds && std::atoi(seconds) > 0)
            fBound = std::chrono::seconds(std::atoi(seconds));
    }
    ~TTestWatchdog() override {
        {
            const std::lock_guard lock(fMutex);
            fQuit = true;
        }
        fWake.notify_all();
        if (fThread.joinable())
            fThread.join();
    }

    void OnTestStart(const ::testing::TestInfo& iTest) override {
        {
            const std::lock_guard lock(fMutex);
            fName = std::string(iTest.test_suite_name()) + "." + iTest.name();
            fStarted = std::chrono::steady_clock::now();
            fRunning = true;
            ++fGeneration;
        }
        if (!fThread.joinable())
            fThread = std::thread([this] { Watch(); });
        fWake.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        {
            const std::lock_guard lock(fMutex);
            fRunning = false;
        }
        fWake.notify_all();
    }

private:
    void Watch() {
        std::unique_lock lock(fMutex);
        while (!fQuit) {
            if (!fRunning) {
                fWake.wait(lock);
                continue;
            }
            const auto generation = fGeneration;
            if (fWake.wait_until(lock, fStarted + fBound,
                                 [&] { return fQuit || fGeneration != generation || !fRunning; }))
                continue;
            const std::string name = fName;
            lock.unlock();
            Dump(name);
            lock.lock();
            // One dump per test.
            fWake.wait(lock, [&] { return fQuit || fGeneration != generation || !fRunning; });
        }
    }
    void Dump(const std::string& iName) const {
        std::fprintf(stderr, "=== %s still runs after %lld s; the stacks of its threads:\n", iName.c_str(),
                     static_cast<long long>(fBound.count()));
        std::fflush(stderr);
        // Where the kernel allows only a parent to trace, gdb needs our leave to attach.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        const std::string command = "gdb -p " + std::to_string(getpid()) +
                                    " -batch -nx -ex 'set pagination off' -ex 'thread apply all bt 25' "
                                    "</dev/null 1>&2 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "=== gdb could not print them\n");
        std::fflush(stderr);
    }

    std::chrono::seconds fBound{240};
    std::mutex fMutex;
    std::condition_variable fWake;
    std::thread fThread;
    std::string fName;
    std::chrono::steady_clock::time_point fStarted;
    unsigned fGeneration = 0;
    bool fRunning = false;
    bool fQuit = false;
};

// gtest owns the listener once appended and deletes it when the program ends.
const bool cInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TTestWatchdog);
    return true;
}();

} // namespace
