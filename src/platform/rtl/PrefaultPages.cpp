#include "PrefaultPages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it harmlessly
#endif
#endif

void prefaultPages(void *begin, std::size_t bytes)
{
#ifdef __linux__
    constexpr std::uintptr_t PageSize = 4096;
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + PageSize - 1) & ~(PageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(PageSize - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}
