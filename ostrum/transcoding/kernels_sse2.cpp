// The kernels in SSE2, which every x86-64 processor has: 16 bytes or 8 units a register.
#if defined(__x86_64__)
#include <emmintrin.h>

#include "ostrum/transcoding/kernels.h"

namespace ostrum::utility::transcoding {
namespace {

__m128i Load(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }
void Store(void* at, __m128i value) { _mm_storeu_si128(static_cast<__m128i*>(at), value); }

// Whole blocks are widened in full; a block with a non-ASCII byte is still written whole (it
// lies inside the range) and the count stops at its first non-ASCII byte.
std::size_t WidenAscii(const char8_t* in, std::size_t count, char16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  std::size_t done = 0;
  for (; count - done >= 16; done += 16) {
    const __m128i bytes = Load(in + done);
    Store(out + done, _mm_unpacklo_epi8(bytes, zero));
    Store(out + done + 8, _mm_unpackhi_epi8(bytes, zero));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high != 0) return done + static_cast<unsigned>(__builtin_ctz(high));
  }
  return CopyAsciiFrom(done, in, count, out);
}

// A mask with one bit a unit of the 16 units at `in`, set for ASCII.
unsigned AsciiUnits(__m128i first, __m128i second) {
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i firstAscii = _mm_cmpeq_epi16(_mm_and_si128(first, high), _mm_setzero_si128());
  const __m128i secondAscii = _mm_cmpeq_epi16(_mm_and_si128(second, high), _mm_setzero_si128());
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(firstAscii, secondAscii)));
}

std::size_t NarrowAscii(const char16_t* in, std::size_t count, char8_t* out) {
  std::size_t done = 0;
  for (; count - done >= 16; done += 16) {
    const __m128i first = Load(in + done);
    const __m128i second = Load(in + done + 8);
    Store(out + done, _mm_packus_epi16(first, second));
    const unsigned ascii = AsciiUnits(first, second);
    if (ascii != 0xFFFF) return done + static_cast<unsigned>(__builtin_ctz(~ascii));
  }
  return CopyAsciiFrom(done, in, count, out);
}

}  // namespace

const Kernels kSse2Kernels = {WidenAscii, NarrowAscii, nullptr, nullptr, nullptr};

}  // namespace ostrum::utility::transcoding
#endif
