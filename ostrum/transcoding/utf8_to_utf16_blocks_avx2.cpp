// The block stage of UTF-8 to UTF-16 in AVX2, which runs before the window steps of
// utf8_to_utf16_avx2.cpp. Compiled with AVX2 enabled; shares no code with the rest of the
// library (see avx2.h).
#if defined(__x86_64__)
#include <cstdint>

#include "ostrum/transcoding/avx2.h"
#include "ostrum/transcoding/kernels_avx2.h"

namespace ostrum::utility::transcoding::avx2 {
namespace {

using namespace ostrum::avx2;

// The block decoder: 32 bytes a block at a fixed stride, each block checked whole and decoded
// without a branch on its characters. Each byte's unit is made in a 16-bit lane from the byte
// and the two before it, as if it ended a character of one to three bytes; the lanes of the
// bytes that end a character are kept, and for a four-byte character also the lane of its third
// byte, which makes the lead surrogate (its fourth byte's lane making the trail). A character
// that crosses into the next block is written there, but for the lead surrogate of one whose
// third byte is in this block.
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

using Bytes = LaneBlock<std::uint8_t>;

struct BlockConstants {
  // By the earlier byte's high nibble, its low nibble, and the later byte's high nibble (each
  // table twice, for both halves of a register).
  Bytes byHigh;
  Bytes byLow;
  Bytes byNext;
  Bytes lowNibble;
  Bytes threeLead;  // E0: a byte from here up leads three or four bytes
  Bytes fourLead;   // F0
  Bytes topBit;
  Bytes lowSeven;
  Bytes topTwo;
  Bytes topFour;
  Bytes trailLeadBits;                  // DC, the top byte of a trail surrogate
  Bytes trailLowBits;                   // 0C, the bits of the top byte that the trail clears
  LaneBlock<std::uint16_t> leadOffset;  // D7C0: 0xD800 less 0x10000 >> 10
  // For eight 16-bit lanes, by a mask of those kept: the shuffle that moves them together.
  std::uint8_t keep[256][16];
};

constexpr BlockConstants MakeBlockConstants() {
  constexpr std::uint8_t kAnyLead = kTooShort | kContinuation;
  // The tables keep their layout, a row a nibble or a group of them.
  // clang-format off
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
  // clang-format on
  BlockConstants constants{};
  constants.byHigh = BothHalves(kHigh);
  constants.byLow = BothHalves(kLow);
  constants.byNext = BothHalves(kNext);
  constants.lowNibble = Splat<std::uint8_t>(0x0F);
  constants.threeLead = Splat<std::uint8_t>(0xE0);
  constants.fourLead = Splat<std::uint8_t>(0xF0);
  constants.topBit = Splat<std::uint8_t>(0x80);
  constants.lowSeven = Splat<std::uint8_t>(0x7F);
  constants.topTwo = Splat<std::uint8_t>(0xC0);
  constants.topFour = Splat<std::uint8_t>(0xF0);
  constants.trailLeadBits = Splat<std::uint8_t>(0xDC);
  constants.trailLowBits = Splat<std::uint8_t>(0x0C);
  constants.leadOffset = Splat<std::uint16_t>(0xD7C0);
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
  return Halves(Load128(constants.keep[low]), Load128(constants.keep[high]));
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
  auto ends = static_cast<unsigned>(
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
  const __m256i low =
      _mm256_or_si256(_mm256_and_si256(bytes, Lanes(constants.lowSeven)),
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

}  // namespace

// Decodes whole blocks from the start of in[0, count) while they are well-formed and a block
// and one byte are left; returns where the characters written end. The bytes before the text
// count as ASCII: the first block is read from a copy with zeros before it. (The blocks write
// through a copy of `out`: the stores may alias anything, and `out` itself would be read again
// after each.)
std::size_t DecodeBlocks(const char8_t* in, std::size_t count, char16_t*& out) {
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

}  // namespace ostrum::utility::transcoding::avx2
#endif
