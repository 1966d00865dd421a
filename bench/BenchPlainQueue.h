#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The floor of a hand-over to another thread: values into a queue under a mutex, and a thread
// of its own that waits on a condition variable and hands each to iHandle, outside the lock.
// What is posted before the queue goes is handled first.
template <class T>
class TBenchPlainQueue {
public:
    explicit TBenchPlainQueue(std::function<void(const T&)> iHandle)
        : fHandle(std::move(iHandle)), fThread([this] { Run(); }) {}
    ~TBenchPlainQueue() {
        {
            std::lock_guard guard(fLock);
            fStop = true;
        }
        fWake.notify_one();
        fThread.join();
    }
    TBenchPlainQueue(const TBenchPlainQueue&) = delete;
    TBenchPlainQueue& operator=(const TBenchPlainQueue&) = delete;

    void Post(T iValue) {
        {
            std::lock_guard guard(fLock);
            fValues.push_back(std::move(iValue));
        }
        fWake.notify_one();
    }

private:
    void Run() {
        std::unique_lock wait(fLock);
        for (;;) {
            fWake.wait(wait, [&] { return fStop || !fValues.empty(); });
            if (fValues.empty())
                return;
            const T value = std::move(fValues.front());
            fValues.pop_front();
            wait.unlock();
            fHandle(value);
            wait.lock();
        }
    }

    std::function<void(const T&)> fHandle;
    std::mutex fLock;
    std::condition_variable fWake;
    std::deque<T> fValues;
    bool fStop = false;
    std::thread fThread;
};
