// UTF-8 to UTF-16 in AVX2: the block stage first (utf8_to_utf16_blocks_avx2.cpp), then steps of
// a 16-byte window, each of which gathers the characters that end inside it into lanes,
// decodes and checks them together, and writes the units of those before the first bad one.
// Compiled with AVX2 enabled; shares no code with the rest of the library (see avx2.h).
#if defined(__x86_64__)
#include <cstdint>

#include "ostrum/transcoding/avx2.h"
#include "ostrum/transcoding/kernels_avx2.h"

namespace ostrum::utility::transcoding::avx2 {
namespace {

using namespace ostrum::avx2;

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
using Words = LaneBlock<std::uint32_t>;
using SseBytes = LaneBlock<std::uint8_t, 16>;

struct DecodeConstants {
  // Per lane, by the length of its character (its next start less its own, 5 standing for any
  // longer): the bits of its bytes that hold the value; the lead's marker bits and the marker
  // they must equal (none for 0 or 5); the smallest value of that length (shortest form).
  Words payload = {{0, 0x7F000000, 0x3F1F0000, 0x3F3F0F00, 0x3F3F3F07, 0, 0, 0}};
  Words leadBits = {{0, 0x80000000, 0xE00000, 0xF000, 0xF8, 0, 0, 0}};
  Words leadMarker = {{1, 0, 0xC00000, 0xE000, 0xF0, 1, 1, 1}};
  Words minimum = {{0, 0, 0x80, 0x800, 0x10000, 0, 0, 0}};
  // Lane i's bytes are the four before the start of character i + 1.
  LaneBlock<std::uint8_t> spread = {{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                     4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7}};
  Words byteInLane = Splat<std::uint32_t>(0xFFFEFDFC);
  // maddubs weights (64, 1) for each byte pair, then madd weights (4096, 1) for each pair.
  Words byteWeights = Splat<std::uint32_t>(0x01400140);
  Words pairWeights = Splat<std::uint32_t>(0x11000);
  Words largest = Splat<std::uint32_t>(0x10FFFF);
  Words surrogateTop = Splat<std::uint32_t>(0x1B);  // >> 11
  Words belowPair = Splat<std::uint32_t>(0xFFFF);
  // A pair: 0xD800 + ((value - 0x10000) >> 10) low, 0xDC00 | (value & 0x3FF) high.
  Words pairBase = Splat<std::uint32_t>(0xDC00D7C0);
  Words trailBits = Splat<std::uint32_t>(0x3FF0000);
  // For the short step (16 bytes or 16-bit lanes): the lead's length by its top four bits
  // (none for a continuation or a four-byte lead), the least value of each length as low and
  // high bytes, and the top five bits of a surrogate.
  SseBytes leadLength = {{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 2, 2, 3, 0}};
  SseBytes leastLow = {{0, 0, 0x80}};
  SseBytes leastHigh = {{0, 0, 0, 0x08}};
  LaneBlock<std::uint16_t> shortSurrogateTop = Splat<std::uint16_t>(0x1B);
  SseBytes ones = Splat<std::uint8_t, 16>(1);
  SseBytes twos = Splat<std::uint8_t, 16>(2);
  SseBytes threes = Splat<std::uint8_t, 16>(3);
  SseBytes fives = Splat<std::uint8_t, 16>(5);
  SseBytes lowNibble = Splat<std::uint8_t, 16>(0xF);
  SseBytes lowSeven = Splat<std::uint8_t, 16>(0x7F);
  SseBytes lowSix = Splat<std::uint8_t, 16>(0x3F);
  SseBytes bitFive = Splat<std::uint8_t, 16>(0x20);
  SseBytes fourByteLead = Splat<std::uint8_t, 16>(0xF0);
};
constexpr DecodeConstants kDecode{};

// The positions of the characters' starts (bytes that are not continuations) in a 16-byte
// window, in order, in the bytes of a register; the bytes past the last start are not given.
__m128i StartPositions(unsigned starts) {
  const unsigned first = starts & 0xFF;
  const unsigned second = starts >> 8;
  const __m128i halves = _mm_unpacklo_epi64(Load64(kDecodeTables.starts[first]),
                                            Load64(kDecodeTables.starts[second] + 8));
  return _mm_shuffle_epi8(
      halves, Load128(kDecodeTables.merges[static_cast<unsigned>(__builtin_popcount(first))]));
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
  const auto found = static_cast<unsigned>(__builtin_popcount(starts));
  const unsigned gathered = found <= 8 ? found - 1 : 8;
  const __m128i positions = StartPositions(starts);
  const __m128i nextStarts = _mm_srli_si128(positions, 1);
  const __m128i lengths = _mm_min_epu8(_mm_sub_epi8(nextStarts, positions), Lanes(constants.fives));
  const __m256i gather = _mm256_add_epi8(
      _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(nextStarts), Lanes(constants.spread)),
      Lanes(constants.byteInLane));
  const __m256i bytes = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(window), gather);
  const __m256i length = _mm256_cvtepu8_epi32(lengths);
  const auto rule = [&](const Words& lanes) {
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
  const auto goodLanes = static_cast<unsigned>(
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_andnot_si256(bad, leadGood))));

  // Each lane's unit, or its surrogate pair (lead in the low half), then moved together.
  const __m256i isPair = _mm256_cmpgt_epi32(value, Lanes(constants.belowPair));
  const __m256i pair =
      _mm256_or_si256(_mm256_add_epi32(_mm256_srli_epi32(value, 10), Lanes(constants.pairBase)),
                      _mm256_and_si256(_mm256_slli_epi32(value, 16), Lanes(constants.trailBits)));
  const __m256i laneUnits = _mm256_blendv_epi8(value, pair, isPair);
  const auto pairLanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(isPair)));
  const __m256i shuffle = Halves(Load128(kDecodeTables.units[pairLanes & 0xF]),
                                 Load128(kDecodeTables.units[pairLanes >> 4]));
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
  const auto found = static_cast<unsigned>(__builtin_popcount(starts));
  const __m128i positions = StartPositions(starts);
  const __m128i nextStarts = _mm_srli_si128(positions, 1);
  const __m128i lengths = _mm_sub_epi8(nextStarts, positions);
  const __m128i one = Lanes(constants.ones);
  const __m128i isTwo = _mm_cmpeq_epi8(lengths, Lanes(constants.twos));
  // Each character's last byte, the one before if it has two or more, and the one before that
  // if it has three (an index with its top bit set gives zero).
  const __m128i lastAt = _mm_sub_epi8(nextStarts, one);
  const __m128i secondAt = _mm_or_si128(_mm_sub_epi8(lastAt, one), _mm_cmpeq_epi8(lengths, one));
  const __m128i firstAt =
      _mm_or_si128(_mm_sub_epi8(secondAt, one), _mm_cmpgt_epi8(Lanes(constants.threes), lengths));
  // A continuation's bits are its low 6 (0x7F keeps the same of a continuation, and all of
  // ASCII), a two-byte lead's its low 5; a three-byte lead's low 4 are what is left of it in a
  // 16-bit lane after the shift by 12.
  const __m128i last = _mm_and_si128(_mm_shuffle_epi8(window, lastAt), Lanes(constants.lowSeven));
  const __m128i second = _mm_and_si128(
      _mm_shuffle_epi8(window, secondAt),
      _mm_xor_si128(Lanes(constants.lowSix), _mm_and_si128(isTwo, Lanes(constants.bitFive))));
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
      _mm_shuffle_epi8(Lanes(constants.leadLength),
                       _mm_and_si128(_mm_srli_epi16(leads, 4), Lanes(constants.lowNibble)));
  const __m128i leastLow = _mm_shuffle_epi8(Lanes(constants.leastLow), lengths);
  const __m128i leastHigh = _mm_shuffle_epi8(Lanes(constants.leastHigh), lengths);
  const __m256i least =
      Halves(_mm_unpacklo_epi8(leastLow, leastHigh), _mm_unpackhi_epi8(leastLow, leastHigh));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i good = _mm256_andnot_si256(
      _mm256_cmpeq_epi16(_mm256_srli_epi16(value, 11), Lanes(constants.shortSurrogateTop)),
      _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_subs_epu16(least, value), zero),
                       _mm256_cvtepi8_epi16(_mm_cmpeq_epi8(lengths, leadLength))));
  const auto goodBytes = static_cast<unsigned>(_mm256_movemask_epi8(good));
  const unsigned characters = found - 1;
  const unsigned wanted = (1u << (2 * characters)) - 1;
  return {31u - static_cast<unsigned>(__builtin_clz(starts)), characters,
          (goodBytes & wanted) == wanted};
}

}  // namespace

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
      const __m128i fourByteLeads = Lanes(constants->fourByteLead);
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

}  // namespace ostrum::utility::transcoding::avx2
#endif
