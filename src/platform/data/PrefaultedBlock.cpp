#include "PrefaultedBlock.h"
#include "platform/rtl/HugePages.h"
#include "platform/rtl/PrefaultPages.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
constexpr std::size_t PageSize = 4096;
} // namespace

void *PrefaultedBlock::allocate(std::size_t bytes)
{
    // A block of a huge page or more starts on one and ends on one, so that
    // all of it can be huge pages: a small page's first touch costs about as
    // much as a whole huge page on some virtual machines. A block just short
    // of a huge page (a slab of index blocks, say) takes the whole of one:
    // the few bytes left over cost less than 512 small pages.
    const bool huge = bytes >= HugePageSize - HugePageSize / 16;
    const std::size_t size = huge ? (bytes + HugePageSize - 1) / HugePageSize * HugePageSize : bytes;
    void *block = nullptr;
    if (posix_memalign(&block, huge ? HugePageSize : PageSize, size) != 0)
        throw std::bad_alloc();
    adviseHugePages(block, size);
    prefaultFreshPages(block, size);
    return block;
}

void PrefaultedBlock::release(void *block) noexcept
{
    std::free(block);
}
