// Typed 32-bit writes and reads through the buffered streams over a file port, in both byte
// orders, beside C stdio writing and reading the same 4 bytes with fwrite and fread. Both sides
// buffer 4096 bytes and go back to the start of their file every 4 MiB. A second thread stays
// alive for the whole run, so that stdio takes its stream lock on every call as it does in any
// host with more than one thread. Rows are named <what>_<byte order>/<who>; stdio, which has no
// byte order, runs beside each. Throughput counts calls.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scratch_file.h"
#include "zavo/io.h"

namespace {

// Waits, doing nothing, from start-up until the program ends.
class IdleThread {
public:
  IdleThread()
      : thread_([this] {
          std::unique_lock<std::mutex> lock(mutex_);
          wake_.wait(lock, [this] { return done_; });
        }) {}
  ~IdleThread() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  IdleThread(const IdleThread&) = delete;
  IdleThread& operator=(const IdleThread&) = delete;

private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};
const IdleThread kSecondThread;

constexpr std::uint32_t kBufferBytes = 4096;
constexpr std::uint32_t kValuesPerLap = (4u << 20) / 4;

// Fills the file with one lap of values.
void FillOneLap(const ScratchFile& scratch) {
  const std::vector<std::int32_t> values(kValuesPerLap, 0x01020304);
  std::FILE* file = std::fopen(scratch.path().c_str(), "wb");
  std::fwrite(values.data(), sizeof values[0], values.size(), file);
  std::fclose(file);
}

void PutInt(benchmark::State& state, Korrin::KorrByteOrdering order) {
  ScratchFile scratch("put-int");
  auto port = Korrin::CPort::FilePort(scratch.path().c_str(), Korrin::kAccessMode_Write);
  if (!port) {
    state.SkipWithError("cannot open the scratch file");
    return;
  }
  Korrin::CWriteStream stream(*port, order, kBufferBytes, 0, false);
  std::uint32_t count = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(stream.PutInt(static_cast<std::int32_t>(count)));
    if (++count == kValuesPerLap) {
      count = 0;
      stream.SetPos(0);
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void ReadInt(benchmark::State& state, Korrin::KorrByteOrdering order) {
  ScratchFile scratch("read-int");
  FillOneLap(scratch);
  auto port = Korrin::CPort::FilePort(scratch.path().c_str(), Korrin::kAccessMode_Read);
  if (!port) {
    state.SkipWithError("cannot open the scratch file");
    return;
  }
  Korrin::CReadStream stream(*port, order, kBufferBytes, 0, false);
  std::uint32_t count = 0;
  for (auto _ : state) {
    std::int32_t value = 0;
    benchmark::DoNotOptimize(stream.ReadInt(&value));
    benchmark::DoNotOptimize(value);
    if (++count == kValuesPerLap) {
      count = 0;
      stream.SetPos(0);
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void StdioWrite4(benchmark::State& state) {
  ScratchFile scratch("fwrite");
  std::FILE* file = std::fopen(scratch.path().c_str(), "wb");
  std::setvbuf(file, nullptr, _IOFBF, kBufferBytes);
  std::uint32_t count = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::fwrite(&count, 4, 1, file));
    if (++count == kValuesPerLap) {
      count = 0;
      std::fseek(file, 0, SEEK_SET);
    }
  }
  std::fclose(file);
  state.SetItemsProcessed(state.iterations());
}

void StdioRead4(benchmark::State& state) {
  ScratchFile scratch("fread");
  FillOneLap(scratch);
  std::FILE* file = std::fopen(scratch.path().c_str(), "rb");
  std::setvbuf(file, nullptr, _IOFBF, kBufferBytes);
  std::uint32_t count = 0;
  for (auto _ : state) {
    std::int32_t value = 0;
    benchmark::DoNotOptimize(std::fread(&value, 4, 1, file));
    benchmark::DoNotOptimize(value);
    if (++count == kValuesPerLap) {
      count = 0;
      std::fseek(file, 0, SEEK_SET);
    }
  }
  std::fclose(file);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(PutInt, LittleEndian, Korrin::kByteOrder_LittleEndian)
    ->Name("PutInt_LittleEndian/ours");
BENCHMARK(StdioWrite4)->Name("PutInt_LittleEndian/stdio");
BENCHMARK_CAPTURE(PutInt, BigEndian, Korrin::kByteOrder_BigEndian)->Name("PutInt_BigEndian/ours");
BENCHMARK(StdioWrite4)->Name("PutInt_BigEndian/stdio");
BENCHMARK_CAPTURE(ReadInt, LittleEndian, Korrin::kByteOrder_LittleEndian)
    ->Name("ReadInt_LittleEndian/ours");
BENCHMARK(StdioRead4)->Name("ReadInt_LittleEndian/stdio");
BENCHMARK_CAPTURE(ReadInt, BigEndian, Korrin::kByteOrder_BigEndian)->Name("ReadInt_BigEndian/ours");
BENCHMARK(StdioRead4)->Name("ReadInt_BigEndian/stdio");

}  // namespace
