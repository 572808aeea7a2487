// Threads sharing one read stream or one write stream, each operation under the stream's own
// lock: every value goes through whole and exactly once, whatever the mix of operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "stress_support.h"
#include "zavo/io.h"

namespace {

constexpr int kThreads = 6;
constexpr int kValuesEach = 1500;
constexpr std::uint32_t kSmallBuffer = 30;  // not a multiple of 4: refills and flushes split values

TEST(SharedStreamStress, ReadersMixingReadsSkipsAndPeeksShareOutEveryValueOnce) {
  constexpr std::uint32_t kValues = kThreads * kValuesEach;
  std::vector<std::uint32_t> values(kValues);
  // The values little-endian, as the stream reads them.
  std::vector<unsigned char> bytes(std::size_t{kValues} * 4);
  for (std::uint32_t index = 0; index < kValues; ++index) {
    // The multiplier is odd, so the product modulo 2^32 differs for each index. With no value
    // twice in the input, a repeat in the output means a double read.
    values[index] = index * 2654435761u;
    for (std::uint32_t byte = 0; byte < 4; ++byte) {
      bytes[index * 4 + byte] = static_cast<unsigned char>(values[index] >> (8 * byte));
    }
  }
  auto port = Korrin::CPort::ReadOnlyRamPort(bytes.data(), kValues * 4);
  Korrin::CReadStream stream(*port, Korrin::kByteOrder_LittleEndian, kSmallBuffer, 0, false);

  // Each thread writes only to its own slot, so the results need no lock.
  std::vector<std::vector<std::uint32_t>> seen(kThreads);
  std::vector<int> skipped(kThreads, 0);
  stress_test::RunTogether(kThreads, [&](int thread) {
    const auto slot = static_cast<std::size_t>(thread);
    for (int step = 0; step < kValuesEach; ++step) {
      std::uint32_t position = 0;
      unsigned char next = 0;
      // Other threads may move the stream between these calls, so only their return codes are
      // checked. The peek cannot meet the end: this thread's own value for the step is still to be
      // consumed.
      EXPECT_EQ(stream.GetPos(&position), 0u);
      EXPECT_EQ(stream.PeekByte(&next), 0u);
      // Adding the thread number staggers the skips: thread 0 skips at steps 0 and 5, thread 1 at
      // 4 and 9. Each thread skips 300 of its 1500 values.
      if ((step + thread) % 5 == 0) {
        ASSERT_EQ(stream.Skip(4), 0u);
        ++skipped[slot];
        continue;
      }
      std::int32_t value = 0;
      ASSERT_EQ(stream.ReadInt(&value), 0u);
      seen[slot].push_back(static_cast<std::uint32_t>(value));
    }
  });

  std::set<std::uint32_t> all;
  std::size_t read = 0;
  int skips = 0;
  for (int thread = 0; thread < kThreads; ++thread) {
    const auto slot = static_cast<std::size_t>(thread);
    all.insert(seen[slot].begin(), seen[slot].end());
    read += seen[slot].size();
    skips += skipped[slot];
  }
  EXPECT_EQ(read + static_cast<std::size_t>(skips), kValues);
  EXPECT_EQ(all.size(), read) << "a value was read twice";
  const std::set<std::uint32_t> written(values.begin(), values.end());
  for (const std::uint32_t value : all) EXPECT_TRUE(written.count(value)) << "a torn value";
  std::uint32_t end = 0;
  EXPECT_EQ(stream.GetPos(&end), 0u);
  EXPECT_EQ(end, kValues * 4);
}

TEST(SharedStreamStress, WritersPuttingValuesWithFlushesInBetweenLoseNone) {
  constexpr std::uint32_t kBytes = kThreads * kValuesEach * 4;
  // Bytes never written stay 0xEE and would read as thread 238, which fails the range check below.
  std::vector<unsigned char> block(kBytes, 0xEE);
  auto port = Korrin::CPort::StaticRamPort(block.data(), kBytes);
  {
    // The inner block ends the stream before the bytes are checked. Each thread last flushes at
    // step 1455 of 1499, so values still buffered after that depend on the stream's end to reach
    // the block.
    Korrin::CWriteStream stream(*port, Korrin::kByteOrder_BigEndian, kSmallBuffer, 0, false);
    stress_test::RunTogether(kThreads, [&](int thread) {
      for (int step = 0; step < kValuesEach; ++step) {
        // The thread goes in the top byte and the step in the lower 24 bits: thread 2 at step 5
        // puts 0x02000005, stored as 02 00 00 05.
        const std::int32_t value = (thread << 24) | step;
        ASSERT_EQ(stream.PutInt(value), 0u);
        if (step % 97 == 0) {
          ASSERT_EQ(stream.Flush(1), 0u);
        }
        unsigned long long position = 0;
        EXPECT_EQ(stream.GetPosW(&position), 0u);
        // Holds only if a PutInt moves the position by its four bytes under one lock, even when
        // the 30-byte buffer splits the value.
        EXPECT_EQ(position % 4, 0u) << "a position inside a value";
      }
    });
  }
  // Each thread's values, in its own order, each whole.
  std::vector<int> nextStep(kThreads, 0);
  for (std::uint32_t offset = 0; offset < kBytes; offset += 4) {
    const std::uint32_t value = (std::uint32_t{block[offset]} << 24) |
                                (std::uint32_t{block[offset + 1]} << 16) |
                                (std::uint32_t{block[offset + 2]} << 8) | block[offset + 3];
    const auto thread = static_cast<int>(value >> 24);
    ASSERT_LT(thread, kThreads) << "offset " << offset;
    // Threads interleave freely, but each one's steps must appear as 0, 1, 2 and so on; a lost,
    // repeated or reordered value breaks its count.
    EXPECT_EQ(static_cast<int>(value & 0xFFFFFF), nextStep[static_cast<std::size_t>(thread)]++)
        << "offset " << offset;
  }
  for (const int count : nextStep) EXPECT_EQ(count, kValuesEach);
}

}  // namespace
