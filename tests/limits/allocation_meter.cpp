// Global allocation functions that keep a count. Each block carries its size and its header's
// size in a header ahead of the bytes handed out; the header is as large as the block's
// alignment, so that the bytes keep it, and never smaller than those two words.
#include "allocation_meter.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "aligned_blocks.h"

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void NoteAllocated(std::size_t size) {
  const std::size_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
  std::size_t seen = peak.load(std::memory_order_relaxed);
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
}

// The header's two words: the size handed out and the header's own size.
constexpr std::size_t kHeaderWords = 2;

void* Allocate(std::size_t size, std::size_t alignment) {
  if (alignment < alignof(std::max_align_t)) alignment = alignof(std::max_align_t);
  // Both are powers of two, so the larger is a multiple of the alignment.
  const std::size_t header = std::max(alignment, kHeaderWords * sizeof(std::size_t));
  void* block = zavo_test::AllocateAlignedBlock(size + header, alignment);
  if (block == nullptr) return nullptr;
  auto* bytes = static_cast<unsigned char*>(block) + header;
  reinterpret_cast<std::size_t*>(bytes)[-1] = size;
  reinterpret_cast<std::size_t*>(bytes)[-2] = header;
  NoteAllocated(size);
  return bytes;
}

void Release(void* pointer) {
  if (pointer == nullptr) return;
  auto* bytes = static_cast<unsigned char*>(pointer);
  const std::size_t size = reinterpret_cast<std::size_t*>(bytes)[-1];
  const std::size_t header = reinterpret_cast<std::size_t*>(bytes)[-2];
  held.fetch_sub(size, std::memory_order_relaxed);
  zavo_test::FreeAlignedBlock(bytes - header);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* pointer = Allocate(size, alignment);
  if (pointer == nullptr) throw std::bad_alloc();
  return pointer;
}

}  // namespace

namespace zavo_test {
std::size_t AllocatedBytes() { return held.load(); }
void ResetAllocationPeak() { peak.store(held.load()); }
std::size_t PeakAllocatedBytes() { return peak.load(); }
}  // namespace zavo_test

void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }

void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
