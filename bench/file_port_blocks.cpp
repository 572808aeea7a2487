// 1 MiB block writes and reads through a file port, beside write(2) and read(2) of the same
// blocks on a plain descriptor. Each side cycles over a 64 MiB file. Rows are named
// <what>_1MiB/<who>; throughput counts bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch_file.h"
#include "zavo/io.h"

namespace {

// The four benchmarks share one pattern: a position starts at zero, moves on by one block per
// iteration and wraps to zero at the end of the file. The file size is an exact multiple of the
// block size, 64 blocks, so the wrap lands on zero and no block straddles the end. The port is
// given the position with each call, while the plain descriptor relies on its own file offset and
// has to be rewound. Both read benchmarks fill their file before the timed loop.
constexpr std::int32_t kBlockBytes = 1 << 20;
constexpr std::uint32_t kFileBytes = 64u << 20;

// Built once, on first use, then shared, so both write benchmarks send the same memory.
const std::vector<unsigned char>& Block() {
  static const std::vector<unsigned char> block(kBlockBytes, 0x5A);
  return block;
}

// Writes the whole file once, so that reads find it there.
void FillWithBlocks(Korrin::CPort& port) {
  // Makes 64 writes, at 0, 1 MiB and so on up to 63 MiB; the last addition gives 64 MiB, which
  // still fits 32 bits and ends the loop.
  for (std::uint32_t position = 0; position < kFileBytes; position += kBlockBytes) {
    port.Write(position, kBlockBytes, Block().data());
  }
}

void BM_FilePort_WriteBlock(benchmark::State& state) {
  // Declared before the port, so the port is destroyed first.
  ScratchFile scratch("port-write");
  auto port = Korrin::CPort::FilePort(scratch.path().c_str(), Korrin::kAccessMode_Write);
  if (!port) return state.SkipWithError("cannot open the scratch file");
  std::uint32_t position = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(port->Write(position, kBlockBytes, Block().data()));
    // After the block at 63 MiB the sum is 64 MiB, whose remainder is 0, so later writes overwrite
    // the file instead of growing it.
    position = (position + kBlockBytes) % kFileBytes;
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kBlockBytes);
}

void BM_FilePort_ReadBlock(benchmark::State& state) {
  ScratchFile scratch("port-read");
  // Opened for both directions because the same port fills the file and then reads it.
  auto port = Korrin::CPort::FilePort(scratch.path().c_str(), Korrin::kAccessMode_ReadWrite);
  if (!port) return state.SkipWithError("cannot open the scratch file");
  FillWithBlocks(*port);
  std::vector<unsigned char> block(kBlockBytes);
  std::uint32_t position = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(port->Read(position, kBlockBytes, block.data()));
    position = (position + kBlockBytes) % kFileBytes;
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kBlockBytes);
}

void BM_Posix_WriteBlock(benchmark::State& state) {
  ScratchFile scratch("posix-write");
  const int descriptor = ::open(scratch.path().c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (descriptor < 0) return state.SkipWithError("cannot open the scratch file");
  std::uint32_t position = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(::write(descriptor, Block().data(), kBlockBytes));
    position = (position + kBlockBytes) % kFileBytes;
    // write(2) moves the descriptor's offset itself; position only tells when 64 blocks have gone
    // by. Without the seek the file would keep growing.
    if (position == 0) ::lseek(descriptor, 0, SEEK_SET);
  }
  ::close(descriptor);
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kBlockBytes);
}

void BM_Posix_ReadBlock(benchmark::State& state) {
  ScratchFile scratch("posix-read");
  {
    auto port = Korrin::CPort::FilePort(scratch.path().c_str(), Korrin::kAccessMode_Write);
    if (!port) return state.SkipWithError("cannot open the scratch file");
    FillWithBlocks(*port);
  }
  const int descriptor = ::open(scratch.path().c_str(), O_RDONLY);
  if (descriptor < 0) return state.SkipWithError("cannot open the scratch file");
  std::vector<unsigned char> block(kBlockBytes);
  std::uint32_t position = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(::read(descriptor, block.data(), kBlockBytes));
    position = (position + kBlockBytes) % kFileBytes;
    // Without this rewind, reads after the 64th would meet the end of the file and return 0 bytes,
    // so the loop would time empty calls.
    if (position == 0) ::lseek(descriptor, 0, SEEK_SET);
  }
  ::close(descriptor);
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kBlockBytes);
}

BENCHMARK(BM_FilePort_WriteBlock)->Name("BlockWrite_1MiB/ours");
BENCHMARK(BM_Posix_WriteBlock)->Name("BlockWrite_1MiB/write(2)");
BENCHMARK(BM_FilePort_ReadBlock)->Name("BlockRead_1MiB/ours");
BENCHMARK(BM_Posix_ReadBlock)->Name("BlockRead_1MiB/read(2)");

}  // namespace
