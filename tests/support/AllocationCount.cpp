#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0;
} // namespace

void AllocationCount::record() noexcept
{
    if (counting)
        ++allocations;
}

ScopedAllocationCount::ScopedAllocationCount() noexcept
{
    allocations = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount()
{
    counting = false;
}

int ScopedAllocationCount::operator()() const noexcept
{
    return allocations;
}

#if !defined(__linux__)
// Elsewhere only what goes through operator new is counted; on Linux the platform
// file counts the C allocation functions, which operator new and JUCE's
// containers both use.
bool ScopedAllocationCount::isAvailable() noexcept
{
    return true;
}

void* operator new (std::size_t size)
{
    AllocationCount::record();

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
#endif
