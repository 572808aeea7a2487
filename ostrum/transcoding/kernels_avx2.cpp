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

// The encoder's constants, in 16-bit lanes but for the order of the compaction marks (see
// EncodeUTF8).
struct EncodeConstants {
  // The bits of a unit at or above 0x80, at or above 0x800 (which a surrogate's are too), and
  // those that tell a lead surrogate from a trail.
  std::uint16_t notAscii[16] = {0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80,
                                0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80};
  std::uint16_t notTwoBytes[16] = {0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800,
                                   0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800};
  std::uint16_t kindBits[16] = {0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00,
                                0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00};
  std::uint16_t lead[16] = {0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800,
                            0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800};
  std::uint16_t trail[16] = {0xDC00, 0xDC00, 0xDC00, 0xDC00, 0xDC00, 0xDC00, 0xDC00, 0xDC00,
                             0xDC00, 0xDC00, 0xDC00, 0xDC00, 0xDC00, 0xDC00, 0xDC00, 0xDC00};
  // A three-byte form's first two bytes: the second's bits, both markers, and the bit that
  // turns the second into a two-byte lead; its third byte's bits and marker.
  std::uint16_t secondBits[16] = {0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00,
                                  0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00, 0x3F00};
  std::uint16_t threeMarkers[16] = {0x80E0, 0x80E0, 0x80E0, 0x80E0, 0x80E0, 0x80E0,
                                    0x80E0, 0x80E0, 0x80E0, 0x80E0, 0x80E0, 0x80E0,
                                    0x80E0, 0x80E0, 0x80E0, 0x80E0};
  std::uint16_t twoByteLeadBit[16] = {0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,
                                      0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,
                                      0x4000, 0x4000, 0x4000, 0x4000};
  std::uint16_t lowSix[16] = {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
                              0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};
  std::uint16_t continuation[16] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
                                    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
  // For a pair: a lead's ten bits, the plane's offset added to them (s >> 10 for the pair's
  // value s), the first two bytes' markers, and the bits of the third byte from each unit.
  std::uint16_t lowTen[16] = {0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF,
                              0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF, 0x3FF};
  std::uint16_t planeOffset[16] = {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
                                   0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40};
  std::uint16_t fourMarkers[16] = {0x80F0, 0x80F0, 0x80F0, 0x80F0, 0x80F0, 0x80F0,
                                   0x80F0, 0x80F0, 0x80F0, 0x80F0, 0x80F0, 0x80F0,
                                   0x80F0, 0x80F0, 0x80F0, 0x80F0};
  std::uint16_t thirdFromLead[16] = {0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30,
                                     0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30};
  std::uint16_t thirdFromTrail[16] = {0xF, 0xF, 0xF, 0xF, 0xF, 0xF, 0xF, 0xF,
                                      0xF, 0xF, 0xF, 0xF, 0xF, 0xF, 0xF, 0xF};
  // In each half, the marks of eight units packed as bytes (eight one-byte marks, then eight
  // below-three marks) put in the order of two compaction indexes.
  std::uint8_t markOrder[32] = {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15,
                                0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15};
};
constexpr EncodeConstants kEncode{};

template <class Lane>
__m256i Lanes(const Lane (&lanes)[32 / sizeof(Lane)]) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
}

// One register from two halves: `low` in bytes 0-15, `high` in 16-31.
__m256i Halves(__m128i low, __m128i high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

__m128i LoadShuffle(unsigned index) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kCompaction.shuffles[index]));
}

// Sixteen units' forms and their marks, in 16-bit lanes: the first two bytes of each unit's
// 32-bit lane (see Compaction) in `firstTwo`, the last two in `lastTwo`; the units of one
// byte, and those of one or two.
struct Forms {
  __m256i firstTwo;
  __m256i lastTwo;
  __m256i isOne;
  __m256i isBelowThree;
};

// The forms of sixteen units that are not surrogates: the three-byte form
// E0 | u >> 12, 80 | (u >> 6 & 3F), 80 | (u & 3F), whose last two bytes are the two-byte form
// once the second has the lead's bit 0x40, and the unit itself in the last byte.
[[gnu::always_inline]] inline Forms PlainForms(__m256i units, __m256i aboveTwo,
                                               const EncodeConstants& constants) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i isBelowThree = _mm256_cmpeq_epi16(aboveTwo, zero);
  const __m256i firstTwo = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi16(units, 12),
                      _mm256_and_si256(_mm256_slli_epi16(units, 2), Lanes(constants.secondBits))),
      _mm256_or_si256(Lanes(constants.threeMarkers),
                      _mm256_and_si256(isBelowThree, Lanes(constants.twoByteLeadBit))));
  const __m256i lastTwo = _mm256_or_si256(
      _mm256_or_si256(_mm256_and_si256(units, Lanes(constants.lowSix)),
                      Lanes(constants.continuation)),
      _mm256_slli_epi16(units, 8));
  const __m256i isOne =
      _mm256_cmpeq_epi16(_mm256_and_si256(units, Lanes(constants.notAscii)), zero);
  return {firstTwo, lastTwo, isOne, isBelowThree};
}

