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
// its 32-bit lane, in order, and their number.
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
      for (unsigned byte = 0; byte < bytes; ++byte) {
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

// The first `wanted` of eight units, none of which is a surrogate, as UTF-8: each unit's one,
// two and three-byte forms are made in its 32-bit lane, the right one chosen, and each half's
// bytes moved together. All eight are written; the count returned is that of the wanted ones.
[[gnu::always_inline]] inline std::size_t EncodeEight(__m128i units, unsigned wanted,
                                                      char8_t* out) {
  const __m256i value = _mm256_cvtepu16_epi32(units);
  const __m256i low6 =
      _mm256_or_si256(_mm256_and_si256(value, _mm256_set1_epi32(0x3F)), _mm256_set1_epi32(0x80));
  const __m256i middle6 =
      _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(value, 6), _mm256_set1_epi32(0x3F)),
                      _mm256_set1_epi32(0x80));
  const __m256i three =
      _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(value, 12), _mm256_set1_epi32(0xE0)),
                      _mm256_or_si256(_mm256_slli_epi32(middle6, 8), _mm256_slli_epi32(low6, 16)));
  const __m256i two =
      _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(value, 6), _mm256_set1_epi32(0xC0)),
                      _mm256_slli_epi32(low6, 8));
  const __m256i isOne = _mm256_cmpgt_epi32(_mm256_set1_epi32(0x80), value);
  const __m256i isBelowThree = _mm256_cmpgt_epi32(_mm256_set1_epi32(0x800), value);
  const __m256i bytes =
      _mm256_blendv_epi8(_mm256_blendv_epi8(three, two, isBelowThree), value, isOne);
  const unsigned ones = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(isOne)));
  const unsigned belowThree =
      static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(isBelowThree)));
  const unsigned first = (ones & 0xF) | (belowThree & 0xF) << 4;
  const unsigned second = ones >> 4 | (belowThree & 0xF0);
  const __m256i shuffle =
      _mm256_inserti128_si256(_mm256_castsi128_si256(LoadShuffle(first)), LoadShuffle(second), 1);
  const __m256i packed = _mm256_shuffle_epi8(bytes, shuffle);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  const std::size_t firstSize = kCompaction.sizes[first];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + firstSize),
                   _mm256_extracti128_si256(packed, 1));
  if (wanted == 8) return firstSize + kCompaction.sizes[second];
  const unsigned kept = (1u << wanted) - 1;
  return 3 * wanted - static_cast<unsigned>(__builtin_popcount(ones & kept)) -
         static_cast<unsigned>(__builtin_popcount(belowThree & kept));
}

void EncodePair(char16_t lead, char16_t trail, char8_t* out) {
  const std::uint32_t value = 0x10000 + ((lead - 0xD800u) << 10) + (trail - 0xDC00u);
  out[0] = static_cast<char8_t>(0xF0 | value >> 18);
  out[1] = static_cast<char8_t>(0x80 | (value >> 12 & 0x3F));
  out[2] = static_cast<char8_t>(0x80 | (value >> 6 & 0x3F));
  out[3] = static_cast<char8_t>(0x80 | (value & 0x3F));
}

std::size_t EncodeUTF8(const char16_t* in, std::size_t count, char8_t* out, std::size_t& written) {
  const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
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
    }
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
    const unsigned surrogates = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, surrogateBits), surrogate)));
    if (surrogates == 0) {
      out += EncodeEight(units, 8, out);
      done += 8;
      continue;
    }
    // The units before the first surrogate, then the surrogate if it starts a pair; a lone
    // one is left to the caller.
    const unsigned before = static_cast<unsigned>(__builtin_ctz(surrogates)) / 2;
    if (before != 0) {
      out += EncodeEight(units, before, out);
      done += before;
    }
    const char16_t lead = in[done];
    if (lead >= 0xDC00 || count - done < 2 || (in[done + 1] & 0xFC00) != 0xDC00) break;
    EncodePair(lead, in[done + 1], out);
    out += 4;
    done += 2;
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

template <class Lane>
__m256i Lanes(const Lane (&lanes)[32 / sizeof(Lane)]) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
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
  const __m256i shuffle =
      _mm256_inserti128_si256(_mm256_castsi128_si256(LoadRow(kDecodeTables.units[pairLanes & 0xF])),
                              LoadRow(kDecodeTables.units[pairLanes >> 4]), 1);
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
      _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi8(leastLow, leastHigh)),
                              _mm_unpackhi_epi8(leastLow, leastHigh), 1);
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

std::size_t DecodeUTF8(const char8_t* in, std::size_t count, char16_t* out, std::size_t& written) {
  // The constants are read through a pointer whose target the optimiser cannot see: there are
  // more of them than registers, and it would otherwise make each again from immediates at
  // every step, where a load folded into the instruction costs nothing more.
  const DecodeConstants* constants = &kDecode;
  asm("" : "+r"(constants));
  char16_t* const start = out;
  std::size_t done = 0;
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

const Kernels kAvx2Kernels = {WidenAscii, NarrowAscii, MeasureUTF8, EncodeUTF8, DecodeUTF8};

}  // namespace ostrum::utility::transcoding
#endif
