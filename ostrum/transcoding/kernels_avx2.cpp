// The kernels in AVX2, for the processors that have it: 32 bytes or 16 units a register. This
// file alone is compiled with AVX2 enabled, and it holds nothing the rest of the library could
// share (the header's helpers have internal linkage, so this file's copies are its own), so no
// AVX2 code runs before the processor is asked.
#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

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
  return CopyAsciiFrom(done, in, count, out);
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
  return CopyAsciiFrom(done, in, count, out);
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
    std::size_t asciiBlocks = 0;  // skipped: each saves 2 bytes a unit
    for (std::size_t block = 0; block < blocks; ++block, done += 16) {
      const __m256i units = Load(in + done);
      if (_mm256_testz_si256(units, below80)) {
        ++asciiBlocks;
        continue;
      }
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
    size += blocks * 16 * 3 - asciiBlocks * 16 * 2 -
            (static_cast<std::size_t>(sums[0]) + sums[1] + sums[2] + sums[3]);
  }
  for (; done != count; ++done) size += UnitUTF8Size(in[done], in[done - 1]);
  return size;
}

// For four units, each one byte, two or three (the bits of a mask of the one-byte units, then
// those of the two-byte or one-byte units), the byte shuffle that keeps each unit's bytes from
// its 32-bit lane, in order, and their number. A lane holds a three-byte form in its bytes 0-2,
// a two-byte form in its bytes 1-2 and a one-byte form in its byte 3.
struct Compaction {
  std::uint8_t shuffles[256][16];
  std::uint8_t sizes[256];
};

// Plain arrays rather than std::array: this file must not instantiate a header's inline
// functions, whose one kept copy could then be this file's AVX2 one.
constexpr Compaction MakeCompaction() {
  Compaction compaction{};
  for (unsigned index = 0; index < 256; ++index) {
    std::size_t size = 0;
    for (std::uint8_t& byte : compaction.shuffles[index]) byte = 0x80;
    for (unsigned lane = 0; lane < 4; ++lane) {
      const bool one = (index >> lane & 1) != 0;
      const bool belowThree = (index >> (4 + lane) & 1) != 0;
      const unsigned bytes = one ? 1 : belowThree ? 2 : 3;
      const unsigned first = one ? 3 : belowThree ? 1 : 0;
      for (unsigned byte = first; byte < first + bytes; ++byte) {
        compaction.shuffles[index][size++] = static_cast<std::uint8_t>(lane * 4 + byte);
      }
    }
    compaction.sizes[index] = static_cast<std::uint8_t>(size);
  }
  return compaction;
}
constexpr Compaction kCompaction = MakeCompaction();

__m128i LoadShuffle(unsigned index) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kCompaction.shuffles[index]));
}

// Eight units' UTF-8 forms, each in its 32-bit lane (its bytes from the lowest), moved
// together: `isOne` and `isBelowThree` mark the lanes whose forms have one byte and one or two
// bytes (the rest have three; every lane of `isOne` is also one of `isBelowThree`). All eight
// are written, 28 bytes at most; the count returned is that of the first `wanted`.
[[gnu::always_inline]] inline std::size_t StoreForms(__m256i forms, __m256i isOne,
                                                     __m256i isBelowThree, unsigned wanted,
                                                     char8_t* out) {
  // Each half's marks packed to bytes in the order of a compaction index: the four lanes'
  // one-byte marks, then their below-three marks.
  const __m256i marks = _mm256_packs_epi32(isOne, isBelowThree);
  const unsigned indexes =
      static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(marks, marks)));
  const unsigned first = indexes & 0xFF;
  const unsigned second = indexes >> 16 & 0xFF;
  const __m256i shuffle =
      _mm256_inserti128_si256(_mm256_castsi128_si256(LoadShuffle(first)), LoadShuffle(second), 1);
  const __m256i packed = _mm256_shuffle_epi8(forms, shuffle);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  const std::size_t firstSize = kCompaction.sizes[first];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + firstSize),
                   _mm256_extracti128_si256(packed, 1));
  if (wanted == 8) return firstSize + kCompaction.sizes[second];
  const unsigned kept = (1u << wanted) - 1;
  const unsigned ones = (first & 0xF) | (second & 0xF) << 4;
  const unsigned belowThree = first >> 4 | (second & 0xF0);
  return 3 * wanted - static_cast<unsigned>(__builtin_popcount(ones & kept)) -
         static_cast<unsigned>(__builtin_popcount(belowThree & kept));
}

