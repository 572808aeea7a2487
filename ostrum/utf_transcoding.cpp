// UTF-8 <-> UTF-16 transcoding of whole strings. Each result is allocated once; runs of ASCII,
// the common case for paths and keys, are copied a block at a time.
#include <cstdint>
#include <cstring>

#include "ostrum/utility.h"
#include "platform/unicode_codec.h"

namespace ostrum::utility {
namespace {

namespace unicode = sys::unicode;

constexpr std::size_t kByteBlock = 8;
constexpr std::uint64_t kByteHighBits = 0x8080808080808080ull;
constexpr std::size_t kUnitBlock = 4;
constexpr std::uint64_t kUnitHighBits = 0xFF80FF80FF80FF80ull;

bool IsAsciiByteBlock(const char8_t* bytes) {
  std::uint64_t block;
  std::memcpy(&block, bytes, sizeof block);
  return (block & kByteHighBits) == 0;
}

bool IsAsciiUnitBlock(const char16_t* units) {
  std::uint64_t block;
  std::memcpy(&block, units, sizeof block);
  return (block & kUnitHighBits) == 0;
}

// The exact UTF-8 size of a UTF-16 text, unpaired surrogates counted as U+FFFD (3 bytes).
// Measuring first costs one quick pass but spares an allocation three times the text's size.
std::size_t MeasureUTF8(const char16_t* next, const char16_t* end) {
  std::size_t size = 0;
  for (; next != end; ++next) {
    while (static_cast<std::size_t>(end - next) >= kUnitBlock && IsAsciiUnitBlock(next)) {
      next += kUnitBlock;
      size += kUnitBlock;
    }
    if (next == end) break;
    const char16_t unit = *next;
    size += 1u + (unit >= 0x80 ? 1u : 0u) + (unit >= 0x800 ? 1u : 0u);
    if (unicode::IsLeadSurrogate(unit) && next + 1 != end && unicode::IsTrailSurrogate(next[1])) {
      ++next;
      size += 1;  // a pair is four bytes: three counted for the lead, one more
    }
  }
  return size;
}

}  // namespace

String16 UTF8to16(const String8& text) {
  // Every byte gives at most one UTF-16 unit (a four-byte sequence gives two), so the text's
  // size bounds the result.
  String16 result(text.size(), u'\0');
  const char8_t* next = text.data();
  const char8_t* const end = next + text.size();
  char16_t* out = result.data();

  while (next != end) {
    while (static_cast<std::size_t>(end - next) >= kByteBlock && IsAsciiByteBlock(next)) {
      for (std::size_t index = 0; index < kByteBlock; ++index) out[index] = next[index];
      next += kByteBlock;
      out += kByteBlock;
    }
    if (next == end) break;
    if (*next < 0x80) {
      *out++ = *next++;
      continue;
    }
    const char32_t value = unicode::DecodeUTF8(next, end);
    out += unicode::EncodeUTF16(value, out);
  }

  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

String8 UTF16to8(const String16& text) {
  const char16_t* next = text.data();
  const char16_t* const end = next + text.size();
  String8 result(MeasureUTF8(next, end), u8'\0');
  char8_t* out = result.data();

  while (next != end) {
    while (static_cast<std::size_t>(end - next) >= kUnitBlock && IsAsciiUnitBlock(next)) {
      for (std::size_t index = 0; index < kUnitBlock; ++index) {
        out[index] = static_cast<char8_t>(next[index]);
      }
      next += kUnitBlock;
      out += kUnitBlock;
    }
    if (next == end) break;
    if (*next < 0x80) {
      *out++ = static_cast<char8_t>(*next++);
      continue;
    }
    char32_t value = unicode::DecodeUTF16(next, end);
    if (unicode::IsSurrogate(value)) value = unicode::kReplacement;
    out += unicode::EncodeUTF8(value, out);
  }
  return result;
}

String16 AsciiToUTF16(const char* text) {
  if (text == nullptr) return {};
  const std::size_t size = std::strlen(text);
  String16 result(size, u'\0');
  for (std::size_t index = 0; index < size; ++index) {
    result[index] = static_cast<unsigned char>(text[index]);
  }
  return result;
}

}  // namespace ostrum::utility
