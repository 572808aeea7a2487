// Aligned blocks from the C runtime, for the allocation meter: each runtime has its own pair of
// functions, and a block must go back through the one that made it.
#pragma once

#include <cstddef>

namespace zavo_test {

// A block of at least `size` bytes at a multiple of `alignment` (a power of two no smaller
// than alignof(std::max_align_t)); null when there is no room.
void* AllocateAlignedBlock(std::size_t size, std::size_t alignment);
void FreeAlignedBlock(void* block);

}  // namespace zavo_test
