#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// Single-producer single-consumer ring of trivially copyable values. Both sides are
// wait-free: neither ever blocks, locks or allocates after construction, so one side may be
// the real-time device thread. Indices count every value ever written or read (64 bits never
// wrap in practice); the storage position is the index modulo the capacity.
template <class T>
class TSpscRing {
public:
    explicit TSpscRing(size_t iCapacity) : fData(iCapacity ? iCapacity : 1) {
        // Values move in and out by memcpy between two threads that never wait for each other,
        // and the storage is made of default values up front. (Checked here, where T is
        // complete: a command type nested in the class that holds its queue is not, up there.)
        static_assert(std::is_trivially_copyable_v<T>, "TSpscRing holds trivially copyable values only");
        static_assert(std::is_default_constructible_v<T>, "TSpscRing makes its slots with the default constructor");
    }

    size_t Capacity() const noexcept { return fData.size(); }
    // Values the consumer can read now.
    size_t Available() const noexcept {
        return size_t(fWrite.load(std::memory_order_acquire) - fRead.load(std::memory_order_relaxed));
    }
    // Values the producer can write now.
    size_t Space() const noexcept {
        return fData.size() - size_t(fWrite.load(std::memory_order_relaxed) - fRead.load(std::memory_order_acquire));
    }
    uint64_t WriteIndex() const noexcept { return fWrite.load(std::memory_order_acquire); }
    uint64_t ReadIndex() const noexcept { return fRead.load(std::memory_order_acquire); }

    // Producer: copies up to iCount values, returns how many fitted.
    size_t Write(const T* iData, size_t iCount) noexcept {
        const uint64_t w = fWrite.load(std::memory_order_relaxed);
        const size_t space = fData.size() - size_t(w - fRead.load(std::memory_order_acquire));
        const size_t n = iCount < space ? iCount : space;
        Copy(w, iData, n, true);
        fWrite.store(w + n, std::memory_order_release);
        return n;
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
        const size_t cap = fData.size();
        size_t at = size_t(iIndex % cap);
        size_t first = iCount < cap - at ? iCount : cap - at;
        if (iToRing) {
            std::memcpy(fData.data() + at, iOther, first * sizeof(T));
            if (iCount > first)
                std::memcpy(fData.data(), iOther + first, (iCount - first) * sizeof(T));
        } else {
            std::memcpy(const_cast<T*>(iOther), fData.data() + at, first * sizeof(T));
            if (iCount > first)
                std::memcpy(const_cast<T*>(iOther) + first, fData.data(), (iCount - first) * sizeof(T));
        }
    }

    std::vector<T> fData;
    alignas(64) std::atomic<uint64_t> fWrite{0};
    alignas(64) std::atomic<uint64_t> fRead{0};
};
