// Typed 32-bit writes and reads through the buffered streams over a file port, in both byte
// orders, beside C stdio writing and reading the same 4 bytes with fwrite and fread. Both sides
// buffer 4096 bytes and go back to the start of their file every 4 MiB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "zavo/io.h"

namespace {

constexpr std::uint32_t kBufferBytes = 4096;
constexpr std::uint32_t kValuesPerLap = (4u << 20) / 4;

// A file in the temporary folder, removed when the benchmark is done with it.
class ScratchFile {
public:
  explicit ScratchFile(const char* name)
      : path_(std::filesystem::temp_directory_path() /
              ("zavo-bench-" + std::to_string(::getpid()) + "-" + name)) {}
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  std::string path() const { return path_.string(); }

  // Fills the file with one lap of values.
  void Fill() const {
    const std::vector<std::int32_t> values(kValuesPerLap, 0x01020304);
    std::FILE* file = std::fopen(path().c_str(), "wb");
    std::fwrite(values.data(), sizeof values[0], values.size(), file);
    std::fclose(file);
  }

private:
  std::filesystem::path path_;
};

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
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 4);
}

void ReadInt(benchmark::State& state, Korrin::KorrByteOrdering order) {
  ScratchFile scratch("read-int");
  scratch.Fill();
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
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 4);
}

void BM_PutInt_BigEndian(benchmark::State& state) { PutInt(state, Korrin::kByteOrder_BigEndian); }
void BM_PutInt_LittleEndian(benchmark::State& state) {
  PutInt(state, Korrin::kByteOrder_LittleEndian);
}
void BM_ReadInt_BigEndian(benchmark::State& state) { ReadInt(state, Korrin::kByteOrder_BigEndian); }
void BM_ReadInt_LittleEndian(benchmark::State& state) {
  ReadInt(state, Korrin::kByteOrder_LittleEndian);
}

void BM_Stdio_fwrite4(benchmark::State& state) {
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
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 4);
}

void BM_Stdio_fread4(benchmark::State& state) {
  ScratchFile scratch("fread");
  scratch.Fill();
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
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 4);
}

BENCHMARK(BM_PutInt_LittleEndian);
BENCHMARK(BM_PutInt_BigEndian);
BENCHMARK(BM_Stdio_fwrite4);
BENCHMARK(BM_ReadInt_LittleEndian);
BENCHMARK(BM_ReadInt_BigEndian);
BENCHMARK(BM_Stdio_fread4);

}  // namespace
