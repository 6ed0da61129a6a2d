#pragma once

// Counts the heap allocations that the calling thread makes while an instance
// lives; other threads' allocations are not counted. AllocationCount.cpp and its
// platform file replace the program's allocation functions, so they go into a
// test executable of their own.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount() noexcept;
    ~ScopedAllocationCount();

    int operator()() const noexcept;

    // False in builds whose allocation functions cannot be replaced (sanitizers).
    static bool isAvailable() noexcept;

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;
};

namespace AllocationCount
{
// Called by the replaced allocation functions.
void record() noexcept;
} // namespace AllocationCount
