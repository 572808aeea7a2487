// What the AVX2 kernels share: loads and stores, registers made from two halves, and lane
// constants made at compile time. Include it only from files compiled with AVX2 enabled.
//
// Everything here is internal to each file that includes it, so that no copy compiled with
// AVX2 is ever shared with code that runs before the processor is asked (the linker keeps one
// copy of an inline function, from whichever file it likes). For the same reason the lane
// constants are plain arrays rather than std::array, whose inline members would be shared.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace ostrum::avx2 {
namespace {

// The lanes of one register of kBytes bytes (32, or 16 for an SSE register).
template <class Lane, std::size_t kBytes = 32>
struct LaneBlock {
  static constexpr std::size_t kCount = kBytes / sizeof(Lane);
  Lane lanes[kCount];
};

// Every lane `value`.
template <class Lane, std::size_t kBytes = 32>
constexpr LaneBlock<Lane, kBytes> Splat(Lane value) {
  LaneBlock<Lane, kBytes> block{};
  for (Lane& lane : block.lanes) lane = value;
  return block;
}

// The 16-byte `pattern` in both halves of a register: the byte shuffles and look-ups of AVX2
// work within each half.
template <class Lane>
constexpr LaneBlock<Lane> BothHalves(const Lane (&pattern)[16 / sizeof(Lane)]) {
  LaneBlock<Lane> block{};
  for (std::size_t index = 0; index < LaneBlock<Lane>::kCount; ++index) {
    block.lanes[index] = pattern[index % (16 / sizeof(Lane))];
  }
  return block;
}

inline __m256i Load(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }
inline void Store(void* at, __m256i value) {
  _mm256_storeu_si256(static_cast<__m256i*>(at), value);
}
inline __m128i Load128(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }
inline void Store128(void* at, __m128i value) {
  _mm_storeu_si128(static_cast<__m128i*>(at), value);
}
// The first eight bytes at `at` in the low half, zeros above.
inline __m128i Load64(const void* at) { return _mm_loadl_epi64(static_cast<const __m128i*>(at)); }

// A block's lanes, loaded from memory.
template <class Lane>
inline __m256i Lanes(const LaneBlock<Lane>& block) {
  return Load(block.lanes);
}
template <class Lane>
inline __m128i Lanes(const LaneBlock<Lane, 16>& block) {
  return Load128(block.lanes);
}

// A block of bytes as a register constant, which the compiler folds as it does a literal one.
template <LaneBlock<std::int8_t> kBlock, std::size_t... kIndexes>
inline __m256i ByteConstant(std::index_sequence<kIndexes...> /*indexes*/) {
  return _mm256_setr_epi8(static_cast<char>(kBlock.lanes[kIndexes])...);
}
template <LaneBlock<std::int8_t> kBlock>
inline __m256i ByteConstant() {
  return ByteConstant<kBlock>(std::make_index_sequence<32>());
}

// One register from two halves: `low` in bytes 0-15, `high` in 16-31.
inline __m256i Halves(__m128i low, __m128i high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// The two registers' 16-bit lanes packed to bytes with unsigned saturation, in order (the
// packing itself works within halves).
inline __m256i PackInOrder(__m256i first, __m256i second) {
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
}

}  // namespace
}  // namespace ostrum::avx2

#endif
