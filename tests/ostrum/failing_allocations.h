// Allocations that fail on demand, for the tests of what a load does when memory runs out. While
// a FailingAllocations lives, the allocations its thread makes from one source are counted, and
// the n-th of them fails: operator new throws std::bad_alloc, the XML parser's allocator gives
// null. Both sources are the program's own: the program replaces operator new, and sets the
// parser's allocator, for every module that shares them (the library's shared objects on POSIX;
// a Windows DLL keeps its own, which these hooks never reach).
#pragma once

namespace zavo_test {

class FailingAllocations {
public:
  enum class Source { kOperatorNew, kXmlParser };

  // Fails the `nth` allocation (counted from 1) that this thread makes from `source`.
  FailingAllocations(Source source, long nth);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // The allocations from the source so far, the failed one included.
  [[nodiscard]] long Seen() const;
  // Whether the n-th allocation came, and failed.
  [[nodiscard]] bool Failed() const;
};

}  // namespace zavo_test
