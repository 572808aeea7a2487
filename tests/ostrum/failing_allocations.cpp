// The counting operator new of the core support library's tests, and the XML parser's
// allocator while a FailingAllocations lives. The parser's takes its memory from malloc, as its
// default allocator does, so a block it gave may be freed after the hook is gone.
#include "failing_allocations.h"

#include <cstdlib>
#include <new>
#include <pugixml.hpp>

namespace zavo_test {
namespace {

struct Countdown {
  bool armed = false;
  FailingAllocations::Source source = FailingAllocations::Source::kOperatorNew;
  long left = 0;  // allocations until the one that fails
  long seen = 0;
};

thread_local Countdown countdown;
pugi::allocation_function parserAllocateBefore = nullptr;
pugi::deallocation_function parserFreeBefore = nullptr;

// True when this allocation from `source` is the one to fail.
bool FailsNow(FailingAllocations::Source source) {
  if (!countdown.armed || countdown.source != source) return false;
  ++countdown.seen;
  return --countdown.left == 0;
}

void* ParserAllocate(std::size_t size) {
  if (FailsNow(FailingAllocations::Source::kXmlParser)) return nullptr;
  return std::malloc(size);
}

void ParserFree(void* memory) { std::free(memory); }

}  // namespace

FailingAllocations::FailingAllocations(Source source, long nth) {
  countdown = {true, source, nth, 0};
  if (source == Source::kXmlParser) {
    parserAllocateBefore = pugi::get_memory_allocation_function();
    parserFreeBefore = pugi::get_memory_deallocation_function();
    pugi::set_memory_management_functions(ParserAllocate, ParserFree);
  }
}

FailingAllocations::~FailingAllocations() {
  if (countdown.source == Source::kXmlParser) {
    pugi::set_memory_management_functions(parserAllocateBefore, parserFreeBefore);
  }
  countdown.armed = false;
}

long FailingAllocations::Seen() const { return countdown.seen; }

bool FailingAllocations::Failed() const { return countdown.left <= 0; }

}  // namespace zavo_test

namespace {

// Kept out of line: inlined into a caller's delete, the compiler takes free() for a mismatch
// with new.
[[gnu::noinline]] void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void Free(void* memory) { std::free(memory); }

}  // namespace

void* operator new(std::size_t size) {
  if (zavo_test::FailsNow(zavo_test::FailingAllocations::Source::kOperatorNew)) {
    throw std::bad_alloc();
  }
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t) noexcept { Free(memory); }
