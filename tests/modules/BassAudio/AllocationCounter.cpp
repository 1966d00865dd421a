#include "AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// The program's operator new and delete: malloc and free, counting the allocations of the
// threads that hold a counter.
namespace {

thread_local int tCounting = 0;
thread_local std::size_t tAllocations = 0;

#if !defined(__SANITIZE_THREAD__)
void* Allocate(std::size_t iSize) {
    if (tCounting > 0)
        ++tAllocations;
    if (void* p = std::malloc(iSize == 0 ? 1 : iSize))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t iSize, std::align_val_t iAlignment) {
    if (tCounting > 0)
        ++tAllocations;
    const std::size_t alignment = std::max(std::size_t(iAlignment), sizeof(void*));
    const std::size_t size = (std::max<std::size_t>(iSize, 1) + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, size))
        return p;
    throw std::bad_alloc();
}
#endif

} // namespace

TAllocationCounter::TAllocationCounter() : fStart(tAllocations) {
    ++tCounting;
}
TAllocationCounter::~TAllocationCounter() {
    --tCounting;
}
std::size_t TAllocationCounter::Count() const {
    return tAllocations - fStart;
}

#if defined(__SANITIZE_THREAD__)
// Under the thread sanitizer the program keeps the sanitizer's own operator new and delete,
// which know the library that calls them: what Qt allocates on one thread and frees on
// another under locks of its own is then not taken for a race. The sanitizer's allocation
// hook counts instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*iMalloc)(const volatile void*, std::size_t),
                                                         void (*iFree)(const volatile void*));
namespace {
void CountAllocation(const volatile void*, std::size_t) {
    if (tCounting > 0)
        ++tAllocations;
}
[[maybe_unused]] const int cCountingHook =
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, nullptr);
} // namespace
#else
void* operator new(std::size_t iSize) {
    return Allocate(iSize);
}
void* operator new[](std::size_t iSize) {
    return Allocate(iSize);
}
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
    try {
        return Allocate(iSize);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t iSize, const std::nothrow_t&) noexcept {
    try {
        return Allocate(iSize);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t iSize, std::align_val_t iAlignment) {
    return AllocateAligned(iSize, iAlignment);
}
void* operator new[](std::size_t iSize, std::align_val_t iAlignment) {
    return AllocateAligned(iSize, iAlignment);
}
void operator delete(void* iPointer) noexcept {
    std::free(iPointer);
}
void operator delete[](void* iPointer) noexcept {
    std::free(iPointer);
}
void operator delete(void* iPointer, std::size_t) noexcept {
    std::free(iPointer);
}
void operator delete[](void* iPointer, std::size_t) noexcept {
    std::free(iPointer);
}
void operator delete(void* iPointer, std::align_val_t) noexcept {
    std::free(iPointer);
}
void operator delete[](void* iPointer, std::align_val_t) noexcept {
    std::free(iPointer);
}
void operator delete(void* iPointer, std::size_t, std::align_val_t) noexcept {
    std::free(iPointer);
}
void operator delete[](void* iPointer, std::size_t, std::align_val_t) noexcept {
    std::free(iPointer);
}
#endif