// The forms of sixteen units whose surrogates are paired (leads and trails marked in `isLead`
// and `isTrail`; a lead's trail is the next unit): a pair's lead stands for the first three of
// its four bytes and its trail for the last one, so that each lane keeps a size of one to three
// bytes, as the compaction table knows them. With h = s >> 10 for the pair's value s (its
// lead's ten bits plus 0x40), the lead's bytes are F0 | h >> 8, 80 | (h >> 2 & 3F) and
// 80 | (h & 3) << 4 | (trail >> 6 & F); the trail's one byte, 80 | (trail & 3F), is its own
// third byte, moved to the last.
[[gnu::always_inline]] inline Forms PairForms(__m256i units, __m256i aboveTwo, __m256i isLead,
                                              __m256i isTrail, __m256i following,
                                              const EncodeConstants& constants) {
  const Forms plain = PlainForms(units, aboveTwo, constants);
  const __m256i h = _mm256_add_epi16(_mm256_and_si256(units, Lanes(constants.lowTen)),
                                     Lanes(constants.planeOffset));
  const __m256i leadFirstTwo = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi16(h, 8),
                      _mm256_and_si256(_mm256_slli_epi16(h, 6), Lanes(constants.secondBits))),
      Lanes(constants.fourMarkers));
  const __m256i leadThird = _mm256_or_si256(
      _mm256_or_si256(
          _mm256_and_si256(_mm256_slli_epi16(h, 4), Lanes(constants.thirdFromLead)),
          _mm256_and_si256(_mm256_srli_epi16(following, 6), Lanes(constants.thirdFromTrail))),
      Lanes(constants.continuation));
  const __m256i lastTwo = _mm256_blendv_epi8(plain.lastTwo, leadThird, isLead);
  return {_mm256_blendv_epi8(plain.firstTwo, leadFirstTwo, isLead),
          _mm256_blendv_epi8(lastTwo, _mm256_slli_epi16(lastTwo, 8), isTrail),
          _mm256_or_si256(plain.isOne, isTrail), _mm256_or_si256(plain.isBelowThree, isTrail)};
}

// The UTF-8 size of the first `wanted` of sixteen units, from their compaction indexes.
unsigned SizeOfFirst(unsigned indexes, unsigned wanted) {
  unsigned ones = 0;
  unsigned belowThree = 0;
  for (unsigned group = 0; group < 4; ++group) {
    const unsigned index = indexes >> (8 * group) & 0xFF;
    ones |= (index & 0xF) << (4 * group);
    belowThree |= (index >> 4) << (4 * group);
  }
  const unsigned kept = (1u << wanted) - 1;
  return 3 * wanted - static_cast<unsigned>(__builtin_popcount(ones & kept)) -
         static_cast<unsigned>(__builtin_popcount(belowThree & kept));
}

// Writes the first `wanted` (1 to 16) units' forms, four units' bytes moved together by each
// compaction shuffle, and returns their size. Only the groups of four that hold one of them are
// stored, each store 16 bytes, so the last reaches at most 15 bytes past the bytes wanted.
[[gnu::always_inline]] inline std::size_t StoreForms(const Forms& forms, unsigned wanted,
                                                     const EncodeConstants& constants,
                                                     char8_t* out) {
  // Each 32-bit lane's bytes, the first two then the last two: units 0-3 and 8-11 in `low`,
  // 4-7 and 12-15 in `high`.
  const __m256i low = _mm256_unpacklo_epi16(forms.firstTwo, forms.lastTwo);
  const __m256i high = _mm256_unpackhi_epi16(forms.firstTwo, forms.lastTwo);
  // A compaction index a byte, for units 0-3, 4-7, 8-11 and 12-15.
  const unsigned indexes = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_shuffle_epi8(
      _mm256_packs_epi16(forms.isOne, forms.isBelowThree), Lanes(constants.markOrder))));
  const unsigned first = indexes & 0xFF;
  const unsigned second = indexes >> 8 & 0xFF;
  const unsigned third = indexes >> 16 & 0xFF;
  const unsigned fourth = indexes >> 24;
  const __m256i lowPacked =
      _mm256_shuffle_epi8(low, Halves(LoadShuffle(first), LoadShuffle(third)));
  const __m256i highPacked =
      _mm256_shuffle_epi8(high, Halves(LoadShuffle(second), LoadShuffle(fourth)));
  const std::size_t firstEnd = kCompaction.sizes[first];
  const std::size_t secondEnd = firstEnd + kCompaction.sizes[second];
  const std::size_t thirdEnd = secondEnd + kCompaction.sizes[third];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(lowPacked));
  if (wanted == 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + firstEnd),
                     _mm256_castsi256_si128(highPacked));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + secondEnd),
                     _mm256_extracti128_si256(lowPacked, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + thirdEnd),
                     _mm256_extracti128_si256(highPacked, 1));
    return thirdEnd + kCompaction.sizes[fourth];
  }
  if (wanted > 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + firstEnd),
                     _mm256_castsi256_si128(highPacked));
  }
  if (wanted > 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + secondEnd),
                     _mm256_extracti128_si256(lowPacked, 1));
  }
  if (wanted > 12) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + thirdEnd),
                     _mm256_extracti128_si256(highPacked, 1));
  }
  return SizeOfFirst(indexes, wanted);
}

// Sixteen units moved by one unit toward the start (the last becoming zero), or toward the end
// (the first becoming zero).
__m256i Following(__m256i units) {
  return _mm256_alignr_epi8(_mm256_permute2x128_si256(units, units, 0x81), units, 2);
}
__m256i Preceding(__m256i units) {
  return _mm256_alignr_epi8(units, _mm256_permute2x128_si256(units, units, 0x08), 14);
}

// What one step of the encoder did: the units it encoded, the bytes it wrote, and whether it
// stopped at an unpaired surrogate.
struct EncodeStep {
  unsigned units;
  std::size_t bytes;
  bool unpaired;
};

