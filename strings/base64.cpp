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

constexpr std::int8_t kNotBase64 = -1;

// The value of each kept character. '/' and '=' both count as 63.
constexpr std::array<std::int8_t, 128> MakeDecodeTable() {
  std::array<std::int8_t, 128> table{};
  table.fill(kNotBase64);
  for (std::size_t value = 0; value < 64; ++value) {
    table[static_cast<std::size_t>(kAlphabet[value])] = static_cast<std::int8_t>(value);
  }
  table[static_cast<std::size_t>('=')] = 63;
  return table;
}
constexpr std::array<std::int8_t, 128> kDecodeTable = MakeDecodeTable();

// -1 for a character the decoder skips.
int DecodeValue(char16_t unit) {
  return unit < kDecodeTable.size() ? kDecodeTable[unit] : kNotBase64;
}

char16_t EncodeValue(unsigned value) { return static_cast<char16_t>(kAlphabet[value & 0x3F]); }

std::size_t EncodedLength(std::size_t byteCount) {
  if (byteCount == 0) return 0;
  const std::size_t groups = (byteCount + 2) / 3;
  const std::size_t lineBreaks = (groups - 1) / kGroupsPerLineBreak + 1;
  return groups * 4 + lineBreaks * 2;
}

// Appends the bytes of one group of four characters; an '=' in the third or fourth place
// drops its byte.
void AppendGroup(const std::array<char16_t, 4>& group, std::vector<unsigned char>& bytes) {
  const auto x0 = static_cast<unsigned>(DecodeValue(group[0]));
  const auto x1 = static_cast<unsigned>(DecodeValue(group[1]));
  const auto x2 = static_cast<unsigned>(DecodeValue(group[2]));
  const auto x3 = static_cast<unsigned>(DecodeValue(group[3]));
  bytes.push_back(static_cast<unsigned char>((x0 << 2 | x1 >> 4) & 0xFF));
  if (group[2] != kPad) bytes.push_back(static_cast<unsigned char>((x1 << 4 | x2 >> 2) & 0xFF));
  if (group[3] != kPad) bytes.push_back(static_cast<unsigned char>((x2 << 6 | x3) & 0xFF));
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
  std::vector<unsigned char> bytes;
  bytes.reserve((text.size() + 3) / 4 * 3);
  // Characters missing from the last group count as 'A', which is value 0 and drops nothing.
  std::array<char16_t, 4> group{u'A', u'A', u'A', u'A'};
  std::size_t filled = 0;
  for (const char16_t unit : text) {
    if (DecodeValue(unit) == kNotBase64) continue;
    group[filled++] = unit;
    if (filled == group.size()) {
      AppendGroup(group, bytes);
      filled = 0;
    }
  }
  if (filled != 0) {
    for (std::size_t index = filled; index < group.size(); ++index) group[index] = u'A';
    AppendGroup(group, bytes);
  }
  return bytes;
}

bool IsBase64(char character) {
  return DecodeValue(static_cast<char16_t>(static_cast<unsigned char>(character))) != kNotBase64;
}

}  // namespace Korrin
