// Base64 over a 1 MiB block: encoding it, and decoding its text.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "zavo/strings.h"

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

std::vector<unsigned char> RandomBlock() {
  std::mt19937 generator(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<unsigned char> block(kBlockSize);
  for (unsigned char& value : block) value = static_cast<unsigned char>(byte(generator));
  return block;
}

void BM_Base64Encode1MiB(benchmark::State& state) {
  const std::vector<unsigned char> block = RandomBlock();
  for (auto _ : state) {
    String16 text = Korrin::Encode(block);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                          static_cast<long long>(kBlockSize));
}
BENCHMARK(BM_Base64Encode1MiB);

void BM_Base64Decode1MiB(benchmark::State& state) {
  const String16 text = Korrin::Encode(RandomBlock());
  for (auto _ : state) {
    std::vector<unsigned char> block = Korrin::Decode(text);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                          static_cast<long long>(kBlockSize));
}
BENCHMARK(BM_Base64Decode1MiB);

}  // namespace
