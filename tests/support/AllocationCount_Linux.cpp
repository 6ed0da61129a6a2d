// Counts calls of the C allocation functions by interposing them on glibc's own:
// operator new and JUCE's containers (HeapBlock) allocate through them.

#include "AllocationCount.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// The sanitizers bring their own allocator; nothing is counted.
bool ScopedAllocationCount::isAvailable() noexcept
{
    return false;
}

#else

bool ScopedAllocationCount::isAvailable() noexcept
{
    return true;
}

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);

    void* malloc (size_t size)
    {
        AllocationCount::record();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        AllocationCount::record();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, size_t size)
    {
        AllocationCount::record();
        return __libc_realloc (p, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        AllocationCount::record();
        return __libc_memalign (alignment, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        AllocationCount::record();
        return __libc_memalign (alignment, size);
    }
}

#endif
