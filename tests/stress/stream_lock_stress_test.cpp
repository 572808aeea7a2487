// The stream lock under long contention: four threads hammering one stream, the whole run
// repeated hundreds of times in one program. A wake-up that the lock loses leaves a thread
// asleep for good, so each test runs under a time limit that turns such a hang into a failure
// instead of a program that never ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "stress_support.h"
#include "zavo/io.h"

namespace {

constexpr int kThreads = 4;
constexpr int kValuesEach = 2500;
constexpr int kRepeats = 300;
constexpr std::uint32_t kBufferSize = 64;
constexpr auto kTimeLimit = std::chrono::minutes(2);

// Runs `work` on a thread of its own and waits for it at most kTimeLimit. A thread that hangs
// cannot be joined or cancelled, so a hang ends the program with a message: a failure that
// names its cause rather than a run that never ends.
template <class Work>
void RunWithinTimeLimit(const char* what, Work work) {
  std::packaged_task<void()> task(work);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(kTimeLimit) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not finish within the time limit: a thread hangs\n", what);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  runner.join();
  done.get();
}

TEST(StreamLockStress, WritersSharingOneStreamNeverHang) {
  constexpr std::uint32_t kBytes = kThreads * kValuesEach * 2;
  std::vector<unsigned char> block(kBytes);
  RunWithinTimeLimit("the shared write stream", [&] {
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
      auto port = Korrin::CPort::StaticRamPort(block.data(), kBytes);
      Korrin::CWriteStream stream(*port, Korrin::kByteOrder_LittleEndian, kBufferSize, 0, false);
      stress_test::RunTogether(kThreads, [&](int thread) {
        for (int step = 0; step < kValuesEach; ++step) {
          ASSERT_EQ(stream.PutShort(static_cast<std::int16_t>(thread)), 0u);
        }
      });
      ASSERT_EQ(stream.Flush(1), 0u);
      std::vector<int> counts(kThreads, 0);
      for (std::uint32_t offset = 0; offset < kBytes; offset += 2) {
        const int thread = block[offset] | (block[offset + 1] << 8);
        ASSERT_LT(thread, kThreads) << "repeat " << repeat << ", offset " << offset;
        ++counts[static_cast<std::size_t>(thread)];
      }
      for (const int count : counts) ASSERT_EQ(count, kValuesEach) << "repeat " << repeat;
    }
  });
}

TEST(StreamLockStress, ReadersSharingOneStreamNeverHang) {
  constexpr std::uint32_t kValues = kThreads * kValuesEach;
  std::vector<std::int16_t> values(kValues);
  // The values little-endian, as the stream reads them.
  std::vector<unsigned char> bytes(std::size_t{kValues} * 2);
  for (std::uint32_t index = 0; index < kValues; ++index) {
    values[index] = static_cast<std::int16_t>(index % 0x7FFF);
    bytes[std::size_t{index} * 2] = static_cast<unsigned char>(values[index]);
    bytes[std::size_t{index} * 2 + 1] = static_cast<unsigned char>(values[index] >> 8);
  }
  RunWithinTimeLimit("the shared read stream", [&] {
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
      auto port = Korrin::CPort::ReadOnlyRamPort(bytes.data(), kValues * 2);
      Korrin::CReadStream stream(*port, Korrin::kByteOrder_LittleEndian, kBufferSize, 0, false);
      std::vector<long long> sums(kThreads, 0);
      stress_test::RunTogether(kThreads, [&](int thread) {
        for (int step = 0; step < kValuesEach; ++step) {
          std::int16_t value = -1;
          ASSERT_EQ(stream.ReadShort(&value), 0u);
          sums[static_cast<std::size_t>(thread)] += value;
        }
      });
      long long total = 0;
      for (const long long sum : sums) total += sum;
      long long expected = 0;
      for (const std::int16_t value : values) expected += value;
      ASSERT_EQ(total, expected) << "repeat " << repeat << ": a value read twice or torn";
    }
  });
}

}  // namespace
