// Typed reads and writes inside the buffer allocate nothing. The program's operator new counts
// the allocations made on the counting thread while counting is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "recording_port.h"
#include "zavo/io.h"

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

// Kept out of line: inlined into a caller's delete, the compiler takes free() for a mismatch
// with new.
[[gnu::noinline]] void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void Free(void* memory) { std::free(memory); }

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t) noexcept { Free(memory); }

namespace {

// Counts the allocations of the calls made while it lives.
class AllocationCount {
public:
  AllocationCount() {
    allocations = 0;
    counting = true;
  }
  ~AllocationCount() { counting = false; }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  [[nodiscard]] long value() const { return allocations; }
};

TEST(StreamCosts, TypedValuesInsideTheBufferAllocateNothing) {
  io_test::RecordingPort port(io_test::CountingBytes(8192));
  for (const auto order : {Korrin::kByteOrder_BigEndian, Korrin::kByteOrder_LittleEndian}) {
    Korrin::CWriteStream writer(port, order, 4096, 0, false);
    Korrin::CReadStream reader(port, order, 4096, 0, false);
    std::int32_t first = 0;
    ASSERT_EQ(reader.ReadInt(&first), 0u);  // the one refill
    const std::size_t callsBefore = port.record.calls.size();
    long counted = 0;
    {
      AllocationCount count;
      // 150 rounds of 22 bytes each way stay inside the 4096-byte buffers.
      for (int index = 0; index < 150; ++index) {
        std::int16_t shortValue = 0;
        std::int32_t intValue = 0;
        long long longValue = 0;
        double doubleValue = 0;
        writer.PutShort(1);
        writer.PutInt(2);
        writer.PutInt64(3);
        writer.PutDouble(4.0);
        reader.ReadShort(&shortValue);
        reader.ReadInt(&intValue);
        reader.ReadInt(&longValue);
        reader.ReadDouble(&doubleValue);
      }
      counted = count.value();
    }
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(port.record.calls.size(), callsBefore);  // and no port call
  }
}

TEST(StreamCosts, TheCounterSeesAllocations) {
  long counted = 0;
  {
    AllocationCount count;
    std::vector<int> values(100);
    counted = count.value();
    ASSERT_EQ(values.size(), 100u);
  }
  EXPECT_EQ(counted, 1);
}

}  // namespace
