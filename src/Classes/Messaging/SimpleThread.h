#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The seven-step thread priority scale used by the configuration.
enum class TThreadPriority : int {
    tpIdle = 0,
    tpLowest = 1,
    tpLower = 2,
    tpNormal = 3,
    tpHigher = 4,
    tpHighest = 5,
    tpTimeCritical = 6
};

// A worker thread that runs one procedure (which holds the loop and tests
// Terminated()) and offers a manual-reset event to sleep on.
//
// The procedure may cause its own thread object to be destroyed (an object released
// inside its own handler); the thread is then detached instead of joined, and the
// procedure must not touch its owner after it returns to its loop test.
class TSimpleThread {
public:
    using TThreadProc = std::function<void()>;

    TSimpleThread(bool iCreateSuspended, TThreadProc iProc, QString iName = QString(),
                  TThreadPriority iPriority = TThreadPriority::tpNormal);
    ~TSimpleThread();
    TSimpleThread(const TSimpleThread&) = delete;
    TSimpleThread& operator=(const TSimpleThread&) = delete;

    // Name and priority take effect when the thread starts.
    void SetName(const QString& iName);
    void SetPriority(TThreadPriority iPriority);
    void Start();

    void Terminate();
    bool Terminated() const;
    // Tells the thread to terminate and waits until it has ended (detaches instead
    // when called on the thread itself).
    void TerminateAndWait();

    // Returns at once when the thread has been told to terminate; otherwise waits until
    // the event is set or iTimeout ms have passed, then resets the event. A signal given
    // while the thread was busy ends the next wait at once.
    void WaitForEvent(std::uint32_t iTimeout);
    void SignalEvent();

    // The operating system's ID of the thread once it runs, else 0.
    std::uint32_t GetThreadID() const;
    bool IsCurrentThread() const;

private:
    struct TState {
        std::mutex fLock;
        std::condition_variable fWake;
        bool fEvent = false;
        std::atomic<bool> fTerminated{false};
        std::atomic<std::uint32_t> fThreadID{0};
        QString fName;
        TThreadPriority fPriority = TThreadPriority::tpNormal;
        TThreadProc fProc;
    };
    std::shared_ptr<TState> fState;
    std::thread fThread;
};

// The operating system's ID of the calling thread.
std::uint32_t CurrentThreadID();
