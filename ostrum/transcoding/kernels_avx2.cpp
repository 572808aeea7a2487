// The ASCII kernels in AVX2, 32 bytes or 16 units a register, and the table of the AVX2
// kernels. Like every AVX2 file it is compiled with AVX2 enabled and shares no code with the
// rest of the library (see avx2.h), so no AVX2 code runs before the processor is asked.
#if defined(__x86_64__)
#include "ostrum/transcoding/kernels_avx2.h"

#include "ostrum/transcoding/avx2.h"
#include "ostrum/transcoding/kernels.h"

namespace ostrum::utility::transcoding {
namespace avx2 {

using namespace ostrum::avx2;

std::size_t WidenAscii(const char8_t* in, std::size_t count, char16_t* out) {
  std::size_t done = 0;
  for (; count - done >= 32; done += 32) {
    const __m256i bytes = Load(in + done);
    Store(out + done, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
    Store(out + done + 16, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    const auto high = static_cast<unsigned>(_mm256_movemask_epi8(bytes));
    if (high != 0) return done + static_cast<unsigned>(__builtin_ctz(high));
  }
  return CopyAsciiFrom(done, in, count, out);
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
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(ascii));
    if (mask != 0xFFFFFFFFu) return done + static_cast<unsigned>(__builtin_ctz(~mask));
  }
  return CopyAsciiFrom(done, in, count, out);
}

}  // namespace avx2

const Kernels kAvx2Kernels = {avx2::WidenAscii, avx2::NarrowAscii, avx2::EncodeUTF8,
                              avx2::DecodeUTF8, avx2::DecodeUTF8Blocks};

}  // namespace ostrum::utility::transcoding
#endif
