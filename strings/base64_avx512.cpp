// Base64 in AVX-512 with VBMI: 48 bytes to 64 characters and back in one register, the
// alphabet one byte permute each way. This file is compiled with AVX-512 enabled and shares no
// code with the rest of the library (nothing here is inline outside it), so no AVX-512 code
// runs before the processor has said it has it.
#if defined(__x86_64__)
// This compiler's AVX-512 intrinsics start several results from an undefined register, which
// its own warnings take for an uninitialised variable once they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <cstddef>
#include <cstdint>

#include "strings/base64_kernels.h"

namespace Korrin::base64 {
namespace {

// A register's 64 bytes, made at compile time.
struct ByteBlock {
  alignas(64) std::uint8_t bytes[64];
};

__m512i Bytes(const ByteBlock& block) { return _mm512_load_si512(block.bytes); }

// The characters, by value.
constexpr ByteBlock kAlphabet = {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
                                  'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
                                  'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
                                  'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z',
                                  '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '/'}};

// Sixteen groups of three bytes from byte `first` on, each spread to b a c b in its 32-bit lane
// (a, b, c being the group's bytes), which puts each of its four 6-bit values within one
// byte-aligned window of the lane's 64-bit word.
constexpr ByteBlock SpreadGroups(unsigned first) {
  ByteBlock block{};
  for (unsigned group = 0; group < 16; ++group) {
    const unsigned at = first + 3 * group;
    const auto a = static_cast<std::uint8_t>(at);
    block.bytes[std::size_t{4} * group] = static_cast<std::uint8_t>(a + 1);
    block.bytes[4 * group + 1] = a;
    block.bytes[4 * group + 2] = static_cast<std::uint8_t>(a + 2);
    block.bytes[4 * group + 3] = static_cast<std::uint8_t>(a + 1);
  }
  return block;
}
constexpr ByteBlock kSpreadFirst = SpreadGroups(0);
// The line's last three groups (bytes 48-56), in lanes 0-2; the rest repeat its first bytes.
constexpr ByteBlock kSpreadLast = SpreadGroups(48);

// The value of each 7-bit character, 0x80 for any other than the alphabet's ('=' included).
constexpr ByteBlock DecodeHalf(unsigned from) {
  ByteBlock block{};
  for (std::uint8_t& byte : block.bytes) byte = 0x80;
  for (unsigned value = 0; value < 64; ++value) {
    const unsigned character = kAlphabet.bytes[value];
    if (character >= from && character < from + 64) {
      block.bytes[character - from] = static_cast<std::uint8_t>(value);
    }
  }
  return block;
}
constexpr ByteBlock kValuesLow = DecodeHalf(0);
constexpr ByteBlock kValuesHigh = DecodeHalf(64);

// The three bytes of each 32-bit lane, most significant first, moved together: 48 bytes.
constexpr ByteBlock MakeGather() {
  ByteBlock block{};
  for (unsigned group = 0; group < 16; ++group) {
    for (unsigned byte = 0; byte < 3; ++byte) {
      block.bytes[3 * group + byte] = static_cast<std::uint8_t>(4 * group + 2 - byte);
    }
  }
  for (unsigned index = 48; index < 64; ++index) block.bytes[index] = 0;
  return block;
}
constexpr ByteBlock kGather = MakeGather();

// The characters of groups spread to b a c b: each character's value picked from its window
// of the 64-bit word by one multishift, and looked up by one permute (which reads the low six
// bits of each index only).
__m512i EncodeSpread(__m512i spread) {
  const __m512i windows = _mm512_set1_epi64(0x3036242A1016040A);
  return _mm512_permutexvar_epi8(_mm512_multishift_epi64_epi8(windows, spread), Bytes(kAlphabet));
}

// 32 characters widened to units at `out`.
void StoreWidened(__m256i characters, char16_t* out) {
  _mm512_storeu_si512(out, _mm512_cvtepu8_epi16(characters));
}

}  // namespace

// A line's 57 bytes, read by one masked load, are 16 groups then 3: the first register's 64
// characters, then the last's 12 with the line break after them.
void EncodeLinesAvx512(const unsigned char* in, std::size_t lines, char16_t* out) {
  const __m512i spreadFirst = Bytes(kSpreadFirst);
  const __m512i spreadLast = Bytes(kSpreadLast);
  const __m128i lineBreak = _mm_set_epi8(0, 0, '\n', '\r', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  constexpr std::uint64_t kLine = (std::uint64_t{1} << kLineBytes) - 1;
  for (std::size_t line = 0; line < lines; ++line, in += kLineBytes, out += kLineUnits) {
    const __m512i bytes = _mm512_maskz_loadu_epi8(kLine, in);
    const __m512i first = EncodeSpread(_mm512_permutexvar_epi8(spreadFirst, bytes));
    const __m512i last = EncodeSpread(_mm512_permutexvar_epi8(spreadLast, bytes));
    StoreWidened(_mm512_castsi512_si256(first), out);
    StoreWidened(_mm512_extracti64x4_epi64(first, 1), out + 32);
    const __m128i tail = _mm_mask_blend_epi8(0x3000, _mm512_castsi512_si128(last), lineBreak);
    _mm256_mask_storeu_epi16(out + 64, 0x3FFF, _mm256_cvtepu8_epi16(tail));
  }
}

namespace {

constexpr std::size_t kBlockUnits = 64;
constexpr std::size_t kBlockBytes = 48;
constexpr std::size_t kLineCharacters = kLineUnits - 2;

// 64 units as bytes, in order; a unit above 0xFF becomes 0xFF, outside the alphabet.
__m512i PackUnits(const char16_t* in) {
  const __m512i packed = _mm512_packus_epi16(_mm512_loadu_si512(in), _mm512_loadu_si512(in + 32));
  return _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), packed);
}

// The values of 64 bytes, and the mask of those that are not alphabet characters other than
// '=' (bytes at or above 0x80 look up their low seven bits, and are marked by their own).
struct Values {
  __m512i values;
  std::uint64_t others;
};

Values LookUp(__m512i bytes) {
  const __m512i values = _mm512_permutex2var_epi8(Bytes(kValuesLow), bytes, Bytes(kValuesHigh));
  return {values, _mm512_movepi8_mask(_mm512_or_si512(values, bytes))};
}

// The 48 bytes of 64 values: pairs of values to 12 bits, pairs of those to 24, then the three
// bytes of each 32-bit lane moved together, most significant first; 64 bytes are stored.
void StorePacked(__m512i values, unsigned char* out) {
  const __m512i pairs = _mm512_maddubs_epi16(values, _mm512_set1_epi32(0x01400140));
  const __m512i quads = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
  _mm512_storeu_si512(out, _mm512_permutexvar_epi8(Bytes(kGather), quads));
}

// The same, storing the 48 bytes alone.
void StorePackedExactly(__m512i values, unsigned char* out) {
  const __m512i pairs = _mm512_maddubs_epi16(values, _mm512_set1_epi32(0x01400140));
  const __m512i quads = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
  _mm512_mask_storeu_epi8(out, (std::uint64_t{1} << kBlockBytes) - 1,
                          _mm512_permutexvar_epi8(Bytes(kGather), quads));
}

// One line as the encoder writes it: 76 alphabet characters other than '=', then "\r\n". Its
// first 64 characters are one block; its last 12, with the line break and the next two units,
// a second block of 16 units, read as a 256-bit register. The 57 bytes are stored whatever
// the line holds (64 bytes from `out`, within kDecodeSlack past them); returns whether it is
// such a line. `in` must have kLineUnits + 2 units readable.
bool DecodeLine(const char16_t* in, unsigned char* out) {
  constexpr std::size_t kTailGroups = (kLineCharacters - kBlockUnits) / 4;
  constexpr std::uint64_t kTailCharacters = (std::uint64_t{1} << (4 * kTailGroups)) - 1;
  constexpr std::uint64_t kTailLineBreak = std::uint64_t{3} << (4 * kTailGroups);
  const Values first = LookUp(PackUnits(in));
  // Saturated to bytes, as PackUnits does: a unit above 0xFF becomes 0xFF.
  const __m128i tailBytes = _mm256_cvtusepi16_epi8(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + kBlockUnits)));
  const Values tail = LookUp(_mm512_zextsi128_si512(tailBytes));
  const __m128i lineBreak = _mm_set_epi8(0, 0, '\n', '\r', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const std::uint64_t breakFound = _mm_cmpeq_epi8_mask(tailBytes, lineBreak) & kTailLineBreak;
  StorePacked(first.values, out);
  const __m512i pairs = _mm512_maddubs_epi16(tail.values, _mm512_set1_epi32(0x01400140));
  const __m512i quads = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
  _mm512_mask_storeu_epi8(out + kBlockBytes, (std::uint64_t{1} << (3 * kTailGroups)) - 1,
                          _mm512_permutexvar_epi8(Bytes(kGather), quads));
  return ((first.others | (tail.others & kTailCharacters)) == 0) & (breakFound == kTailLineBreak);
}

// One block: stores its 48 bytes and returns the mask of its units that are not alphabet
// characters other than '='.
std::uint64_t DecodeBlock(const char16_t* in, unsigned char* out) {
  const Values block = LookUp(PackUnits(in));
  StorePackedExactly(block.values, out);
  return block.others;
}

}  // namespace

// As the AVX2 version, a line or a block of 64 units a step.
void DecodePlainBlocksAvx512(const char16_t*& inOut, const char16_t* end, unsigned char*& outOut,
                             std::size_t room) {
  // Kept in registers: through the references, every step would wait on its own stores.
  const char16_t* in = inOut;
  unsigned char* out = outOut;
  unsigned char* const outEnd = out + room;
  for (;;) {
    while (end - in >= static_cast<std::ptrdiff_t>(kLineUnits + 2) &&
           outEnd - out >= static_cast<std::ptrdiff_t>(kLineBytes) && DecodeLine(in, out)) {
      in += kLineUnits;
      out += kLineBytes;
    }
    bool lineStart = false;
    while (!lineStart && end - in >= static_cast<std::ptrdiff_t>(kBlockUnits) &&
           outEnd - out >= static_cast<std::ptrdiff_t>(kBlockBytes)) {
      const std::uint64_t others = DecodeBlock(in, out);
      if (others == 0) {
        in += kBlockUnits;
        out += kBlockBytes;
        continue;
      }
      const std::size_t plainGroups = static_cast<std::size_t>(__builtin_ctzll(others)) / 4;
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