// Encodes the first of `available` (8 to 16) units in `units`, the rest zero: all of them when
// there is no surrogate among them; otherwise up to the first unpaired one, or, when all 16 are
// the text's and the last is a lead, up to that lead, so that the next step starts with its
// pair. (Zeros past `available` make a lead before them unpaired, as the text's end does.)
[[gnu::always_inline]] inline EncodeStep EncodeSixteen(__m256i units, unsigned available,
                                                       const EncodeConstants& constants,
                                                       char8_t* out) {
  if (_mm256_testz_si256(units, Lanes(constants.notAscii))) {
    const __m128i packed =
        _mm_packus_epi16(_mm256_castsi256_si128(units), _mm256_extracti128_si256(units, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
    return {available, available, false};
  }
  const __m256i aboveTwo = _mm256_and_si256(units, Lanes(constants.notTwoBytes));
  const __m256i isSurrogate = _mm256_cmpeq_epi16(aboveTwo, Lanes(constants.lead));
  if (_mm256_testz_si256(isSurrogate, isSurrogate)) {
    return {available, StoreForms(PlainForms(units, aboveTwo, constants), available, constants, out),
            false};
  }
  // The unpaired surrogates: a lead not followed by a trail (but for one in the last unit of
  // a full block, whose trail may start the next block), and a trail no lead comes before.
  const __m256i kind = _mm256_and_si256(units, Lanes(constants.kindBits));
  const __m256i isLead = _mm256_cmpeq_epi16(kind, Lanes(constants.lead));
  const __m256i isTrail = _mm256_cmpeq_epi16(kind, Lanes(constants.trail));
  const __m256i unpairedUnits =
      _mm256_or_si256(_mm256_andnot_si256(Following(isTrail), isLead),
                      _mm256_andnot_si256(Preceding(isLead), isTrail));
  unsigned unpaired = static_cast<unsigned>(_mm256_movemask_epi8(unpairedUnits));  // 2 bits a unit
  unsigned wanted = available;
  if (available == 16) {
    const bool lastIsLead = (static_cast<unsigned>(_mm256_movemask_epi8(isLead)) >> 31) != 0;
    if (lastIsLead) {
      unpaired &= 0x3FFFFFFF;
      wanted = 15;
    }
  }
  if (unpaired != 0) wanted = static_cast<unsigned>(__builtin_ctz(unpaired)) / 2;
  if (wanted == 0) return {0, 0, true};
  const Forms forms = PairForms(units, aboveTwo, isLead, isTrail, Following(units), constants);
  // A whole block, the common case, apart: its stores then need no count of a part.
  if (wanted == 16) return {16, StoreForms(forms, 16, constants, out), false};
  return {wanted, StoreForms(forms, wanted, constants, out), unpaired != 0};
}

// Sixteen units a step; the last 8 to 15 go as one more step from a copy filled up with zeros.
std::size_t EncodeUTF8(const char16_t* in, std::size_t count, char8_t* out, std::size_t& written) {
  // The constants are read through a pointer whose target the optimiser cannot see, as in
  // DecodeUTF8: otherwise it makes several of them again from immediates at every step.
  const EncodeConstants* constants = &kEncode;
  asm("" : "+r"(constants));
  char8_t* const start = out;
  std::size_t done = 0;
  for (;;) {
    const std::size_t left = count - done;
    EncodeStep step{};
    if (left >= 16) {
      step = EncodeSixteen(Load(in + done), 16, *constants, out);
    } else if (left >= 8) {
      alignas(32) char16_t last[16] = {};
      for (std::size_t unit = 0; unit < left; ++unit) last[unit] = in[done + unit];
      step = EncodeSixteen(Load(last), static_cast<unsigned>(left), *constants, out);
    } else {
      break;
    }
    done += step.units;
    out += step.bytes;
    if (step.unpaired || left < 16) break;
  }
  written += static_cast<std::size_t>(out - start);
  return done;
}

// For decoding: the positions of the set bits of each byte value, in order (then the same plus
// 8, for a window's second half); for c starts in a window's first half, the shuffle that puts
// the second half's positions right after them; and for four 32-bit lanes, each holding one
// unit or a surrogate pair (the bits of a mask), the shuffle that moves their units together.
struct DecodeTables {
  std::uint8_t starts[256][16];
  std::uint8_t merges[9][16];
  std::uint8_t units[16][16];
};

constexpr DecodeTables MakeDecodeTables() {
  DecodeTables tables{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    unsigned found = 0;
    for (std::uint8_t& byte : tables.starts[bits]) byte = 0x80;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((bits >> bit & 1) == 0) continue;
      tables.starts[bits][found] = static_cast<std::uint8_t>(bit);
      tables.starts[bits][8 + found] = static_cast<std::uint8_t>(8 + bit);
      ++found;
    }
  }
  for (unsigned first = 0; first <= 8; ++first) {
    for (unsigned index = 0; index < 16; ++index) {
      const unsigned from = index < first ? index : 8 + index - first;
      tables.merges[first][index] = static_cast<std::uint8_t>(from < 16 ? from : 0x80);
    }
  }
  for (unsigned pairs = 0; pairs < 16; ++pairs) {
    unsigned size = 0;
    for (std::uint8_t& byte : tables.units[pairs]) byte = 0x80;
    for (unsigned lane = 0; lane < 4; ++lane) {
      const unsigned bytes = (pairs >> lane & 1) != 0 ? 4 : 2;
      for (unsigned byte = 0; byte < bytes; ++byte) {
        tables.units[pairs][size++] = static_cast<std::uint8_t>(lane * 4 + byte);
      }
    }
  }
  return tables;
}
constexpr DecodeTables kDecodeTables = MakeDecodeTables();

// The decoder's constants, each as wide as the register it is loaded into. In the full step
// each 32-bit lane holds a character's last four bytes, the last one highest.
struct DecodeConstants {
  // Per lane, by the length of its character (its next start less its own, 5 standing for any
  // longer): the bits of its bytes that hold the value; the lead's marker bits and the marker
  // they must equal (none for 0 or 5); the smallest value of that length (shortest form).
  std::uint32_t payload[8] = {0, 0x7F000000, 0x3F1F0000, 0x3F3F0F00, 0x3F3F3F07, 0, 0, 0};
  std::uint32_t leadBits[8] = {0, 0x80000000, 0xE00000, 0xF000, 0xF8, 0, 0, 0};
  std::uint32_t leadMarker[8] = {1, 0, 0xC00000, 0xE000, 0xF0, 1, 1, 1};
  std::uint32_t minimum[8] = {0, 0, 0x80, 0x800, 0x10000, 0, 0, 0};
  // Lane i's bytes are the four before the start of character i + 1.
  std::uint8_t spread[32] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                             4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7};
  std::uint32_t byteInLane[8] = {0xFFFEFDFC, 0xFFFEFDFC, 0xFFFEFDFC, 0xFFFEFDFC,
                                 0xFFFEFDFC, 0xFFFEFDFC, 0xFFFEFDFC, 0xFFFEFDFC};
  // maddubs weights (64, 1) for each byte pair, then madd weights (4096, 1) for each pair.
  std::uint32_t byteWeights[8] = {0x01400140, 0x01400140, 0x01400140, 0x01400140,
                                  0x01400140, 0x01400140, 0x01400140, 0x01400140};
  std::uint32_t pairWeights[8] = {0x11000, 0x11000, 0x11000, 0x11000,
                                  0x11000, 0x11000, 0x11000, 0x11000};
  std::uint32_t largest[8] = {0x10FFFF, 0x10FFFF, 0x10FFFF, 0x10FFFF,
                              0x10FFFF, 0x10FFFF, 0x10FFFF, 0x10FFFF};
  std::uint32_t surrogateTop[8] = {0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B};  // >> 11
  std::uint32_t belowPair[8] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  // A pair: 0xD800 + ((value - 0x10000) >> 10) low, 0xDC00 | (value & 0x3FF) high.
  std::uint32_t pairBase[8] = {0xDC00D7C0, 0xDC00D7C0, 0xDC00D7C0, 0xDC00D7C0,
                               0xDC00D7C0, 0xDC00D7C0, 0xDC00D7C0, 0xDC00D7C0};
  std::uint32_t trailBits[8] = {0x3FF0000, 0x3FF0000, 0x3FF0000, 0x3FF0000,
                                0x3FF0000, 0x3FF0000, 0x3FF0000, 0x3FF0000};
  // For the short step (16 bytes or 16-bit lanes): the lead's length by its top four bits
  // (none for a continuation or a four-byte lead), the least value of each length as low and
  // high bytes, and the top five bits of a surrogate.
  std::uint8_t leadLength[16] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 2, 2, 3, 0};
  std::uint8_t leastLow[16] = {0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::uint8_t leastHigh[16] = {0, 0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::uint16_t shortSurrogateTop[16] = {0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B,
                                         0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B};
  std::uint8_t ones[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::uint8_t twos[16] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  std::uint8_t threes[16] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  std::uint8_t fives[16] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  std::uint8_t lowNibble[16] = {0xF, 0xF, 0xF, 0xF, 0xF, 0xF, 0xF, 0xF,
                                0xF, 0xF, 0xF, 0xF, 0xF, 0xF, 0xF, 0xF};
  std::uint8_t lowSeven[16] = {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F,
                               0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F};
  std::uint8_t lowSix[16] = {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
                             0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};
  std::uint8_t bitFive[16] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                              0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
  std::uint8_t fourByteLead[16] = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0,
                                   0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
};
constexpr DecodeConstants kDecode{};

__m128i Bytes(const std::uint8_t (&bytes)[16]) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

__m128i LoadRow(const std::uint8_t* row) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
}

__m128i LoadHalfRow(const std::uint8_t* row) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
}

