#include "AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// The program's operator new and delete: malloc and free, counting the allocations of the
// threads that hold a counter.
namespace {

thread_local int tCounting = 0;
thread_local std::size_t tAllocations = 0;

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
