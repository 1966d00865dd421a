#pragma once

#include "Platform/Sound/Render/SpscRing.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

// Commands from any number of control threads to the one thread that renders an object.
// Producers serialise among themselves with a mutex that the consumer never touches; the
// consumer pops wait-free. Every command gets a sequence number, and the consumer publishes
// the number of commands it has applied, so a producer can tell when an object it handed
// over (a sync, an effect, a source) is no longer referenced by the rendering side.
// A producer never waits for the consumer: an object that nobody renders (a channel not played
// yet, a paused mixer source) takes any number of commands. What the ring cannot hold waits in
// an overflow list, in order behind the ring, which the consumer applies once it finds the list
// free (it never waits for a producer that is adding to it: the next pass takes it then).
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

    // Control side: queues the command and returns its sequence number.
    uint64_t Post(const T& iCommand) {
        std::lock_guard lock(fProducerMutex);
        if (!fOverflowing.load(std::memory_order_acquire) && fRing.Write(&iCommand, 1) == 1)
            return ++fPosted;
        while (fOverflowBusy.test_and_set(std::memory_order_acquire))
            std::this_thread::yield(); // the consumer is applying the list: a moment
        fOverflow.push_back(iCommand);
        fOverflowing.store(true, std::memory_order_release);
        fOverflowBusy.clear(std::memory_order_release);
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
        // Producers write no more to the ring while the list holds commands: the ring's were older.
        if (!fOverflowing.load(std::memory_order_acquire) || fOverflowBusy.test_and_set(std::memory_order_acquire))
            return;
        // A producer may have filled the ring again after the loop above found it empty, and
        // only then begun the list: those commands are older than the list's, so they go first.
        while (fRing.Read(&command, 1) == 1) {
            iApply(command);
            fApplied.fetch_add(1, std::memory_order_acq_rel);
        }
        for (const T& c : fOverflow) {
            iApply(c);
            fApplied.fetch_add(1, std::memory_order_acq_rel);
        }
        fOverflow.clear(); // keeps its storage: nothing is freed on the consumer's side
        fOverflowing.store(false, std::memory_order_release);
        fOverflowBusy.clear(std::memory_order_release);
    }

    uint64_t Applied() const noexcept { return fApplied.load(std::memory_order_acquire); }
    bool Empty() const noexcept { return fRing.Available() == 0 && !fOverflowing.load(std::memory_order_acquire); }

private:
    TSpscRing<T> fRing;
    std::mutex fProducerMutex;
    uint64_t fPosted = 0;
    std::atomic<uint64_t> fApplied{0};
    std::vector<T> fOverflow; // under fOverflowBusy
    std::atomic_flag fOverflowBusy = ATOMIC_FLAG_INIT;
    std::atomic<bool> fOverflowing{false}; // fOverflow holds commands
};
