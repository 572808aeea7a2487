// Aligned blocks for the limits tests on POSIX: aligned_alloc, freed with free.
#include <cstdlib>

#include "aligned_blocks.h"

namespace zavo_test {

void* AllocateAlignedBlock(std::size_t size, std::size_t alignment) {
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void FreeAlignedBlock(void* block) { std::free(block); }

}  // namespace zavo_test