// The positions of the characters' starts (bytes that are not continuations) in a 16-byte
// window, in order, in the bytes of a register; the bytes past the last start are not given.
__m128i StartPositions(unsigned starts) {
  const unsigned first = starts & 0xFF;
  const unsigned second = starts >> 8;
  const __m128i halves = _mm_unpacklo_epi64(LoadHalfRow(kDecodeTables.starts[first]),
                                            LoadHalfRow(kDecodeTables.starts[second] + 8));
  return _mm_shuffle_epi8(
      halves, LoadRow(kDecodeTables.merges[static_cast<unsigned>(__builtin_popcount(first))]));
}

// One bit a byte of the `size` bytes at `in` (16 or 64), set where a character starts:
// at every byte that is not a continuation (0x80-0xBF, as signed bytes -128 to -65).
std::uint64_t StartBits(const char8_t* in, std::size_t size) {
  const __m256i belowContinuation = _mm256_set1_epi8(-64);
  if (size == 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    return ~static_cast<unsigned>(_mm_movemask_epi8(
               _mm_cmpgt_epi8(_mm256_castsi256_si128(belowContinuation), bytes))) &
           0xFFFF;
  }
  const auto continuations = [&](std::size_t at) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpgt_epi8(belowContinuation, Load(in + at))));
  };
  return ~(static_cast<std::uint64_t>(continuations(32)) << 32 | continuations(0));
}

// What one step of the decoder did: the bytes it decoded, the units it wrote, and whether it
// decoded every character it gathered.
struct DecodeStep {
  std::size_t bytes;
  std::size_t units;
  bool whole;
};

// Byte `index` of `bytes`.
unsigned ByteAt(__m128i bytes, unsigned index) {
  return static_cast<unsigned>(_mm_cvtsi128_si32(
             _mm_shuffle_epi8(bytes, _mm_cvtsi32_si128(static_cast<int>(index))))) &
         0xFF;
}

