// Base64 in AVX2: 24 bytes to 32 characters and back in one register. This file is compiled
// with AVX2 enabled and shares no code with the rest of the library (see avx2.h), so no AVX2
// code runs before the processor has said it has it.
#if defined(__x86_64__)
#include <cstddef>
#include <cstdint>

#include "ostrum/transcoding/avx2.h"
#include "strings/base64_kernels.h"

namespace Korrin::base64 {
namespace {

using namespace ostrum::avx2;

using Pattern = std::int8_t[16];

// 0-25 -> 13, 26-51 -> 0, 52-61 -> 1-10, 62 -> 11, 63 -> 12: the encoder's look-up index for
// a value, and at that index the distance of the value's character from the value.
constexpr Pattern kEncodeDistance = {'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                     '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62,
                                     '/' - 63, 'A',      0,        0};
// Each group's bytes a b c spread to b a c b, in each half's four groups of three.
constexpr Pattern kSpreadGroups = {1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10};
// The decoder's bit sets, by low and by high nibble (see NotPlain).
constexpr Pattern kLowNibbleBits = {0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                    0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A};
constexpr Pattern kHighNibbleBits = {0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                     0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};
// The distance from an alphabet character to its value, by its high nibble (see Values).
constexpr Pattern kDecodeDistance = {0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0};
// The three bytes of each 32-bit lane, most significant first, moved together.
constexpr Pattern kGatherBytes = {2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1};

// A pattern in both halves of a register, as a constant the compiler folds.
template <const Pattern& kPattern>
__m256i InBothHalves() {
  return ByteConstant<BothHalves<std::int8_t>(kPattern)>();
}

// The characters of byte groups already spread to b a c b (a, b, c being a group's bytes), as
// 8-bit codes: two multiplications pick the four 6-bit values of each group, and one look-up
// per value turns it into its character by adding the distance of its range from the range's
// first character.
__m256i EncodeSpread(__m256i spread) {
  const __m256i first = _mm256_mulhi_epu16(_mm256_and_si256(spread, _mm256_set1_epi32(0x0FC0FC00)),
                                           _mm256_set1_epi32(0x04000040));
  const __m256i second = _mm256_mullo_epi16(_mm256_and_si256(spread, _mm256_set1_epi32(0x003F03F0)),
                                            _mm256_set1_epi32(0x01000010));
  const __m256i values = _mm256_or_si256(first, second);
  __m256i index = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
  const __m256i upper = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), values);
  index = _mm256_or_si256(index, _mm256_and_si256(upper, _mm256_set1_epi8(13)));
  return _mm256_add_epi8(values, _mm256_shuffle_epi8(InBothHalves<kEncodeDistance>(), index));
}

// The 32 characters of the 24 bytes at `in`, which must have 28 readable bytes: each 128-bit
// lane takes 12 bytes.
__m256i EncodeBlock(const unsigned char* in) {
  const __m256i bytes = Halves(Load128(in), Load128(in + 12));
  return EncodeSpread(_mm256_shuffle_epi8(bytes, InBothHalves<kSpreadGroups>()));
}

// The 16 characters of the 12 bytes that end at `end` (16 bytes before it readable).
__m128i EncodeLastTwelve(const unsigned char* end) {
  const __m128i bytes = Load128(end - 16);
  const __m128i spread = _mm_shuffle_epi8(
      bytes, _mm_setr_epi8(5, 4, 6, 5, 8, 7, 9, 8, 11, 10, 12, 11, 14, 13, 15, 14));
  return _mm256_castsi256_si128(EncodeSpread(_mm256_castsi128_si256(spread)));
}

void StoreWidened(__m256i characters, char16_t* out) {
  Store(out, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(characters)));
  Store(out + 16, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(characters, 1)));
}

// 32 units as bytes, in order; a unit above 0xFF becomes 0x00 or 0xFF, outside the alphabet.
[[gnu::always_inline]] inline __m256i PackUnits(const char16_t* in) {
  return PackInOrder(Load(in), Load(in + 16));
}

// Each byte's high and low nibble look up bit sets that overlap only for the alphabet's
// characters other than '=': a byte of the result is zero exactly where the byte is such a
// character.
[[gnu::always_inline]] inline __m256i NotPlain(__m256i bytes) {
  const __m256i nibbleMask = _mm256_set1_epi8(0x0F);
  const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(bytes, 4), nibbleMask);
  const __m256i lowNibbles = _mm256_and_si256(bytes, nibbleMask);
  return _mm256_and_si256(_mm256_shuffle_epi8(InBothHalves<kLowNibbleBits>(), lowNibbles),
                          _mm256_shuffle_epi8(InBothHalves<kHighNibbleBits>(), highNibbles));
}

// The 6-bit values of alphabet characters: the high nibble (and '/' apart) gives the distance
// to the value. The values of other bytes are of no use, but harmless.
[[gnu::always_inline]] inline __m256i Values(__m256i bytes) {
  const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(bytes, 4), _mm256_set1_epi8(0x0F));
  const __m256i isSlash = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('/'));
  return _mm256_add_epi8(bytes, _mm256_shuffle_epi8(InBothHalves<kDecodeDistance>(),
                                                    _mm256_add_epi8(isSlash, highNibbles)));
}

