#pragma once
// Counts the C library's allocations of the whole program (malloc, calloc,
// realloc), so a benchmark can show a loop that allocates nothing per step.
// A benchmark that includes this header compiles AllocationCount.cpp too.

long benchAllocationCount();
