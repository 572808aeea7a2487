// UTF-16 to UTF-8 in AVX2, sixteen units a step: each unit's one to three bytes (or a surrogate
// pair's four, split three and one between its units) are formed in a 32-bit lane and moved
// together, four lanes at a time, by shuffles from a table. Compiled with AVX2 enabled; shares
// no code with the rest of the library (see avx2.h).
#if defined(__x86_64__)
#include <cstdint>

#include "ostrum/transcoding/avx2.h"
#include "ostrum/transcoding/kernels_avx2.h"

namespace ostrum::utility::transcoding::avx2 {
namespace {

using namespace ostrum::avx2;

// For four units, each one byte, two or three (the bits of a mask of the one-byte units, then
// those of the two-byte or one-byte units), the byte shuffle that keeps each unit's bytes from
// its 32-bit lane, in order, and their number. A lane holds a three-byte form in its bytes 0-2,
// a two-byte form in its bytes 1-2 and a one-byte form in its byte 3.
struct Compaction {
  std::uint8_t shuffles[256][16];
  std::uint8_t sizes[256];
};

// Plain arrays rather than std::array (see avx2.h).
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
using Units = LaneBlock<std::uint16_t>;

struct EncodeConstants {
  // The bits of a unit at or above 0x80, at or above 0x800 (which a surrogate's are too), and
  // those that tell a lead surrogate from a trail.
  Units notAscii = Splat<std::uint16_t>(0xFF80);
  Units notTwoBytes = Splat<std::uint16_t>(0xF800);
  Units kindBits = Splat<std::uint16_t>(0xFC00);
  Units lead = Splat<std::uint16_t>(0xD800);
  Units trail = Splat<std::uint16_t>(0xDC00);
  // A three-byte form's first two bytes: the second's bits, both markers, and the bit that
  // turns the second into a two-byte lead; its third byte's bits and marker.
  Units secondBits = Splat<std::uint16_t>(0x3F00);
  Units threeMarkers = Splat<std::uint16_t>(0x80E0);
  Units twoByteLeadBit = Splat<std::uint16_t>(0x4000);
  Units lowSix = Splat<std::uint16_t>(0x3F);
  Units continuation = Splat<std::uint16_t>(0x80);
  // For a pair: a lead's ten bits, the plane's offset added to them (s >> 10 for the pair's
  // value s), the first two bytes' markers, and the bits of the third byte from each unit.
  Units lowTen = Splat<std::uint16_t>(0x3FF);
  Units planeOffset = Splat<std::uint16_t>(0x40);
  Units fourMarkers = Splat<std::uint16_t>(0x80F0);
  Units thirdFromLead = Splat<std::uint16_t>(0x30);
  Units thirdFromTrail = Splat<std::uint16_t>(0xF);
  // In each half, the marks of eight units packed as bytes (eight one-byte marks, then eight
  // below-three marks) put in the order of two compaction indexes.
  LaneBlock<std::uint8_t> markOrder =
      BothHalves<std::uint8_t>({0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15});
};
constexpr EncodeConstants kEncode{};

__m128i LoadShuffle(unsigned index) { return Load128(kCompaction.shuffles[index]); }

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
  const __m256i lastTwo =
      _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(units, Lanes(constants.lowSix)),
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
  const auto indexes = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_shuffle_epi8(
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
    return {available,
            StoreForms(PlainForms(units, aboveTwo, constants), available, constants, out), false};
  }
  // The unpaired surrogates: a lead not followed by a trail (but for one in the last unit of
  // a full block, whose trail may start the next block), and a trail no lead comes before.
  const __m256i kind = _mm256_and_si256(units, Lanes(constants.kindBits));
  const __m256i isLead = _mm256_cmpeq_epi16(kind, Lanes(constants.lead));
  const __m256i isTrail = _mm256_cmpeq_epi16(kind, Lanes(constants.trail));
  const __m256i unpairedUnits = _mm256_or_si256(_mm256_andnot_si256(Following(isTrail), isLead),
                                                _mm256_andnot_si256(Preceding(isLead), isTrail));
  auto unpaired = static_cast<unsigned>(_mm256_movemask_epi8(unpairedUnits));  // 2 bits a unit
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

}  // namespace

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

}  // namespace ostrum::utility::transcoding::avx2
#endif