// The 24 bytes of 32 values: pairs of values to 12 bits, pairs of those to 24, then the three
// bytes of each 32-bit lane moved together, most significant first.
[[gnu::always_inline]] inline void StorePacked(__m256i values, unsigned char* out) {
  const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
  const __m256i quads = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
  const __m256i lanes = _mm256_shuffle_epi8(quads, InBothHalves<kGatherBytes>());
  const __m256i packed =
      _mm256_permutevar8x32_epi32(lanes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
  Store(out, packed);
}

}  // namespace

// A line's 19 groups: two blocks of eight groups, then the last four groups, of which the
// first is written a second time, with the same characters.
void EncodeLinesAvx2(const unsigned char* in, std::size_t lines, char16_t* out) {
  for (std::size_t line = 0; line < lines; ++line, in += kLineBytes, out += kLineUnits) {
    StoreWidened(EncodeBlock(in), out);
    StoreWidened(EncodeBlock(in + 24), out + 32);
    Store(out + 60, _mm256_cvtepu8_epi16(EncodeLastTwelve(in + kLineBytes)));
    out[76] = u'\r';
    out[77] = u'\n';
  }
}

namespace {

constexpr std::size_t kBlockUnits = 32;
constexpr std::size_t kBlockBytes = 24;
constexpr std::size_t kLineCharacters = kLineUnits - 2;

// One line as the encoder writes it: 76 alphabet characters other than '=', then "\r\n". Its
// characters are three blocks, the third overlapping the second so as to end at the line
// break (its first 15 bytes are the second's last 15, written again). The 57 bytes are stored
// whatever the line holds (within kDecodeSlack bytes past them); returns whether it is such a
// line. `in` must have kLineUnits units readable.
[[gnu::always_inline]] inline bool DecodeLine(const char16_t* in, unsigned char* out) {
  constexpr std::size_t kLastBlock = kLineCharacters - kBlockUnits;
  const __m256i first = PackUnits(in);
  const __m256i second = PackUnits(in + kBlockUnits);
  const __m256i last = PackUnits(in + kLastBlock);
  StorePacked(Values(first), out);
  StorePacked(Values(second), out + kBlockBytes);
  StorePacked(Values(last), out + kLastBlock / 4 * 3);
  const __m256i notPlain =
      _mm256_or_si256(_mm256_or_si256(NotPlain(first), NotPlain(second)), NotPlain(last));
  const bool lineBreak = in[kLineCharacters] == u'\r' && in[kLineCharacters + 1] == u'\n';
  return (_mm256_testz_si256(notPlain, notPlain) != 0) & lineBreak;
}

// One block: stores its 24 bytes and returns a mask with a bit set for each unit that is not
// an alphabet character other than '='.
[[gnu::always_inline]] inline unsigned DecodeBlock(const char16_t* in, unsigned char* out) {
  const __m256i bytes = PackUnits(in);
  StorePacked(Values(bytes), out);
  const __m256i plain = _mm256_cmpeq_epi8(NotPlain(bytes), _mm256_setzero_si256());
  return ~static_cast<unsigned>(_mm256_movemask_epi8(plain));
}

}  // namespace

// Whole lines in the encoder's shape go one line a step. Anything else goes a block at a time:
// a block that holds another unit is still decoded up to the last whole group before that
// unit (the values of the groups before it are right; the bytes stored past them are written
// over next); a "\r\n" right after is skipped, and, at a line's start again, the line steps
// are tried once more.
void DecodePlainBlocksAvx2(const char16_t*& inOut, const char16_t* end, unsigned char*& outOut,
                           std::size_t room) {
  // Kept in registers: through the references, every step would wait on its own stores.
  const char16_t* in = inOut;
  unsigned char* out = outOut;
  unsigned char* const outEnd = out + room;
  for (;;) {
    while (end - in >= static_cast<std::ptrdiff_t>(kLineUnits) &&
           outEnd - out >= static_cast<std::ptrdiff_t>(kLineBytes) && DecodeLine(in, out)) {
      in += kLineUnits;
      out += kLineBytes;
    }
    bool lineStart = false;
    while (!lineStart && end - in >= static_cast<std::ptrdiff_t>(kBlockUnits) &&
           outEnd - out >= static_cast<std::ptrdiff_t>(kBlockBytes)) {
      const unsigned others = DecodeBlock(in, out);
      if (others == 0) {
        in += kBlockUnits;
        out += kBlockBytes;
        continue;
      }
      const std::size_t plainGroups = static_cast<unsigned>(__builtin_ctz(others)) / 4;
      in += plainGroups * 4;
      out += plainGroups * 3;
      if (plainGroups == 0 || end - in < 2 || in[0] != u'\r' || in[1] != u'\n') {
        inOut = in;
        outOut = out;
        return;
      }
      in += 2;
      lineStart = true;
    }
    if (!lineStart) break;
  }
  inOut = in;
  outOut = out;
}

}  // namespace Korrin::base64
#endif
