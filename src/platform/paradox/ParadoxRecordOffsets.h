#pragma once
// The file offset of each record of a table, in chain order. A large
// table's list is written once through, right after it is made: its
// memory is mapped at once (see PrefaultedAllocator), as a fresh page
// touched one at a time costs more than the offsets written to it.
#include "platform/data/PrefaultedAllocator.h"

#include <cstdint>
#include <vector>

using ParadoxRecordOffsets = std::vector<std::uint32_t, PrefaultedAllocator<std::uint32_t>>;
