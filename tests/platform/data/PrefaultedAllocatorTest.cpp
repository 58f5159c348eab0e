// Arrays taking their memory from the heap while small and from prefaulted
// blocks once large: items kept as the array grows and shrinks across that
// size, each memory given back to where it came from (AddressSanitizer
// reports a mismatch).
#include "platform/data/PrefaultedAllocator.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

TEST(PrefaultedAllocator, KeepsItemsAcrossTheBlockSize)
{
    // Past a huge page's worth of items, through the heap's sizes and the block's.
    constexpr std::uint32_t Count = 600000;
    std::vector<std::uint32_t, PrefaultedAllocator<std::uint32_t>> items;
    for (std::uint32_t i = 0; i < Count; ++i)
        items.push_back(i * 7);
    std::uint32_t wrong = 0;
    for (std::uint32_t i = 0; i < Count; ++i)
        wrong += items[i] != i * 7;
    EXPECT_EQ(wrong, 0u);
    items.resize(3);
    items.shrink_to_fit();
    EXPECT_EQ(items, (std::vector<std::uint32_t, PrefaultedAllocator<std::uint32_t>>{0, 7, 14}));
}
