// The kernels in AVX2, for the processors that have it: 32 bytes or 16 units a register. This
// file alone is compiled with AVX2 enabled, and it holds nothing the rest of the library could
// share (no inline function of a header), so no AVX2 code runs before the processor is asked.
#if defined(__x86_64__)
#include <immintrin.h>

#include "ostrum/transcoding/kernels.h"

namespace ostrum::utility::transcoding {
namespace {

__m256i Load(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }
void Store(void* at, __m256i value) { _mm256_storeu_si256(static_cast<__m256i*>(at), value); }

std::size_t WidenAscii(const char8_t* in, std::size_t count, char16_t* out) {
  std::size_t done = 0;
  for (; count - done >= 32; done += 32) {
    const __m256i bytes = Load(in + done);
    Store(out + done, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
    Store(out + done + 16, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    const unsigned high = static_cast<unsigned>(_mm256_movemask_epi8(bytes));
    if (high != 0) return done + static_cast<unsigned>(__builtin_ctz(high));
  }
  while (done != count && in[done] < 0x80) {
    out[done] = in[done];
    ++done;
  }
  return done;
}

// The two registers' units packed to bytes in order (the packing works within 128-bit lanes).
__m256i PackInOrder(__m256i first, __m256i second) {
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
}

std::size_t NarrowAscii(const char16_t* in, std::size_t count, char8_t* out) {
  const __m256i high = _mm256_set1_epi16(static_cast<short>(0xFF80));
  const __m256i zero = _mm256_setzero_si256();
  std::size_t done = 0;
  for (; count - done >= 32; done += 32) {
    const __m256i first = Load(in + done);
    const __m256i second = Load(in + done + 16);
    Store(out + done, PackInOrder(first, second));
    const __m256i firstAscii = _mm256_cmpeq_epi16(_mm256_and_si256(first, high), zero);
    const __m256i secondAscii = _mm256_cmpeq_epi16(_mm256_and_si256(second, high), zero);
    const __m256i ascii =
        _mm256_permute4x64_epi64(_mm256_packs_epi16(firstAscii, secondAscii), 0xD8);
    const unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(ascii));
    if (mask != 0xFFFFFFFFu) return done + static_cast<unsigned>(__builtin_ctz(~mask));
  }
  while (done != count && in[done] < 0x80) {
    out[done] = static_cast<char8_t>(in[done]);
    ++done;
  }
  return done;
}

// As the SSE2 kernel: three bytes a unit less the savings, summed as compare masks.
std::size_t MeasureUTF8(const char16_t* in, std::size_t count) {
  if (count == 0) return 0;
  std::size_t size = UnitUTF8Size(in[0], 0);
  std::size_t done = 1;
  const __m256i below80 = _mm256_set1_epi16(static_cast<short>(0xFF80));
  const __m256i below800 = _mm256_set1_epi16(static_cast<short>(0xF800));
  const __m256i surrogateBits = _mm256_set1_epi16(static_cast<short>(0xFC00));
  const __m256i lead = _mm256_set1_epi16(static_cast<short>(0xD800));
  const __m256i trail = _mm256_set1_epi16(static_cast<short>(0xDC00));
  const __m256i zero = _mm256_setzero_si256();
  while (count - done >= 16) {
    const std::size_t blocks = (count - done) / 16 < 8192 ? (count - done) / 16 : 8192;
    __m256i saved = zero;
    for (std::size_t block = 0; block < blocks; ++block, done += 16) {
      const __m256i units = Load(in + done);
      const __m256i previous = Load(in + done - 1);
      const __m256i ascii = _mm256_cmpeq_epi16(_mm256_and_si256(units, below80), zero);
      const __m256i small = _mm256_cmpeq_epi16(_mm256_and_si256(units, below800), zero);
      const __m256i paired =
          _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_and_si256(units, surrogateBits), trail),
                           _mm256_cmpeq_epi16(_mm256_and_si256(previous, surrogateBits), lead));
      saved = _mm256_add_epi16(saved, _mm256_add_epi16(_mm256_add_epi16(ascii, small),
                                                       _mm256_add_epi16(paired, paired)));
    }
    const __m256i lanes = _mm256_madd_epi16(saved, _mm256_set1_epi16(-1));
    const __m128i halves =
        _mm_add_epi32(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
    alignas(16) unsigned sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), halves);
    size += blocks * 16 * 3 - (static_cast<std::size_t>(sums[0]) + sums[1] + sums[2] + sums[3]);
  }
  for (; done != count; ++done) size += UnitUTF8Size(in[done], in[done - 1]);
  return size;
}

}  // namespace

const Kernels kAvx2Kernels = {WidenAscii, NarrowAscii, MeasureUTF8};

}  // namespace ostrum::utility::transcoding
#endif
