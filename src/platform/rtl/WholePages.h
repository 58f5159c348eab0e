#pragma once
// Advice on a buffer's memory, given only for the whole pages it covers: a
// part page at either end may hold someone else's data.
#include <cstddef>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

// madvise(advice) over the whole pages of pageSize inside [begin, begin + bytes).
inline void adviseWholePages(void *begin, std::size_t bytes, std::uintptr_t pageSize, int advice)
{
#ifdef __linux__
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(pageSize - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, advice);
#else
    (void)begin;
    (void)bytes;
    (void)pageSize;
    (void)advice;
#endif
}