// One step on the 16-byte window `window`, whose character starts are `starts` (bit 0 set, and
// at least one more): the first eight characters that end inside it (fewer if fewer do) are
// gathered into 32-bit lanes, decoded and checked all at once, and the UTF-16 units of those
// before the first bad one are written (with 16 units of room). The constants are read through
// `constants` (see DecodeUTF8).
[[gnu::always_inline]] inline DecodeStep DecodeWindow(__m128i window, unsigned starts,
                                                      const DecodeConstants& constants,
                                                      char16_t* out) {
  const unsigned found = static_cast<unsigned>(__builtin_popcount(starts));
  const unsigned gathered = found <= 8 ? found - 1 : 8;
  const __m128i positions = StartPositions(starts);
  const __m128i nextStarts = _mm_srli_si128(positions, 1);
  const __m128i lengths = _mm_min_epu8(_mm_sub_epi8(nextStarts, positions), Bytes(constants.fives));
  const __m256i gather = _mm256_add_epi8(
      _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(nextStarts), Lanes(constants.spread)),
      Lanes(constants.byteInLane));
  const __m256i bytes = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(window), gather);
  const __m256i length = _mm256_cvtepu8_epi32(lengths);
  const auto rule = [&](const std::uint32_t(&lanes)[8]) {
    return _mm256_permutevar8x32_epi32(Lanes(lanes), length);
  };
  // (first << 6 | second) << 12 | (third << 6 | fourth), the bits not in the value zero.
  const __m256i value =
      _mm256_madd_epi16(_mm256_maddubs_epi16(_mm256_and_si256(bytes, rule(constants.payload)),
                                             Lanes(constants.byteWeights)),
                        Lanes(constants.pairWeights));
  const __m256i leadGood = _mm256_cmpeq_epi32(_mm256_and_si256(bytes, rule(constants.leadBits)),
                                              rule(constants.leadMarker));
  const __m256i bad = _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpgt_epi32(rule(constants.minimum), value),
                      _mm256_cmpgt_epi32(value, Lanes(constants.largest))),
      _mm256_cmpeq_epi32(_mm256_srli_epi32(value, 11), Lanes(constants.surrogateTop)));
  const unsigned goodLanes = static_cast<unsigned>(
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_andnot_si256(bad, leadGood))));

  // Each lane's unit, or its surrogate pair (lead in the low half), then moved together.
  const __m256i isPair = _mm256_cmpgt_epi32(value, Lanes(constants.belowPair));
  const __m256i pair =
      _mm256_or_si256(_mm256_add_epi32(_mm256_srli_epi32(value, 10), Lanes(constants.pairBase)),
                      _mm256_and_si256(_mm256_slli_epi32(value, 16), Lanes(constants.trailBits)));
  const __m256i laneUnits = _mm256_blendv_epi8(value, pair, isPair);
  const unsigned pairLanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(isPair)));
  const __m256i shuffle = Halves(LoadRow(kDecodeTables.units[pairLanes & 0xF]),
                                 LoadRow(kDecodeTables.units[pairLanes >> 4]));
  const __m256i packed = _mm256_shuffle_epi8(laneUnits, shuffle);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  const unsigned firstUnits = 4 + static_cast<unsigned>(__builtin_popcount(pairLanes & 0xF));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + firstUnits),
                   _mm256_extracti128_si256(packed, 1));

  // The bytes a whole step takes come from the starts alone, so that the next step need not
  // wait for the checks.
  const unsigned wanted = (1u << gathered) - 1;
  const unsigned good =
      (goodLanes & wanted) == wanted ? gathered : static_cast<unsigned>(__builtin_ctz(~goodLanes));
  return {ByteAt(positions, good),
          good + static_cast<unsigned>(__builtin_popcount(pairLanes & ((1u << good) - 1))),
          good == gathered};
}

// The short form of a step, for a window with no byte from 0xF0 up (so no four-byte
// character): every character that ends inside the window, up to 15, is decoded in a 16-bit lane
// from its last three bytes (those before its start zero), and all 16 lanes are written at once.
// Whole only if every one of those characters is good; otherwise nothing counts and the full step
// is taken instead.
[[gnu::always_inline]] inline DecodeStep DecodeShortWindow(__m128i window, unsigned starts,
                                                           const DecodeConstants& constants,
                                                           char16_t* out) {
  const unsigned found = static_cast<unsigned>(__builtin_popcount(starts));
  const __m128i positions = StartPositions(starts);
  const __m128i nextStarts = _mm_srli_si128(positions, 1);
  const __m128i lengths = _mm_sub_epi8(nextStarts, positions);
  const __m128i one = Bytes(constants.ones);
  const __m128i isTwo = _mm_cmpeq_epi8(lengths, Bytes(constants.twos));
  // Each character's last byte, the one before if it has two or more, and the one before that
  // if it has three (an index with its top bit set gives zero).
  const __m128i lastAt = _mm_sub_epi8(nextStarts, one);
  const __m128i secondAt = _mm_or_si128(_mm_sub_epi8(lastAt, one), _mm_cmpeq_epi8(lengths, one));
  const __m128i firstAt =
      _mm_or_si128(_mm_sub_epi8(secondAt, one), _mm_cmpgt_epi8(Bytes(constants.threes), lengths));
  // A continuation's bits are its low 6 (0x7F keeps the same of a continuation, and all of
  // ASCII), a two-byte lead's its low 5; a three-byte lead's low 4 are what is left of it in a
  // 16-bit lane after the shift by 12.
  const __m128i last = _mm_and_si128(_mm_shuffle_epi8(window, lastAt), Bytes(constants.lowSeven));
  const __m128i second = _mm_and_si128(
      _mm_shuffle_epi8(window, secondAt),
      _mm_xor_si128(Bytes(constants.lowSix), _mm_and_si128(isTwo, Bytes(constants.bitFive))));
  const __m128i first = _mm_shuffle_epi8(window, firstAt);
  const __m256i value =
      _mm256_or_si256(_mm256_or_si256(_mm256_cvtepu8_epi16(last),
                                      _mm256_slli_epi16(_mm256_cvtepu8_epi16(second), 6)),
                      _mm256_slli_epi16(_mm256_cvtepu8_epi16(first), 12));
  Store(out, value);

  // Good: the lead gives the length found, the value is not below the least of that length
  // (0x80 for two bytes, 0x800 for three), and it is not a surrogate.
  const __m128i leads = _mm_shuffle_epi8(window, positions);
  const __m128i leadLength =
      _mm_shuffle_epi8(Bytes(constants.leadLength),
                       _mm_and_si128(_mm_srli_epi16(leads, 4), Bytes(constants.lowNibble)));
  const __m128i leastLow = _mm_shuffle_epi8(Bytes(constants.leastLow), lengths);
  const __m128i leastHigh = _mm_shuffle_epi8(Bytes(constants.leastHigh), lengths);
  const __m256i least =
      Halves(_mm_unpacklo_epi8(leastLow, leastHigh), _mm_unpackhi_epi8(leastLow, leastHigh));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i good = _mm256_andnot_si256(
      _mm256_cmpeq_epi16(_mm256_srli_epi16(value, 11), Lanes(constants.shortSurrogateTop)),
      _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_subs_epu16(least, value), zero),
                       _mm256_cvtepi8_epi16(_mm_cmpeq_epi8(lengths, leadLength))));
  const unsigned goodBytes = static_cast<unsigned>(_mm256_movemask_epi8(good));
  const unsigned characters = found - 1;
  const unsigned wanted = (1u << (2 * characters)) - 1;
  return {31u - static_cast<unsigned>(__builtin_clz(starts)), characters,
          (goodBytes & wanted) == wanted};
}

