#include "PrefaultPages.h"
#include "WholePages.h"

#ifdef __linux__
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it harmlessly
#endif
#endif

void prefaultPages(void *begin, std::size_t bytes)
{
#ifdef __linux__
    adviseWholePages(begin, bytes, 4096, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}
