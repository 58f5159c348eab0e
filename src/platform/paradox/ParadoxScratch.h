#pragma once
// Memory that opening and scanning tables take again and again: the buffer
// that runs of blocks are read into and the list of record offsets. A table
// gives them back when it lets go of its rows, and the next table opened
// takes them again: on a virtual machine the first touch of a fresh page
// costs more than reading the bytes that fill it. At most a few of each are
// kept, so what stays held is small and bounded.
#include "ParadoxRecordOffsets.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ParadoxScratch {

// Uninitialised room for bytes bytes.
std::unique_ptr<unsigned char[]> takeRunBuffer(std::size_t bytes);
void giveBackRunBuffer(std::unique_ptr<unsigned char[]> buffer, std::size_t bytes);

// An empty list with room for records offsets, possibly more.
ParadoxRecordOffsets takeOffsets(std::size_t records);
void giveBackOffsets(ParadoxRecordOffsets &&offsets);

} // namespace ParadoxScratch
