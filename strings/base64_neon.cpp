// Base64 in Advanced SIMD (NEON), which every aarch64 processor has: the structured loads and
// stores split 48 bytes into the first, second and third byte of 16 groups (and 64 units into
// the four places of 16 groups) and join them again, so that each step works on one place of
// every group at once, and two table look-ups turn values into characters and back.
#if defined(__aarch64__)
#include <arm_neon.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "strings/base64_kernels.h"

namespace Korrin::base64 {
namespace {

// The bad-group mask reads a register's bytes as one 64-bit word, which gives them in order
// only on a little-endian processor.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint8_t kAlphabet[64] = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f',
    'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v',
    'w', 'x', 'y', 'z', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '/'};

// The value of each 7-bit character of the alphabet other than '=', and 0xFF for every other
// character: the high bit marks what the block decoder must stop at.
struct DecodeValues {
  std::uint8_t values[128];
};
constexpr DecodeValues MakeDecodeValues() {
  DecodeValues table{};
  for (std::uint8_t& value : table.values) value = 0xFF;
  for (std::uint8_t value = 0; value < 64; ++value) table.values[kAlphabet[value]] = value;
  return table;
}
constexpr DecodeValues kDecodeValues = MakeDecodeValues();

constexpr std::size_t kGroups = 16;
constexpr std::size_t kBlockUnits = 4 * kGroups;
constexpr std::size_t kBlockBytes = 3 * kGroups;
constexpr std::size_t kLineCharacters = kLineUnits - 2;
// A line's 19 groups are two blocks, the second starting this many groups in, so as to end at
// the line break (it writes its first 13 groups a second time, the same).
constexpr std::size_t kSecondBlockStart = kLineCharacters / 4 - kGroups;

// The characters of the 16 groups of the 48 bytes at `in`, the characters of each place of a
// group in a register of its own.
[[gnu::always_inline]] inline uint8x16x4_t EncodeGroups(const unsigned char* in,
                                                        const uint8x16x4_t& alphabet) {
  const uint8x16x3_t bytes = vld3q_u8(in);
  const uint8x16_t low6 = vdupq_n_u8(0x3F);
  uint8x16x4_t values;
  values.val[0] = vshrq_n_u8(bytes.val[0], 2);
  values.val[1] = vandq_u8(vsriq_n_u8(vshlq_n_u8(bytes.val[0], 4), bytes.val[1], 4), low6);
  values.val[2] = vandq_u8(vsriq_n_u8(vshlq_n_u8(bytes.val[1], 2), bytes.val[2], 6), low6);
  values.val[3] = vandq_u8(bytes.val[2], low6);
  return {vqtbl4q_u8(alphabet, values.val[0]), vqtbl4q_u8(alphabet, values.val[1]),
          vqtbl4q_u8(alphabet, values.val[2]), vqtbl4q_u8(alphabet, values.val[3])};
}

// The 64 characters as units, in order.
[[gnu::always_inline]] inline void StoreWidened(const uint8x16x4_t& characters, char16_t* out) {
  // Written out: GCC keeps registers of a loop over the places in memory.
  const uint16x8x4_t first = {
      vmovl_u8(vget_low_u8(characters.val[0])), vmovl_u8(vget_low_u8(characters.val[1])),
      vmovl_u8(vget_low_u8(characters.val[2])), vmovl_u8(vget_low_u8(characters.val[3]))};
  const uint16x8x4_t second = {vmovl_high_u8(characters.val[0]), vmovl_high_u8(characters.val[1]),
                               vmovl_high_u8(characters.val[2]), vmovl_high_u8(characters.val[3])};
  auto* const units = reinterpret_cast<std::uint16_t*>(out);
  vst4q_u16(units, first);
  vst4q_u16(units + kBlockUnits / 2, second);
}

}  // namespace

void EncodeLinesNeon(const unsigned char* in, std::size_t lines, char16_t* out) {
  const uint8x16x4_t alphabet = vld1q_u8_x4(kAlphabet);
  for (std::size_t line = 0; line < lines; ++line, in += kLineBytes, out += kLineUnits) {
    StoreWidened(EncodeGroups(in, alphabet), out);
    StoreWidened(EncodeGroups(in + 3 * kSecondBlockStart, alphabet), out + 4 * kSecondBlockStart);
    out[kLineCharacters] = u'\r';
    out[kLineCharacters + 1] = u'\n';
  }
}

