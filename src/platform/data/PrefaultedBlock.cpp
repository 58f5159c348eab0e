#include "PrefaultedBlock.h"
#include "platform/rtl/HugePages.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {
constexpr std::size_t PageSize = 4096;
// Below this the pages are likely mapped already (small blocks share them).
constexpr std::size_t PrefaultThreshold = 64 * 1024;
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14; older kernels refuse it harmlessly
#endif
} // namespace

void *PrefaultedBlock::allocate(std::size_t bytes)
{
    void *block = ::operator new(bytes, std::align_val_t(PageSize));
    adviseHugePages(block, bytes);
    if (bytes >= PrefaultThreshold)
        madvise(block, bytes / PageSize * PageSize, MADV_POPULATE_WRITE);
    return block;
}

void PrefaultedBlock::release(void *block) noexcept
{
    ::operator delete(block, std::align_val_t(PageSize));
}
