// Counts the bytes the program holds from operator new, and the most it held at once, so that
// a test can bound the memory a piece of work needs. allocation_meter.cpp replaces the global
// allocation functions of the program (the library's objects are linked in, so their
// allocations are counted too).
#pragma once

#include <cstddef>

namespace zavo_test {

// The bytes held now through operator new.
std::size_t AllocatedBytes();

// Starts a new peak: from here on, PeakAllocatedBytes() is the most held at once.
void ResetAllocationPeak();
std::size_t PeakAllocatedBytes();

// The peak above what was held when the meter was made, for the work done during its life.
class AllocationPeak {
public:
  AllocationPeak() : base_(AllocatedBytes()) { ResetAllocationPeak(); }
  [[nodiscard]] std::size_t Bytes() const { return PeakAllocatedBytes() - base_; }

private:
  std::size_t base_;
};

}  // namespace zavo_test
