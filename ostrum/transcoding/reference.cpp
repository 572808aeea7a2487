// The reference transcoders: one character at a time (runs of ASCII eight bytes at a time),
// written for plainness. The fast transcoders must give exactly their results.
#include <cstdint>
#include <cstring>

#include "ostrum/transcoding/transcoders.h"
#include "platform/unicode_codec.h"

namespace ostrum::utility::transcoding {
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

bool IsContinuation(char8_t byte) { return (byte & 0xC0) == 0x80; }

// The exact UTF-8 size of a UTF-16 text, unpaired surrogates counted as U+FFFD (3 bytes).
// Measuring first costs one quick pass but spares an allocation three times the text's size.
std::size_t MeasureUTF8(const char16_t* next, const char16_t* end) {
  std::size_t size = 0;
  while (next != end) {
    const char16_t unit = *next;
    if (unit < 0x80) {
      const char16_t* const runStart = next;
      while (static_cast<std::size_t>(end - next) >= kUnitBlock && IsAsciiUnitBlock(next)) {
        next += kUnitBlock;
      }
      while (next != end && *next < 0x80) ++next;
      size += static_cast<std::size_t>(next - runStart);
      continue;
    }
    ++next;
    size += unit >= 0x800 ? 3u : 2u;
    if (unicode::IsLeadSurrogate(unit) && next != end && unicode::IsTrailSurrogate(*next)) {
      ++next;
      size += 1;  // a pair is four bytes: three counted for the lead, one more
    }
  }
  return size;
}

// The common multi-byte case, inline: a well-formed two-, three- or four-byte sequence. Decodes
// it into `out` and moves both past it; anything else (a malformed or cut sequence) is left
// to the general decoder, which reads well-formed sequences the same way.
bool DecodeWellFormedUTF8(const char8_t*& next, const char8_t* end, char16_t*& out) {
  const auto left = static_cast<std::size_t>(end - next);
  const unsigned lead = next[0];
  if (lead < 0xC2 || left < 2 || !IsContinuation(next[1])) return false;
  const unsigned second = next[1] & 0x3Fu;
  if (lead < 0xE0) {
    *out++ = static_cast<char16_t>((lead & 0x1Fu) << 6 | second);
    next += 2;
    return true;
  }
  if (left < 3 || !IsContinuation(next[2])) return false;
  const unsigned third = next[2] & 0x3Fu;
  if (lead < 0xF0) {
    const unsigned value = (lead & 0x0Fu) << 12 | second << 6 | third;
    if (value < 0x800 || unicode::IsSurrogate(value)) return false;
    *out++ = static_cast<char16_t>(value);
    next += 3;
    return true;
  }
  if (lead > 0xF4 || left < 4 || !IsContinuation(next[3])) return false;
  const char32_t value = (lead & 0x07u) << 18 | second << 12 | third << 6 | (next[3] & 0x3Fu);
  if (value < 0x10000 || value > 0x10FFFF) return false;
  out += unicode::EncodeUTF16(value, out);
  next += 4;
  return true;
}

}  // namespace

String16 ReferenceUTF8to16(const String8& text) {
  // Every byte gives at most one UTF-16 unit (a four-byte sequence gives two), so the text's
  // size bounds the result.
  String16 result(text.size(), u'\0');
  const char8_t* next = text.data();
  const char8_t* const end = next + text.size();
  char16_t* out = result.data();

  while (next != end) {
    if (*next < 0x80) {
      // A run of ASCII: whole blocks first, then byte by byte up to its end.
      while (static_cast<std::size_t>(end - next) >= kByteBlock && IsAsciiByteBlock(next)) {
        for (std::size_t index = 0; index < kByteBlock; ++index) out[index] = next[index];
        next += kByteBlock;
        out += kByteBlock;
      }
      while (next != end && *next < 0x80) *out++ = *next++;
      continue;
    }
    if (DecodeWellFormedUTF8(next, end, out)) continue;
    const char32_t value = unicode::DecodeUTF8(next, end);
    out += unicode::EncodeUTF16(value, out);
  }

  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

String8 ReferenceUTF16to8(const String16& text) {
  const char16_t* next = text.data();
  const char16_t* const end = next + text.size();
  String8 result(MeasureUTF8(next, end), u8'\0');
  char8_t* out = result.data();

  while (next != end) {
    if (*next < 0x80) {
      // A run of ASCII: whole blocks first, then unit by unit up to its end.
      while (static_cast<std::size_t>(end - next) >= kUnitBlock && IsAsciiUnitBlock(next)) {
        for (std::size_t index = 0; index < kUnitBlock; ++index) {
          out[index] = static_cast<char8_t>(next[index]);
        }
        next += kUnitBlock;
        out += kUnitBlock;
      }
      while (next != end && *next < 0x80) *out++ = static_cast<char8_t>(*next++);
      continue;
    }
    if (!unicode::IsSurrogate(*next)) {
      out += unicode::EncodeUTF8(*next++, out);
      continue;
    }
    char32_t value = unicode::DecodeUTF16(next, end);
    if (unicode::IsSurrogate(value)) value = unicode::kReplacement;
    out += unicode::EncodeUTF8(value, out);
  }
  return result;
}

}  // namespace ostrum::utility::transcoding
