#pragma once
// Asks the system to back a large buffer with huge pages: memory reached in
// no order over tens of megabytes misses the address cache on almost every
// access with small pages. Only advice: a refusal changes nothing.
#include <cstddef>

inline constexpr std::size_t HugePageSize = 2 * 1024 * 1024;

// The whole huge pages inside [begin, begin + bytes), when it holds any.
void adviseHugePages(void *begin, std::size_t bytes);
