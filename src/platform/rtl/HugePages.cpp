#include "HugePages.h"
#include "WholePages.h"

void adviseHugePages(void *begin, std::size_t bytes)
{
#ifdef __linux__
    if (bytes >= HugePageSize)
        adviseWholePages(begin, bytes, HugePageSize, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}
