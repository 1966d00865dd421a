#pragma once

#include <cstddef>

// Counts the allocations made through operator new on the thread that holds it, while it
// lives: a test wraps the calls that may not allocate (a render pass, a recording
// callback) in one. Other threads are not counted.
class TAllocationCounter {
public:
    TAllocationCounter();
    ~TAllocationCounter();
    TAllocationCounter(const TAllocationCounter&) = delete;
    TAllocationCounter& operator=(const TAllocationCounter&) = delete;

    std::size_t Count() const;

private:
    std::size_t fStart;
};
