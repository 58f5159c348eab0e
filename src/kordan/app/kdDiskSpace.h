#pragma once
// Free disk space as programs that count bytes in 32 bits expect it.
#include <cstdint>

// The free-cluster count to report: when sectors per cluster x bytes per
// sector x free clusters reaches 4 GiB, the largest count whose product stays
// below 2^32; the true count when noDiskHook (switch "DONOTUSEMADCODEHOOK")
// or when the space is below 4 GiB.
std::uint32_t kdClampFreeClusters(std::uint32_t sectorsPerCluster, std::uint32_t bytesPerSector,
                                  std::uint32_t freeClusters, bool noDiskHook);