// A mark on each 32-bit lane whose value is below 1 << bits.
template <int bits>
__m256i IsBelow(__m256i value) {
  return _mm256_cmpeq_epi32(_mm256_srli_epi32(value, bits), _mm256_setzero_si256());
}

// Each unit's forms in its 32-bit lane, as the compaction table takes them: the three-byte form
// E0 | u >> 12, 80 | (u >> 6 & 3F), 80 | (u & 3F) in bytes 0-2, whose last two bytes are the
// two-byte form once byte 1 has the lead's bit 0x40, and the unit itself in byte 3.
[[gnu::always_inline]] inline __m256i MakeForms(__m256i value, __m256i isBelowThree) {
  const __m256i three = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi32(value, 12),
                      _mm256_and_si256(_mm256_slli_epi32(value, 2), _mm256_set1_epi32(0x3F00))),
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi32(value, 16), _mm256_set1_epi32(0x3F0000)),
                      _mm256_set1_epi32(0x8080E0)));
  const __m256i twoLead = _mm256_and_si256(isBelowThree, _mm256_set1_epi32(0x4000));
  return _mm256_or_si256(_mm256_or_si256(three, twoLead), _mm256_slli_epi32(value, 24));
}

// The first `wanted` of eight units, none of which is a surrogate, as UTF-8; returns their
// bytes (all eight units are written).
[[gnu::always_inline]] inline std::size_t EncodeEight(__m128i units, unsigned wanted,
                                                      char8_t* out) {
  const __m256i value = _mm256_cvtepu16_epi32(units);
  const __m256i isBelowThree = IsBelow<11>(value);
  return StoreForms(MakeForms(value, isBelowThree), IsBelow<7>(value), isBelowThree, wanted, out);
}

// As EncodeEight, where the first `wanted` units may hold surrogate pairs, whole: a pair's lead
// stands for the first three of its four bytes and its trail for the last one, so that each
// lane keeps a size of one to three bytes, as the compaction table knows them. The first three
// come from both units: lane i is given unit i + 1 beside it.
[[gnu::always_inline]] inline std::size_t EncodeEightWithPairs(__m128i units, unsigned wanted,
                                                               char8_t* out) {
  const __m256i value = _mm256_cvtepu16_epi32(units);
  const __m256i following = _mm256_cvtepu16_epi32(_mm_srli_si128(units, 2));
  // (lead - 0xD800) << 10 | (trail - 0xDC00), plus 0x10000: F0 | s >> 18, 80 | (s >> 12 & 3F)
  // and 80 | (s >> 6 & 3F) in bytes 0-2.
  const __m256i scalar = _mm256_sub_epi32(_mm256_add_epi32(_mm256_slli_epi32(value, 10), following),
                                          _mm256_set1_epi32((0xD800 << 10) + 0xDC00 - 0x10000));
  const __m256i pairStart = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi32(scalar, 18),
                      _mm256_and_si256(_mm256_srli_epi32(scalar, 4), _mm256_set1_epi32(0x3F00))),
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi32(scalar, 10), _mm256_set1_epi32(0x3F0000)),
                      _mm256_set1_epi32(0x8080F0)));
  const __m256i surrogateBits = _mm256_and_si256(value, _mm256_set1_epi32(0xFC00));
  const __m256i isLead = _mm256_cmpeq_epi32(surrogateBits, _mm256_set1_epi32(0xD800));
  const __m256i isTrail = _mm256_cmpeq_epi32(surrogateBits, _mm256_set1_epi32(0xDC00));
  const __m256i isBelowThree = IsBelow<11>(value);
  const __m256i forms = MakeForms(value, isBelowThree);
  // A trail's one byte, 80 | (trail & 3F), is its three-byte form's byte 2, moved to byte 3.
  const __m256i bytes = _mm256_blendv_epi8(_mm256_blendv_epi8(forms, pairStart, isLead),
                                           _mm256_slli_epi32(forms, 8), isTrail);
  // A trail's one byte is marked below three, as an ASCII unit's is.
  const __m256i isOne = _mm256_or_si256(IsBelow<7>(value), isTrail);
  return StoreForms(bytes, isOne, _mm256_or_si256(isBelowThree, isTrail), wanted, out);
}