// The block decoder, which runs before the window steps: 32 bytes a block at a fixed stride,
// each block checked whole and decoded without a branch on its characters. Each byte's unit is
// made in a 16-bit lane from the byte and the two before it, as if it ended a character of one
// to three bytes; the lanes of the bytes that end a character are kept, and for a four-byte
// character also the lane of its third byte, which makes the lead surrogate (its fourth byte's
// lane making the trail). A character that crosses into the next block is written there, but
// for the lead surrogate of one whose third byte is in this block.
//
// The check looks at each byte with the one before it: three look-ups by the earlier byte's
// high and low nibbles and the byte's own high nibble give the kinds of error the pair could
// be, their AND the kinds it is. A continuation after a byte that is not a lead is an error
// but where the byte two back is a three- or four-byte lead, or three back a four-byte one;
// there, any other byte is one (the two cases are told apart by an XOR of the top bit).
enum BlockError : std::uint8_t {
  kTooShort = 0x01,      // a lead not followed by a continuation
  kOverlong2 = 0x02,     // C0 or C1 and a continuation
  kOverlong3 = 0x04,     // E0 and 80-9F
  kSurrogate = 0x08,     // ED and A0-BF
  kOverlong4 = 0x10,     // F0 and 80-8F
  kTooLarge = 0x20,      // F4 and 90-BF
  kNoLead = 0x40,        // F5-FF and a continuation
  kContinuation = 0x80,  // a continuation after ASCII or a continuation
};

struct BlockConstants {
  // By the earlier byte's high nibble, its low nibble, and the later byte's high nibble (each
  // table twice, for both halves of a register).
  std::uint8_t byHigh[32];
  std::uint8_t byLow[32];
  std::uint8_t byNext[32];
  std::uint8_t lowNibble[32];
  std::uint8_t threeLead[32];  // E0: a byte from here up leads three or four bytes
  std::uint8_t fourLead[32];   // F0
  std::uint8_t topBit[32];
  std::uint8_t lowSeven[32];
  std::uint8_t topTwo[32];
  std::uint8_t topFour[32];
  std::uint8_t trailLeadBits[32];  // DC, the top byte of a trail surrogate
  std::uint8_t trailLowBits[32];   // 0C, the bits of the top byte that the trail clears
  std::uint16_t leadOffset[16];    // D7C0: 0xD800 less 0x10000 >> 10
  // For eight 16-bit lanes, by a mask of those kept: the shuffle that moves them together.
  std::uint8_t keep[256][16];
};

constexpr BlockConstants MakeBlockConstants() {
  constexpr std::uint8_t kAnyLead = kTooShort | kContinuation;
  constexpr std::uint8_t kHigh[16] = {
      kContinuation, kContinuation, kContinuation, kContinuation,  // ASCII
      kContinuation, kContinuation, kContinuation, kContinuation,
      kContinuation, kContinuation, kContinuation, kContinuation,  // continuations
      kTooShort | kOverlong2,                                      // C
      kTooShort,                                                   // D
      kTooShort | kOverlong3 | kSurrogate,                         // E
      kTooShort | kOverlong4 | kTooLarge | kNoLead};               // F
  constexpr std::uint8_t kLow[16] = {
      kAnyLead | kOverlong2 | kOverlong3 | kOverlong4,
      kAnyLead | kOverlong2,
      kAnyLead,
      kAnyLead,
      kAnyLead | kTooLarge,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead | kSurrogate,
      kAnyLead | kTooLarge | kNoLead,
      kAnyLead | kTooLarge | kNoLead};
  constexpr std::uint8_t kAnyContinuation = kContinuation | kOverlong2 | kNoLead;
  constexpr std::uint8_t kNext[16] = {
      kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
      kAnyContinuation | kOverlong3 | kOverlong4,              // 80-8F
      kAnyContinuation | kOverlong3 | kTooLarge,               // 90-9F
      kAnyContinuation | kSurrogate | kTooLarge,               // A0-AF
      kAnyContinuation | kSurrogate | kTooLarge,               // B0-BF
      kTooShort, kTooShort, kTooShort, kTooShort};
  BlockConstants constants{};
  for (unsigned index = 0; index < 32; ++index) {
    constants.byHigh[index] = kHigh[index % 16];
    constants.byLow[index] = kLow[index % 16];
    constants.byNext[index] = kNext[index % 16];
    constants.lowNibble[index] = 0x0F;
    constants.threeLead[index] = 0xE0;
    constants.fourLead[index] = 0xF0;
    constants.topBit[index] = 0x80;
    constants.lowSeven[index] = 0x7F;
    constants.topTwo[index] = 0xC0;
    constants.topFour[index] = 0xF0;
    constants.trailLeadBits[index] = 0xDC;
    constants.trailLowBits[index] = 0x0C;
  }
  for (std::uint16_t& lane : constants.leadOffset) lane = 0xD7C0;
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned size = 0;
    for (std::uint8_t& byte : constants.keep[mask]) byte = 0x80;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((mask >> lane & 1) == 0) continue;
      constants.keep[mask][size++] = static_cast<std::uint8_t>(2 * lane);
      constants.keep[mask][size++] = static_cast<std::uint8_t>(2 * lane + 1);
    }
  }
  return constants;
}
constexpr BlockConstants kBlock = MakeBlockConstants();

