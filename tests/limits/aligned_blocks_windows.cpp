// The Windows runtime has no aligned_alloc, and its free cannot take an aligned block: the
// aligned blocks have a pair of functions of their own.
#include <malloc.h>

#include "aligned_blocks.h"

namespace zavo_test {

void* AllocateAlignedBlock(std::size_t size, std::size_t alignment) {
  return _aligned_malloc(size, alignment);
}

void FreeAlignedBlock(void* block) { _aligned_free(block); }

}  // namespace zavo_test
