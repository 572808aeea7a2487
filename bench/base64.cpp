// Base64 over a 1 MiB block: encoding it, and decoding its text, beside OpenSSL's
// EVP_EncodeBlock and EVP_DecodeBlock on the same block. Each side returns a new result as ours
// does. Ours writes UTF-16 text with a line break every 76 characters; OpenSSL writes 8-bit
// text on one line, and decodes that text. The `memcpy` rows copy our text into a new string:
// the memory traffic of the text alone, which no pass that reads or writes it can beat. Rows
// are named <direction>_1MiB/<who>; throughput counts the block's bytes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "peer_support.h"
#include "zavo/strings.h"

#ifdef ZAVO_BENCH_HAVE_OPENSSL
#include <openssl/evp.h>
#endif

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

const std::vector<unsigned char>& RandomBlock() {
  static const std::vector<unsigned char> block = [] {
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<unsigned char> bytes(kBlockSize);
    for (unsigned char& value : bytes) value = static_cast<unsigned char>(byte(generator));
    return bytes;
  }();
  return block;
}

void CountBlockBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                          static_cast<long long>(kBlockSize));
}

void Encode(benchmark::State& state) {
  const std::vector<unsigned char>& block = RandomBlock();
  for (auto _ : state) {
    String16 text = Korrin::Encode(block);
    benchmark::DoNotOptimize(text.data());
  }
  CountBlockBytes(state);
}
BENCHMARK(Encode)->Name("Base64Encode_1MiB/ours");

void Decode(benchmark::State& state) {
  const String16 text = Korrin::Encode(RandomBlock());
  for (auto _ : state) {
    std::vector<unsigned char> block = Korrin::Decode(text);
    benchmark::DoNotOptimize(block.data());
  }
  CountBlockBytes(state);
}
BENCHMARK(Decode)->Name("Base64Decode_1MiB/ours");

void CopyText(benchmark::State& state) {
  const String16 text = Korrin::Encode(RandomBlock());
  for (auto _ : state) {
    String16 copy = text;
    benchmark::DoNotOptimize(copy.data());
  }
  CountBlockBytes(state);
}
BENCHMARK(CopyText)->Name("Base64Encode_1MiB/memcpy");
BENCHMARK(CopyText)->Name("Base64Decode_1MiB/memcpy");

#ifdef ZAVO_BENCH_HAVE_OPENSSL
std::string OpenSSLEncode(const std::vector<unsigned char>& block) {
  // Four characters for every three bytes, and the terminating zero that OpenSSL writes.
  std::string text((block.size() + 2) / 3 * 4 + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), block.data(),
                                     static_cast<int>(block.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void OpenSSLEncodeBlock(benchmark::State& state) {
  const std::vector<unsigned char>& block = RandomBlock();
  for (auto _ : state) {
    std::string text = OpenSSLEncode(block);
    benchmark::DoNotOptimize(text.data());
  }
  CountBlockBytes(state);
}

// EVP_DecodeBlock keeps the zero bytes that padding stands for; they are cut as a caller would.
void OpenSSLDecodeBlock(benchmark::State& state) {
  const std::string text = OpenSSLEncode(RandomBlock());
  const std::size_t padding = text.size() - text.find_last_not_of('=') - 1;
  for (auto _ : state) {
    std::vector<unsigned char> block(text.size() / 4 * 3);
    const int length =
        EVP_DecodeBlock(block.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    block.resize(length < 0 ? 0 : static_cast<std::size_t>(length) - padding);
    benchmark::DoNotOptimize(block.data());
  }
  CountBlockBytes(state);
}
#else
void OpenSSLEncodeBlock(benchmark::State& state) { bench::SkipMissingPeer(state, "OpenSSL"); }
void OpenSSLDecodeBlock(benchmark::State& state) { bench::SkipMissingPeer(state, "OpenSSL"); }
#endif
BENCHMARK(OpenSSLEncodeBlock)->Name("Base64Encode_1MiB/OpenSSL");
BENCHMARK(OpenSSLDecodeBlock)->Name("Base64Decode_1MiB/OpenSSL");

}  // namespace