// A bit for each of eight units whose lane is all ones.
unsigned UnitMask(__m128i lanes) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())));
}

// Blocks without surrogates go whole (sixteen units from one load where they can); a block with
// them goes up to its first unpaired one (ending the call there), or up to its last unit when that
// is a lead surrogate, so that the next block starts with that pair.
std::size_t EncodeUTF8(const char16_t* in, std::size_t count, char8_t* out, std::size_t& written) {
  const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  const __m128i leadBits = _mm_set1_epi16(static_cast<short>(0xFC00));
  const __m128i lead = _mm_set1_epi16(static_cast<short>(0xD800));
  const __m256i high = _mm256_set1_epi16(static_cast<short>(0xFF80));
  char8_t* const start = out;
  std::size_t done = 0;
  while (count - done >= 8) {
    if (count - done >= 16) {
      const __m256i sixteen = Load(in + done);
      if (_mm256_testz_si256(sixteen, high)) {
        const __m128i packed =
            _mm_packus_epi16(_mm256_castsi256_si128(sixteen), _mm256_extracti128_si256(sixteen, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
        out += 16;
        done += 16;
        continue;
      }
      const __m256i isSurrogate16 = _mm256_cmpeq_epi16(
          _mm256_and_si256(sixteen, _mm256_set1_epi16(static_cast<short>(0xF800))),
          _mm256_set1_epi16(static_cast<short>(0xD800)));
      if (_mm256_testz_si256(isSurrogate16, isSurrogate16)) {
        out += EncodeEight(_mm256_castsi256_si128(sixteen), 8, out);
        out += EncodeEight(_mm256_extracti128_si256(sixteen, 1), 8, out);
        done += 16;
        continue;
      }
    }
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
    const __m128i isSurrogate = _mm_cmpeq_epi16(_mm_and_si128(units, surrogateBits), surrogate);
    if (_mm_testz_si128(isSurrogate, isSurrogate)) {
      out += EncodeEight(units, 8, out);
      done += 8;
      continue;
    }
    // The unpaired surrogates: a lead not followed by a trail, but for one in the last unit,
    // whose trail may start the next block, and a trail that no lead comes before.
    const __m128i surrogateKind = _mm_and_si128(units, leadBits);
    const __m128i isLead = _mm_cmpeq_epi16(surrogateKind, lead);
    const __m128i isTrail =
        _mm_cmpeq_epi16(surrogateKind, _mm_set1_epi16(static_cast<short>(0xDC00)));
    const __m128i unpairedUnits =
        _mm_or_si128(_mm_andnot_si128(_mm_srli_si128(isTrail, 2), isLead),
                     _mm_andnot_si128(_mm_slli_si128(isLead, 2), isTrail));
    const bool lastIsLead = (in[done + 7] & 0xFC00) == 0xD800;
    const unsigned unpaired = UnitMask(unpairedUnits) & (lastIsLead ? 0x7F : 0xFF);
    const unsigned wanted = unpaired != 0 ? static_cast<unsigned>(__builtin_ctz(unpaired))
                            : lastIsLead  ? 7
                                          : 8;
    if (wanted != 0) {
      out += EncodeEightWithPairs(units, wanted, out);
      done += wanted;
    }
    if (unpaired != 0) break;
  }
  written += static_cast<std::size_t>(out - start);
  return done;
}

}  // namespace

const Kernels kAvx2Kernels = {WidenAscii, NarrowAscii, MeasureUTF8, EncodeUTF8};

}  // namespace ostrum::utility::transcoding
#endif
