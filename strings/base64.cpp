// Base64 between byte blocks and UTF-16 text. Both directions work in one pass straight into
// the result: the alphabet is 7-bit, so its characters are the same code units in UTF-8 and in
// UTF-16, and no intermediate UTF-8 text is needed.
#include "zavo/strings/base64.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Korrin {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char16_t kPad = u'=';

// A line break follows each group whose first byte index is divisible by 57, that is every
// 19th group counting from the first.
constexpr std::size_t kGroupsPerLineBreak = 57 / 3;

// What the decoder makes of each 7-bit character: its value (bits 0-5), a mark for '=' which
// drops its byte in the third and fourth place of a group, or a mark for a character it skips.
constexpr std::uint8_t kValueBits = 0x3F;
constexpr std::uint8_t kPadMark = 0x40;
constexpr std::uint8_t kSkipped = 0x80;

// '/' and '=' both count as 63.
constexpr std::array<std::uint8_t, 128> MakeDecodeTable() {
  std::array<std::uint8_t, 128> table{};
  table.fill(kSkipped);
  for (std::size_t value = 0; value < 64; ++value) {
    table[static_cast<std::size_t>(kAlphabet[value])] = static_cast<std::uint8_t>(value);
  }
  table[static_cast<std::size_t>('=')] = 63 | kPadMark;
  return table;
}
constexpr std::array<std::uint8_t, 128> kDecodeTable = MakeDecodeTable();

std::uint8_t Classify(char16_t unit) {
  return unit < kDecodeTable.size() ? kDecodeTable[unit] : kSkipped;
}

char16_t EncodeValue(unsigned value) { return static_cast<char16_t>(kAlphabet[value & 0x3F]); }

std::size_t EncodedLength(std::size_t byteCount) {
  if (byteCount == 0) return 0;
  const std::size_t groups = (byteCount + 2) / 3;
  const std::size_t lineBreaks = (groups - 1) / kGroupsPerLineBreak + 1;
  return groups * 4 + lineBreaks * 2;
}

// Writes the bytes of one group of four classified characters and returns the end of them.
unsigned char* WriteGroup(const std::array<std::uint8_t, 4>& group, unsigned char* out) {
  const unsigned x0 = group[0] & kValueBits;
  const unsigned x1 = group[1] & kValueBits;
  const unsigned x2 = group[2] & kValueBits;
  const unsigned x3 = group[3] & kValueBits;
  *out++ = static_cast<unsigned char>((x0 << 2 | x1 >> 4) & 0xFF);
  if ((group[2] & kPadMark) == 0) *out++ = static_cast<unsigned char>((x1 << 4 | x2 >> 2) & 0xFF);
  if ((group[3] & kPadMark) == 0) *out++ = static_cast<unsigned char>((x2 << 6 | x3) & 0xFF);
  return out;
}

}  // namespace

String16 Encode(const std::vector<unsigned char>& bytes) {
  String16 text(EncodedLength(bytes.size()), u'\0');
  char16_t* out = text.data();
  const std::size_t size = bytes.size();
  for (std::size_t index = 0, group = 0; index < size; index += 3, ++group) {
    const unsigned a = bytes[index];
    const bool hasSecond = index + 1 < size;
    const bool hasThird = index + 2 < size;
    const unsigned b = hasSecond ? bytes[index + 1] : 0U;
    const unsigned c = hasThird ? bytes[index + 2] : 0U;
    *out++ = EncodeValue(a >> 2);
    *out++ = EncodeValue((a & 0x3U) << 4 | b >> 4);
    *out++ = hasSecond ? EncodeValue((b & 0xFU) << 2 | c >> 6) : kPad;
    *out++ = hasThird ? EncodeValue(c) : kPad;
    if (group % kGroupsPerLineBreak == 0) {
      *out++ = u'\r';
      *out++ = u'\n';
    }
  }
  return text;
}

// Filtering the UTF-16 units directly keeps exactly what filtering the text's UTF-8 form would:
// a unit below 128 is the same single byte in UTF-8, and every other unit (a lone surrogate
// included) turns into bytes of 128 and above, none of which is a Base64 character.
std::vector<unsigned char> Decode(const String16& text) {
  // At most three bytes for every four units; the block is cut to what was written.
  std::vector<unsigned char> bytes((text.size() + 3) / 4 * 3);
  unsigned char* out = bytes.data();
  std::array<std::uint8_t, 4> group{};
  std::size_t filled = 0;
  for (const char16_t unit : text) {
    const std::uint8_t kind = Classify(unit);
    if (kind == kSkipped) continue;
    group[filled++] = kind;
    if (filled == group.size()) {
      out = WriteGroup(group, out);
      filled = 0;
    }
  }
  if (filled != 0) {
    // Characters missing from the last group count as 'A': value 0, dropping nothing.
    for (std::size_t index = filled; index < group.size(); ++index) group[index] = 0;
    out = WriteGroup(group, out);
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

bool IsBase64(char character) {
  return Classify(static_cast<char16_t>(static_cast<unsigned char>(character))) != kSkipped;
}

}  // namespace Korrin