namespace {

// The look-up table of kDecodeValues, in two halves of 64 entries.
struct DecodeTable {
  uint8x16x4_t low;
  uint8x16x4_t high;
};

// The 64 units at `in` split into the four places of 16 groups, as bytes: a unit above 0xFF
// becomes 0xFF, outside the alphabet.
[[gnu::always_inline]] inline uint8x16x4_t LoadGroups(const char16_t* in) {
  const auto* const units = reinterpret_cast<const std::uint16_t*>(in);
  const uint16x8x4_t first = vld4q_u16(units);
  const uint16x8x4_t second = vld4q_u16(units + kBlockUnits / 2);
  return {vqmovn_high_u16(vqmovn_u16(first.val[0]), second.val[0]),
          vqmovn_high_u16(vqmovn_u16(first.val[1]), second.val[1]),
          vqmovn_high_u16(vqmovn_u16(first.val[2]), second.val[2]),
          vqmovn_high_u16(vqmovn_u16(first.val[3]), second.val[3])};
}

// The value of each character (the low half looks up 0-63, the high half 64-127, each giving
// 0 where the other serves); any character past 127 gives 0, but keeps its own high bit.
[[gnu::always_inline]] inline uint8x16_t Values(uint8x16_t characters, const DecodeTable& table) {
  const uint8x16_t low = vqtbl4q_u8(table.low, characters);
  return vqtbx4q_u8(low, table.high, vsubq_u8(characters, vdupq_n_u8(64)));
}

// One block: stores its 48 bytes and returns four bits a group, in order, set for each group
// that holds a unit that is not an alphabet character other than '='.
[[gnu::always_inline]] inline std::uint64_t DecodeBlock(const char16_t* in, unsigned char* out,
                                                        const DecodeTable& table) {
  const uint8x16x4_t characters = LoadGroups(in);
  const uint8x16_t first = Values(characters.val[0], table);
  const uint8x16_t second = Values(characters.val[1], table);
  const uint8x16_t third = Values(characters.val[2], table);
  const uint8x16_t fourth = Values(characters.val[3], table);
  const uint8x16_t values = vorrq_u8(vorrq_u8(first, second), vorrq_u8(third, fourth));
  const uint8x16_t units = vorrq_u8(vorrq_u8(characters.val[0], characters.val[1]),
                                    vorrq_u8(characters.val[2], characters.val[3]));
  const uint8x16_t marks = vorrq_u8(values, units);
  vst3q_u8(out, {vsliq_n_u8(vshrq_n_u8(second, 4), first, 2),
                 vsliq_n_u8(vshrq_n_u8(third, 2), second, 4), vsliq_n_u8(fourth, third, 6)});
  const uint8x16_t badGroups = vcltzq_s8(vreinterpretq_s8_u8(marks));
  const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(badGroups), 4);
  return vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
}

// One line as the encoder writes it: 76 alphabet characters other than '=', then "\r\n". Its
// 57 bytes are stored whatever the line holds; returns whether it is such a line. `in` must
// have kLineUnits units readable.
[[gnu::always_inline]] inline bool DecodeLine(const char16_t* in, unsigned char* out,
                                              const DecodeTable& table) {
  const std::uint64_t first = DecodeBlock(in, out, table);
  const std::uint64_t second =
      DecodeBlock(in + 4 * kSecondBlockStart, out + 3 * kSecondBlockStart, table);
  const bool lineBreak = in[kLineCharacters] == u'\r' && in[kLineCharacters + 1] == u'\n';
  return ((first | second) == 0) & lineBreak;
}

}  // namespace

// Whole lines in the encoder's shape go one line a step. Anything else goes a block at a time:
// a block that holds another unit is still decoded up to the last whole group before that
// unit (the bytes stored past them are written over next); a "\r\n" right after is skipped,
// and, at a line's start again, the line steps are tried once more.
void DecodePlainBlocksNeon(const char16_t*& inOut, const char16_t* end, unsigned char*& outOut,
                           std::size_t room) {
  const DecodeTable table = {vld1q_u8_x4(kDecodeValues.values),
                             vld1q_u8_x4(kDecodeValues.values + 64)};
  const char16_t* in = inOut;
  unsigned char* out = outOut;
  unsigned char* const outEnd = out + room;
  for (;;) {
    while (end - in >= static_cast<std::ptrdiff_t>(kLineUnits) &&
           outEnd - out >= static_cast<std::ptrdiff_t>(kLineBytes) && DecodeLine(in, out, table)) {
      in += kLineUnits;
      out += kLineBytes;
    }
    bool lineStart = false;
    while (!lineStart && end - in >= static_cast<std::ptrdiff_t>(kBlockUnits) &&
           outEnd - out >= static_cast<std::ptrdiff_t>(kBlockBytes)) {
      const std::uint64_t badGroups = DecodeBlock(in, out, table);
      if (badGroups == 0) {
        in += kBlockUnits;
        out += kBlockBytes;
        continue;
      }
      const std::size_t plainGroups = static_cast<std::size_t>(std::countr_zero(badGroups)) / 4;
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
