#include "HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

void adviseHugePages(void *begin, std::size_t bytes)
{
#ifdef __linux__
    constexpr std::uintptr_t HugePageSize = 2 * 1024 * 1024;
    if (bytes < HugePageSize)
        return;
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + HugePageSize - 1) & ~(HugePageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(HugePageSize - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}
