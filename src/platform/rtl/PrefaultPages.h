#pragma once
// Maps the pages of memory about to be written in one system call: taken
// one fault at a time, a fresh page's first touch costs more than filling
// it (on virtual machines, many times more). Only advice: a kernel that
// does not know it leaves the pages to be mapped as they are touched.
#include <cstddef>

// The whole pages inside [begin, begin + bytes).
void prefaultPages(void *begin, std::size_t bytes);

// Below this, fresh memory's pages are likely mapped already (small blocks share them).
inline constexpr std::size_t PrefaultFrom = 64 * 1024;
// The same for fresh memory, from PrefaultFrom bytes on.
inline void prefaultFreshPages(void *begin, std::size_t bytes)
{
    if (bytes >= PrefaultFrom)
        prefaultPages(begin, bytes);
}
