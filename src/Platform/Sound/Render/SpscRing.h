#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

// Single-producer single-consumer ring of trivially copyable values. Both sides are
// wait-free: neither ever blocks, locks or allocates after construction, so one side may be
// the real-time device thread. Indices count every value ever written or read (64 bits never
// wrap in practice); the storage position is the index modulo the capacity.
template <class T>
class TSpscRing {
public:
    explicit TSpscRing(size_t iCapacity) : fCapacity(iCapacity ? iCapacity : 1), fData(new T[fCapacity]) {
        // Values move in and out by memcpy between two threads that never wait for each other,
        // and the storage is made of default-initialised slots up front. (Checked here, where T
        // is complete: a command type nested in the class that holds its queue is not, up there.)
        static_assert(std::is_trivially_copyable_v<T>, "TSpscRing holds trivially copyable values only");
        static_assert(std::is_default_constructible_v<T>, "TSpscRing makes its slots with the default constructor");
        // A slot is never read before it is written, so plain values are not cleared (a decoder's
        // ring of seconds of audio would be written twice); each page is written once here
        // instead, so that neither side takes a page fault in the ring later.
        constexpr size_t cPageBytes = 4096;
        auto* bytes = reinterpret_cast<volatile unsigned char*>(fData.get());
        for (size_t at = 0; at < fCapacity * sizeof(T); at += cPageBytes)
            bytes[at] = 0;
    }

    size_t Capacity() const noexcept { return fCapacity; }
    // Values the consumer can read now.
    size_t Available() const noexcept {
        return size_t(fWrite.load(std::memory_order_acquire) - fRead.load(std::memory_order_relaxed));
    }
    // Values the producer can write now.
    size_t Space() const noexcept {
        return fCapacity -
               size_t(fWrite.load(std::memory_order_relaxed) - fRead.load(std::memory_order_acquire));
    }
    uint64_t WriteIndex() const noexcept { return fWrite.load(std::memory_order_acquire); }
    uint64_t ReadIndex() const noexcept { return fRead.load(std::memory_order_acquire); }

    // Producer: copies up to iCount values, returns how many fitted.
    size_t Write(const T* iData, size_t iCount) noexcept {
        const uint64_t w = fWrite.load(std::memory_order_relaxed);
        const size_t space = fCapacity - size_t(w - fRead.load(std::memory_order_acquire));
        const size_t n = iCount < space ? iCount : space;
        Copy(w, iData, n, true);
        fWrite.store(w + n, std::memory_order_release);
        return n;
    }

    // Producer: where the next values can be written in place, in one run: at most ioCount,
    // fewer where the storage wraps or the ring is full (ioCount then says how many).
    // CommitWrite publishes the first iCount of them.
    T* WriteRun(size_t& ioCount) noexcept {
        const uint64_t w = fWrite.load(std::memory_order_relaxed);
        const size_t space = fCapacity - size_t(w - fRead.load(std::memory_order_acquire));
        const size_t at = size_t(w % fCapacity);
        ioCount = std::min({ioCount, space, fCapacity - at});
        return fData.get() + at;
    }
    void CommitWrite(size_t iCount) noexcept {
        fWrite.store(fWrite.load(std::memory_order_relaxed) + iCount, std::memory_order_release);
    }

    // Consumer: copies up to iCount values out (oData may be null to drop them).
    size_t Read(T* oData, size_t iCount) noexcept {
        const uint64_t r = fRead.load(std::memory_order_relaxed);
        const size_t avail = size_t(fWrite.load(std::memory_order_acquire) - r);
        const size_t n = iCount < avail ? iCount : avail;
        if (oData)
            Copy(r, oData, n, false);
        fRead.store(r + n, std::memory_order_release);
        return n;
    }

    // Consumer: drops values until the read index reaches iIndex (never past the write index);
    // true when it dropped any.
    bool SkipTo(uint64_t iIndex) noexcept {
        const uint64_t w = fWrite.load(std::memory_order_acquire);
        const uint64_t r = fRead.load(std::memory_order_relaxed);
        const uint64_t target = iIndex < w ? iIndex : w;
        if (target <= r)
            return false;
        fRead.store(target, std::memory_order_release);
        return true;
    }

private:
    void Copy(uint64_t iIndex, const T* iOther, size_t iCount, bool iToRing) noexcept {
        // Nothing to copy may come with no buffer at all, which memcpy must not be given.
        if (iCount == 0)
            return;
        const size_t cap = fCapacity;
        size_t at = size_t(iIndex % cap);
        size_t first = iCount < cap - at ? iCount : cap - at;
        if (iToRing) {
            std::memcpy(fData.get() + at, iOther, first * sizeof(T));
            if (iCount > first)
                std::memcpy(fData.get(), iOther + first, (iCount - first) * sizeof(T));
        } else {
            std::memcpy(const_cast<T*>(iOther), fData.get() + at, first * sizeof(T));
            if (iCount > first)
                std::memcpy(const_cast<T*>(iOther) + first, fData.get(), (iCount - first) * sizeof(T));
        }
    }

    size_t fCapacity;
    std::unique_ptr<T[]> fData;
    alignas(64) std::atomic<uint64_t> fWrite{0};
    alignas(64) std::atomic<uint64_t> fRead{0};
};
