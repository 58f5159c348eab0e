#pragma once
// Raw memory for the large arrays of the in-memory store, with its pages
// mapped in one system call. Writing a million rows touches tens of
// thousands of fresh pages; taken one fault at a time they can cost more
// than the rows themselves (on virtual machines, many times more).
#include <cstddef>

namespace PrefaultedBlock {

// Page-aligned, uninitialised; release with release(). Raises std::bad_alloc.
void *allocate(std::size_t bytes);
void release(void *block) noexcept;

} // namespace PrefaultedBlock
