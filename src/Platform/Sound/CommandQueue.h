#pragma once

#include "Platform/Sound/SpscRing.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <type_traits>

// Commands from any number of control threads to the one thread that renders an object.
// Producers serialise among themselves with a mutex that the consumer never touches; the
// consumer pops wait-free. Every command gets a sequence number, and the consumer publishes
// the number of commands it has applied, so a producer can tell when an object it handed
// over (a sync, an effect, a source) is no longer referenced by the rendering side.
template <class T>
class TCommandQueue {
public:
    explicit TCommandQueue(size_t iCapacity = 256) : fRing(iCapacity) {
        // A command crosses to the rendering thread as a copy of its bytes, and the rendering
        // side never destroys one: what it must not outlive travels as a pointer to an object
        // that the control side keeps alive until the command was applied.
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                      "commands must be plain data: the rendering side copies them and never destroys one");
        static_assert(std::is_default_constructible_v<T>, "Drain takes each command into a default-made one");
    }

    // Control side: queues the command and returns its sequence number (waits while full).
    uint64_t Post(const T& iCommand) {
        std::lock_guard lock(fProducerMutex);
        while (fRing.Write(&iCommand, 1) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return ++fPosted;
    }

    // Consumer side: applies every queued command in order.
    template <class F>
    void Drain(F&& iApply) noexcept {
        T command;
        while (fRing.Read(&command, 1) == 1) {
            iApply(command);
            fApplied.fetch_add(1, std::memory_order_acq_rel);
        }
    }

    uint64_t Applied() const noexcept { return fApplied.load(std::memory_order_acquire); }
    bool Empty() const noexcept { return fRing.Available() == 0; }

private:
    TSpscRing<T> fRing;
    std::mutex fProducerMutex;
    uint64_t fPosted = 0;
    std::atomic<uint64_t> fApplied{0};
};
