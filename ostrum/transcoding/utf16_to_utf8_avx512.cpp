// UTF-16 to UTF-8 in AVX-512, 32 units a step: each unit's one to three bytes (or a surrogate
// pair's four, split three and one between its units) are formed in a 32-bit lane, sixteen
// lanes a register, and the bytes kept are moved together by one compression a register.
// Compiled with AVX-512 enabled; shares no code with the rest of the library (nothing here is
// inline outside this file), so no AVX-512 code runs before the processor is asked.
#if defined(__x86_64__)
// GCC's AVX-512 intrinsics start several results from an undefined register, which its own
// warnings take for an uninitialised variable once they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <cstdint>

#include "ostrum/transcoding/kernels_avx512.h"

namespace ostrum::utility::transcoding::avx512 {
namespace {

// A register's 32 units, made at compile time.
struct Units {
  alignas(64) std::uint16_t lanes[32];
};

constexpr Units Splat(std::uint16_t value) {
  Units units{};
  for (std::uint16_t& lane : units.lanes) lane = value;
  return units;
}

__m512i Lanes(const Units& units) { return _mm512_load_si512(units.lanes); }

// The encoder's constants (see EncodeThirtyTwo), read from memory by the instructions that use
// them: made from immediates instead, two instructions each, they were made again at every step.
struct EncodeConstants {
  // The first unit of two bytes, the bits of a unit of three (which a surrogate's are too), and
  // those that tell a lead surrogate from a trail.
  Units twoBytes = Splat(0x80);
  Units notTwoBytes = Splat(0xF800);
  Units kindBits = Splat(0xFC00);
  Units lead = Splat(0xD800);
  Units trail = Splat(0xDC00);
  // A three-byte form's first two bytes: the second's bits, both markers, and the bit that
  // turns the second into a two-byte lead; its third byte's bits and marker.
  Units secondBits = Splat(0x3F00);
  Units threeMarkers = Splat(0x80E0);
  Units twoByteLeadBit = Splat(0x4000);
  Units lowSix = Splat(0x3F);
  Units continuation = Splat(0x80);
  // For a pair: a lead's ten bits, the plane's offset added to them, the first two bytes'
  // markers, and the bits of the third byte from each unit.
  Units lowTen = Splat(0x3FF);
  Units planeOffset = Splat(0x40);
  Units fourMarkers = Splat(0x80F0);
  Units thirdFromLead = Splat(0x30);
  Units thirdFromTrail = Splat(0xF);
};
constexpr EncodeConstants kEncode{};

// Orders of 16-bit lanes for the permutes below, made at compile time.
struct LaneOrder {
  alignas(64) std::uint16_t lanes[32];
};

// Sixteen units from `from` on, each as its lane of a first register then its lane of a second
// (whose lanes are numbered from 32).
constexpr LaneOrder Interleaved(unsigned from) {
  LaneOrder order{};
  for (unsigned unit = 0; unit < 16; ++unit) {
    order.lanes[std::size_t{2} * unit] = static_cast<std::uint16_t>(from + unit);
    order.lanes[std::size_t{2} * unit + 1] = static_cast<std::uint16_t>(32 + from + unit);
  }
  return order;
}
constexpr LaneOrder kFirstHalf = Interleaved(0);
constexpr LaneOrder kSecondHalf = Interleaved(16);

// Each lane's next lane (the last repeats itself).
constexpr LaneOrder MakeNext() {
  LaneOrder order{};
  for (unsigned unit = 0; unit < 32; ++unit) {
    order.lanes[unit] = static_cast<std::uint16_t>(unit == 31 ? 31 : unit + 1);
  }
  return order;
}
constexpr LaneOrder kNext = MakeNext();

__m512i Lanes(const LaneOrder& order) { return _mm512_load_si512(order.lanes); }

// The 16-bit lanes of `first` and `second` interleaved for one half of the units: each unit's
// 32-bit lane is its lane of `first`, then its lane of `second`.
__m512i Interleave(__m512i first, __m512i second, const LaneOrder& half) {
  return _mm512_permutex2var_epi16(first, Lanes(half), second);
}

// Each unit's next unit (the last unit's lane repeats it, and is never used).
__m512i Following(__m512i units) { return _mm512_permutexvar_epi16(Lanes(kNext), units); }

// The bytes each of sixteen units keeps in its 32-bit lane, one bit a byte: a three-byte form
// (or a pair's lead) keeps bytes 0-2, a two-byte form bytes 1-2, a one-byte form (or a pair's
// trail) byte 3. The masks hold a bit a unit, for the units to encode only.
std::uint64_t KeptBytes(std::uint32_t three, std::uint32_t notOne, std::uint32_t one) {
  constexpr std::uint64_t kByte0 = 0x1111111111111111;
  return _pdep_u64(three, kByte0) | _pdep_u64(notOne, kByte0 << 1) * 3 |
         _pdep_u64(one, kByte0 << 3);
}

// Compresses `lanes` to the bytes `kept` names and writes them at `out`, all 64 bytes of the
// register where `whole` says there is room for them, only the bytes kept otherwise; returns
// their number.
std::size_t StoreKept(__m512i lanes, std::uint64_t kept, bool whole, char8_t* out) {
  const auto size = static_cast<std::size_t>(_mm_popcnt_u64(kept));
  const __m512i bytes = _mm512_maskz_compress_epi8(kept, lanes);
  if (whole) {
    _mm512_storeu_si512(out, bytes);
  } else {
    _mm512_mask_storeu_epi8(out, _bzhi_u64(~0ull, static_cast<unsigned>(size)), bytes);
  }
  return size;
}

// What one step of the encoder did: the units it encoded, the bytes it wrote, and whether it
// stopped at an unpaired surrogate.
struct EncodeStep {
  unsigned units;
  std::size_t bytes;
  bool unpaired;
};

// Encodes the first of `available` (8 to 32) units in `units`, the rest zero: all of them when
// their surrogates are paired; otherwise up to the first unpaired one, or, when all 32 are the
// text's and the last is a lead, up to that lead, so that the next step starts with its pair.
// (Zeros past `available` make a lead before them unpaired, as the text's end does.)
//
// In 16-bit lanes, a unit's lane of `firstTwo` holds bytes 0-1 of its 32-bit lane and its lane
// of `lastTwo` bytes 2-3: the three-byte form E0 | u >> 12, 80 | (u >> 6 & 3F), 80 | (u & 3F),
// whose last two bytes are the two-byte form once the second has the lead's bit 0x40, and the
// unit itself in byte 3. A pair's lead, with h = s >> 10 for the pair's value s (its ten bits
// plus 0x40), stands for the first three of the pair's bytes, F0 | h >> 8, 80 | (h >> 2 & 3F)
// and 80 | (h & 3) << 4 | (trail >> 6 & F); its trail for the fourth, 80 | (trail & 3F), moved
// to byte 3.
//
// `out` has room for the UTF-8 of the units and kEncodeSlack (32) bytes more, so a whole
// register may be stored for the first sixteen when all 32 are encoded (they make 32 bytes or
// more); for the second sixteen when `moreFollow` says 32 more units follow them.
[[gnu::always_inline]] inline EncodeStep EncodeThirtyTwo(__m512i units, unsigned available,
                                                         bool moreFollow, const EncodeConstants& c,
                                                         char8_t* out) {
  const std::uint32_t valid = _bzhi_u32(~0u, available);
  const std::uint32_t one = _mm512_cmplt_epu16_mask(units, Lanes(c.twoBytes));
  if ((one & valid) == valid) {
    _mm512_mask_cvtepi16_storeu_epi8(out, valid, units);
    return {available, available, false};
  }
  const __m512i kind = _mm512_and_si512(units, Lanes(c.kindBits));
  const std::uint32_t lead = _mm512_cmpeq_epi16_mask(kind, Lanes(c.lead));
  const std::uint32_t trail = _mm512_cmpeq_epi16_mask(kind, Lanes(c.trail));
  std::uint32_t unpaired = (lead & ~(trail >> 1)) | (trail & ~(lead << 1));
  unsigned wanted = available;
  if (available == 32 && (lead >> 31) != 0) {
    unpaired &= 0x7FFFFFFF;
    wanted = 31;
  }
  if (unpaired != 0) wanted = static_cast<unsigned>(__builtin_ctz(unpaired));
  if (wanted == 0) return {0, 0, true};

  const std::uint32_t belowThree =
      _mm512_testn_epi16_mask(units, Lanes(c.notTwoBytes)) | static_cast<std::uint32_t>(trail);
  __m512i firstTwo = _mm512_or_si512(
      _mm512_or_si512(_mm512_srli_epi16(units, 12),
                      _mm512_and_si512(_mm512_slli_epi16(units, 2), Lanes(c.secondBits))),
      Lanes(c.threeMarkers));
  firstTwo = _mm512_mask_mov_epi16(firstTwo, belowThree,
                                   _mm512_or_si512(firstTwo, Lanes(c.twoByteLeadBit)));
  __m512i lastTwo = _mm512_or_si512(
      _mm512_or_si512(_mm512_and_si512(units, Lanes(c.lowSix)), Lanes(c.continuation)),
      _mm512_slli_epi16(units, 8));
  // Every step makes the pairs' forms: on mixed text most steps hold a pair, and a branch on
  // it is taken at random.
  const __m512i h =
      _mm512_add_epi16(_mm512_and_si512(units, Lanes(c.lowTen)), Lanes(c.planeOffset));
  const __m512i leadFirstTwo = _mm512_or_si512(
      _mm512_or_si512(_mm512_srli_epi16(h, 8),
                      _mm512_and_si512(_mm512_slli_epi16(h, 6), Lanes(c.secondBits))),
      Lanes(c.fourMarkers));
  const __m512i leadThird = _mm512_or_si512(
      _mm512_or_si512(
          _mm512_and_si512(_mm512_slli_epi16(h, 4), Lanes(c.thirdFromLead)),
          _mm512_and_si512(_mm512_srli_epi16(Following(units), 6), Lanes(c.thirdFromTrail))),
      Lanes(c.continuation));
  firstTwo = _mm512_mask_mov_epi16(firstTwo, lead, leadFirstTwo);
  lastTwo = _mm512_mask_mov_epi16(lastTwo, lead, leadThird);
  lastTwo = _mm512_mask_slli_epi16(lastTwo, trail, lastTwo, 8);

  const std::uint32_t encoded = _bzhi_u32(~0u, wanted);
  const std::uint32_t ones = (one | trail) & encoded;
  const std::uint32_t notOnes = ~(one | trail) & encoded;
  const std::uint32_t threes = ~belowThree & encoded;
  const std::size_t firstSize =
      StoreKept(Interleave(firstTwo, lastTwo, kFirstHalf),
                KeptBytes(threes & 0xFFFF, notOnes & 0xFFFF, ones & 0xFFFF), wanted == 32, out);
  std::size_t size = firstSize;
  if (wanted > 16) {
    size +=
        StoreKept(Interleave(firstTwo, lastTwo, kSecondHalf),
                  KeptBytes(threes >> 16, notOnes >> 16, ones >> 16), moreFollow, out + firstSize);
  }
  return {wanted, size, unpaired != 0};
}

}  // namespace

// 32 units a step; the last 8 to 31 go as one more step, read with the units past the end
// masked off (a masked load touches no memory its mask leaves out).
std::size_t EncodeUTF8(const char16_t* in, std::size_t count, char8_t* out, std::size_t& written) {
  // Read through a pointer whose target the optimiser cannot see, so that it keeps the
  // constants in memory (see EncodeConstants).
  const EncodeConstants* constants = &kEncode;
  asm("" : "+r"(constants));
  char8_t* const start = out;
  std::size_t done = 0;
  for (;;) {
    const std::size_t left = count - done;
    EncodeStep step{};
    if (left >= 32) {
      step = EncodeThirtyTwo(_mm512_loadu_si512(in + done), 32, left >= 64, *constants, out);
    } else if (left >= 8) {
      const auto available = static_cast<unsigned>(left);
      step = EncodeThirtyTwo(_mm512_maskz_loadu_epi16(_bzhi_u32(~0u, available), in + done),
                             available, false, *constants, out);
    } else {
      break;
    }
    done += step.units;
    out += step.bytes;
    if (step.unpaired || left < 32) break;
  }
  written += static_cast<std::size_t>(out - start);
  return done;
}

}  // namespace ostrum::utility::transcoding::avx512
#endif
