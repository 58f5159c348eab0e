#include "kdDiskSpace.h"

std::uint32_t kdClampFreeClusters(std::uint32_t sectorsPerCluster, std::uint32_t bytesPerSector,
                                  std::uint32_t freeClusters, bool noDiskHook)
{
    if (noDiskHook || sectorsPerCluster == 0 || bytesPerSector == 0)
        return freeClusters;
    const std::uint64_t bytes = std::uint64_t(sectorsPerCluster) * bytesPerSector * freeClusters;
    if (bytes < (std::uint64_t(1) << 32))
        return freeClusters;
    return (0xFFFFFFFFu / sectorsPerCluster) / bytesPerSector;
}
