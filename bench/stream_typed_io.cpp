// Typed 32-bit writes and reads through the buffered streams, over a file port and over a RAM
// port, in both byte orders, beside C stdio writing and reading the same 4 bytes with fwrite
// and fread over a file and over a memory stream (fmemopen). Both sides buffer 4096 bytes and go
// back to the start every 4 MiB. A second thread stays alive for the whole run, so that stdio
// takes its stream lock on every call as it does in any host with more than one thread. Rows
// are named <what>_<byte order>[_RAM]/<who>; stdio, which has no byte order, runs beside each,
// and a big-endian row also has our little-endian run beside it ("little-endian"), so that its
// ratio is big-endian over little-endian on the same kind of port. Throughput counts calls.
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
constexpr std::uint32_t kLapBytes = kValuesPerLap * 4;

enum class Medium { kFile, kRam };

// One lap of values, as the reads find them.
std::vector<std::int32_t> OneLap() { return std::vector<std::int32_t>(kValuesPerLap, 0x01020304); }

// Fills the file with one lap of values.
void FillOneLap(const ScratchFile& scratch) {
  const std::vector<std::int32_t> values = OneLap();
  std::FILE* file = std::fopen(scratch.path().c_str(), "wb");
  std::fwrite(values.data(), sizeof values[0], values.size(), file);
  std::fclose(file);
}

// The port a benchmark runs on: a scratch file, or a RAM port over one lap of memory (which
// starts with the values the reads expect).
class BenchPort {
public:
  BenchPort(Medium medium, const char* name, Korrin::AccessMode mode)
      : scratch_(name), memory_(OneLap()) {
    if (medium == Medium::kRam) {
      port_ = Korrin::CVAutoPtr<Korrin::CPort>(new Korrin::CStaticRamFilePort(
          memory_.data(), kLapBytes, Korrin::kAccessMode_ReadWrite, 0));
      return;
    }
    if (mode == Korrin::kAccessMode_Read) FillOneLap(scratch_);
    port_ = Korrin::CPort::FilePort(scratch_.path().c_str(), mode);
  }
  [[nodiscard]] Korrin::CPort* get() const { return port_.get(); }

private:
  ScratchFile scratch_;
  std::vector<std::int32_t> memory_;
  Korrin::CVAutoPtr<Korrin::CPort> port_;
};

void PutInt(benchmark::State& state, Korrin::KorrByteOrdering order, Medium medium) {
  const BenchPort port(medium, "put-int", Korrin::kAccessMode_Write);
  if (port.get() == nullptr) {
    state.SkipWithError("cannot open the scratch file");
    return;
  }
  Korrin::CWriteStream stream(*port.get(), order, kBufferBytes, 0, false);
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

void ReadInt(benchmark::State& state, Korrin::KorrByteOrdering order, Medium medium) {
  const BenchPort port(medium, "read-int", Korrin::kAccessMode_Read);
  if (port.get() == nullptr) {
    state.SkipWithError("cannot open the scratch file");
    return;
  }
  Korrin::CReadStream stream(*port.get(), order, kBufferBytes, 0, false);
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

// A stdio stream with a 4096-byte buffer over a scratch file or over one lap of memory.
class BenchFile {
public:
  BenchFile(Medium medium, const char* name, const char* mode) : scratch_(name), memory_(OneLap()) {
    if (medium == Medium::kRam) {
      file_ = ::fmemopen(memory_.data(), kLapBytes, mode);
    } else {
      if (mode[0] == 'r') FillOneLap(scratch_);
      file_ = std::fopen(scratch_.path().c_str(), mode);
    }
    if (file_ != nullptr) std::setvbuf(file_, nullptr, _IOFBF, kBufferBytes);
  }
  ~BenchFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;
  [[nodiscard]] std::FILE* get() const { return file_; }

private:
  ScratchFile scratch_;
  std::vector<std::int32_t> memory_;
  std::FILE* file_ = nullptr;
};

void StdioWrite4(benchmark::State& state, Medium medium) {
  const BenchFile file(medium, "fwrite", medium == Medium::kRam ? "r+" : "wb");
  if (file.get() == nullptr) {
    state.SkipWithError("cannot open the stdio stream");
    return;
  }
  std::uint32_t count = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::fwrite(&count, 4, 1, file.get()));
    if (++count == kValuesPerLap) {
      count = 0;
      std::fseek(file.get(), 0, SEEK_SET);
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void StdioRead4(benchmark::State& state, Medium medium) {
  const BenchFile file(medium, "fread", "rb");
  if (file.get() == nullptr) {
    state.SkipWithError("cannot open the stdio stream");
    return;
  }
  std::uint32_t count = 0;
  for (auto _ : state) {
    std::int32_t value = 0;
    benchmark::DoNotOptimize(std::fread(&value, 4, 1, file.get()));
    benchmark::DoNotOptimize(value);
    if (++count == kValuesPerLap) {
      count = 0;
      std::fseek(file.get(), 0, SEEK_SET);
    }
  }
  state.SetItemsProcessed(state.iterations());
}

constexpr auto kLittle = Korrin::kByteOrder_LittleEndian;
constexpr auto kBig = Korrin::kByteOrder_BigEndian;
constexpr auto kFile = Medium::kFile;
constexpr auto kRam = Medium::kRam;

BENCHMARK_CAPTURE(PutInt, LE, kLittle, kFile)->Name("PutInt_LittleEndian/ours");
BENCHMARK_CAPTURE(StdioWrite4, File, kFile)->Name("PutInt_LittleEndian/stdio");
BENCHMARK_CAPTURE(PutInt, BE, kBig, kFile)->Name("PutInt_BigEndian/ours");
BENCHMARK_CAPTURE(PutInt, LE, kLittle, kFile)->Name("PutInt_BigEndian/little-endian");
BENCHMARK_CAPTURE(StdioWrite4, File, kFile)->Name("PutInt_BigEndian/stdio");
BENCHMARK_CAPTURE(PutInt, LE, kLittle, kRam)->Name("PutInt_LittleEndian_RAM/ours");
BENCHMARK_CAPTURE(StdioWrite4, RAM, kRam)->Name("PutInt_LittleEndian_RAM/stdio");
BENCHMARK_CAPTURE(PutInt, BE, kBig, kRam)->Name("PutInt_BigEndian_RAM/ours");
BENCHMARK_CAPTURE(PutInt, LE, kLittle, kRam)->Name("PutInt_BigEndian_RAM/little-endian");
BENCHMARK_CAPTURE(ReadInt, LE, kLittle, kFile)->Name("ReadInt_LittleEndian/ours");
BENCHMARK_CAPTURE(StdioRead4, File, kFile)->Name("ReadInt_LittleEndian/stdio");
BENCHMARK_CAPTURE(ReadInt, BE, kBig, kFile)->Name("ReadInt_BigEndian/ours");
BENCHMARK_CAPTURE(StdioRead4, File, kFile)->Name("ReadInt_BigEndian/stdio");
BENCHMARK_CAPTURE(ReadInt, LE, kLittle, kRam)->Name("ReadInt_LittleEndian_RAM/ours");
BENCHMARK_CAPTURE(StdioRead4, RAM, kRam)->Name("ReadInt_LittleEndian_RAM/stdio");

}  // namespace