// A mask of the bytes that are at least `least`, taken unsigned.
__m256i AtLeast(__m256i bytes, __m256i least) {
  return _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, least), bytes);
}

__m256i KeepShuffles(const BlockConstants& constants, std::size_t low, std::size_t high) {
  return Halves(LoadRow(constants.keep[low]), LoadRow(constants.keep[high]));
}

// Decodes the 32 bytes at `at` (whose three bytes before are readable: the text's, or zeros
// before its start), `following` being at + 1 in the text, and writes the units of the
// characters that end in them, its stores reaching no further than 32 units past `out`.
// Returns whether the block is well-formed, its bytes taken with those before it; if not, what
// it wrote is not to be kept.
[[nodiscard, gnu::always_inline]] inline bool DecodeBlock(const char8_t* at,
                                                          const char8_t* following,
                                                          const BlockConstants& constants,
                                                          char16_t*& out) {
  const __m256i bytes = Load(at);
  const __m256i before = Load(at - 1);
  // The bytes that end a character: those followed by a start (a byte from -64 up, signed).
  unsigned ends = static_cast<unsigned>(
      _mm256_movemask_epi8(_mm256_cmpgt_epi8(Load(following), _mm256_set1_epi8(-65))));
  if (_mm256_movemask_epi8(_mm256_or_si256(bytes, before)) == 0) {
    Store(out, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
    Store(out + 16, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    out += __builtin_popcount(ends);
    return true;
  }
  const __m256i twoBefore = Load(at - 2);
  const __m256i threeBefore = Load(at - 3);
  const __m256i nibble = Lanes(constants.lowNibble);
  const __m256i kinds = _mm256_and_si256(
      _mm256_and_si256(
          _mm256_shuffle_epi8(Lanes(constants.byHigh),
                              _mm256_and_si256(_mm256_srli_epi16(before, 4), nibble)),
          _mm256_shuffle_epi8(Lanes(constants.byLow), _mm256_and_si256(before, nibble))),
      _mm256_shuffle_epi8(Lanes(constants.byNext),
                          _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble)));
  const __m256i thirdOfLong = AtLeast(twoBefore, Lanes(constants.threeLead));
  const __m256i thirdOfFour = AtLeast(twoBefore, Lanes(constants.fourLead));
  const __m256i fourthOfFour = AtLeast(threeBefore, Lanes(constants.fourLead));
  const __m256i errors = _mm256_xor_si256(
      kinds, _mm256_and_si256(_mm256_or_si256(thirdOfLong, fourthOfFour), Lanes(constants.topBit)));

  // The unit's low byte: the byte's value bits (all seven of ASCII, six of a continuation) and,
  // after a continuation, the low two of the byte before. Its high byte: after a continuation,
  // the next four bits of the byte before, and where that is a three-byte character's end, the
  // four of its lead.
  const __m256i isContinuation = _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), bytes);
  const __m256i low = _mm256_or_si256(
      _mm256_and_si256(bytes, Lanes(constants.lowSeven)),
      _mm256_and_si256(_mm256_and_si256(isContinuation, Lanes(constants.topTwo)),
                       _mm256_slli_epi16(before, 6)));
  __m256i high = _mm256_or_si256(
      _mm256_and_si256(_mm256_and_si256(isContinuation, nibble), _mm256_srli_epi16(before, 2)),
      _mm256_and_si256(_mm256_and_si256(thirdOfLong, Lanes(constants.topFour)),
                       _mm256_slli_epi16(twoBefore, 4)));
  // A four-byte character's units are made whether or not the block holds one: a branch on
  // it is taken at random on most text that has them. Its fourth byte's lane is the trail
  // surrogate, DC00 | its low ten bits; its third byte's lane, kept as well, the lead surrogate,
  // 0xD800 + ((value - 0x10000) >> 10) from the value of its first three bytes.
  high = _mm256_or_si256(
      _mm256_andnot_si256(_mm256_and_si256(fourthOfFour, Lanes(constants.trailLowBits)), high),
      _mm256_and_si256(fourthOfFour, Lanes(constants.trailLeadBits)));
  ends |= static_cast<unsigned>(_mm256_movemask_epi8(thirdOfFour));
  // Positions 0-7 and 16-23, then 8-15 and 24-31.
  const __m256i offset = Lanes(constants.leadOffset);
  __m256i first = _mm256_unpacklo_epi8(low, high);
  __m256i second = _mm256_unpackhi_epi8(low, high);
  first = _mm256_blendv_epi8(first, _mm256_add_epi16(_mm256_srli_epi16(first, 4), offset),
                             _mm256_unpacklo_epi8(thirdOfFour, thirdOfFour));
  second = _mm256_blendv_epi8(second, _mm256_add_epi16(_mm256_srli_epi16(second, 4), offset),
                              _mm256_unpackhi_epi8(thirdOfFour, thirdOfFour));
  const std::size_t ends0 = ends & 0xFF;
  const std::size_t ends1 = ends >> 8 & 0xFF;
  const std::size_t ends2 = ends >> 16 & 0xFF;
  const std::size_t ends3 = ends >> 24;
  const __m256i firstKept = _mm256_shuffle_epi8(first, KeepShuffles(constants, ends0, ends2));
  const __m256i secondKept = _mm256_shuffle_epi8(second, KeepShuffles(constants, ends1, ends3));
  const auto after0 = static_cast<std::size_t>(__builtin_popcount(ends & 0xFF));
  const auto after1 = static_cast<std::size_t>(__builtin_popcount(ends & 0xFFFF));
  const auto after2 = static_cast<std::size_t>(__builtin_popcount(ends & 0xFFFFFF));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(firstKept));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + after0), _mm256_castsi256_si128(secondKept));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + after1),
                   _mm256_extracti128_si256(firstKept, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + after2),
                   _mm256_extracti128_si256(secondKept, 1));
  out += __builtin_popcount(ends);
  return _mm256_testz_si256(errors, errors) != 0;
}

// Where the characters the blocks before `at` wrote end, all of them well-formed: at `at` if
// the character before it ends there and a start follows; otherwise at that character's lead.
// The blocks kept the lane of the byte before `at` if a start follows it, and the lead
// surrogate of a four-byte character whose third byte is before `at`; those are taken back.
[[nodiscard]] std::size_t WrittenUpTo(const char8_t* in, std::size_t at, char16_t*& out) {
  if (at == 0) return 0;
  std::size_t lead = at - 1;
  while ((in[lead] & 0xC0) == 0x80) --lead;
  const unsigned first = in[lead];
  const std::size_t length = first < 0xC0 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
  const bool startFollows = (in[at] & 0xC0) != 0x80;
  if (lead + length == at && startFollows) return at;
  const bool lastKept = startFollows || (length == 4 && lead + 3 == at);
  const bool thirdKept = length == 4 && lead + 3 < at;
  out -= static_cast<int>(lastKept) + static_cast<int>(thirdKept);
  return lead;
}

// Decodes whole blocks from the start of in[0, count) while they are well-formed and a block
// and one byte are left; returns where the characters written end. The bytes before the text
// count as ASCII: the first block is read from a copy with zeros before it. (The blocks write
// through a copy of `out`: the stores may alias anything, and `out` itself would be read again
// after each.)
[[nodiscard]] std::size_t DecodeBlocks(const char8_t* in, std::size_t count, char16_t*& out) {
  const BlockConstants* constants = &kBlock;
  asm("" : "+r"(constants));
  if (count < 33) return 0;
  char8_t head[64] = {};
  Store(head + 32, Load(in));
  char16_t* next = out;
  if (!DecodeBlock(head + 32, in + 1, *constants, next)) return 0;
  std::size_t at = 32;
  while (count - at >= 33) {
    char16_t* const blockOut = next;
    if (!DecodeBlock(in + at, in + at + 1, *constants, next)) {
      next = blockOut;
      break;
    }
    at += 32;
  }
  const std::size_t done = WrittenUpTo(in, at, next);
  out = next;
  return done;
}

std::size_t DecodeUTF8Blocks(const char8_t* in, std::size_t count, char16_t* out,
                             std::size_t& written) {
  char16_t* const start = out;
  const std::size_t done = DecodeBlocks(in, count, out);
  written += static_cast<std::size_t>(out - start);
  return done;
}

std::size_t DecodeUTF8(const char8_t* in, std::size_t count, char16_t* out, std::size_t& written) {
  char16_t* const start = out;
  std::size_t done = DecodeBlocks(in, count, out);
  // From there on (a block that is not well-formed, or near the end), window steps. The
  // constants are read through a pointer whose target the optimiser cannot see: there are
  // more of them than registers, and it would otherwise make each again from immediates at
  // every step, where a load folded into the instruction costs nothing more.
  const DecodeConstants* constants = &kDecode;
  asm("" : "+r"(constants));
  while (count - done >= 16) {
    // The starts of a block of 64 bytes, for the steps whose windows lie inside it (or of 16
    // near the end); a window that does not start a character, or holds no whole one, ends
    // the run.
    const std::size_t blockSize = count - done >= 64 ? 64 : 16;
    const std::uint64_t blockStarts = StartBits(in + done, blockSize);
    const std::size_t block = done;
    do {
      const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
      if (_mm_movemask_epi8(window) == 0) {
        Store(out, _mm256_cvtepu8_epi16(window));
        out += 16;
        done += 16;
        continue;
      }
      const unsigned starts = static_cast<unsigned>(blockStarts >> (done - block)) & 0xFFFF;
      if ((starts & 1) == 0 || (starts & (starts - 1)) == 0) {
        written += static_cast<std::size_t>(out - start);
        return done;
      }
      // The short step, for a window without four-byte leads. (Taking those that end before
      // a four-byte lead on their own short step was measured: it makes more steps, and slower.)
      const __m128i fourByteLeads = Bytes(constants->fourByteLead);
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(window, fourByteLeads), window)) == 0) {
        const DecodeStep shortStep = DecodeShortWindow(window, starts, *constants, out);
        if (shortStep.whole) {
          done += shortStep.bytes;
          out += shortStep.units;
          continue;
        }
      }
      const DecodeStep step = DecodeWindow(window, starts, *constants, out);
      done += step.bytes;
      out += step.units;
      if (!step.whole) {
        written += static_cast<std::size_t>(out - start);
        return done;
      }
    } while (done - block + 16 <= blockSize);
  }
  written += static_cast<std::size_t>(out - start);
  return done;
}

}  // namespace

const Kernels kAvx2Kernels = {WidenAscii, NarrowAscii, EncodeUTF8, DecodeUTF8, DecodeUTF8Blocks};

}  // namespace ostrum::utility::transcoding
#endif
