// Translation between library-form paths and POSIX paths.
#include "platform/posix/path_translation.h"

#include <string_view>

#include "platform/unicode_codec.h"

namespace sys::posix {
namespace {

constexpr std::u16string_view kLongUncPrefix = u"\\\\?\\UNC\\";
constexpr std::u16string_view kLongPrefix = u"\\\\?\\";

// A byte that is not part of a well-formed UTF-8 sequence, as it comes up.
constexpr char32_t kEscapedByteBase = 0xDC00;
constexpr char32_t kFirstEscapedByte = kEscapedByteBase + 0x80;
constexpr char32_t kLastEscapedByte = kEscapedByteBase + 0xFF;

// A '\' inside a system name, as it comes up: a '\' of the library form is a separator, so the
// byte needs an escape of its own to reach the name that holds it.
constexpr char32_t kEscapedBackslash = kEscapedByteBase + '\\';

constexpr bool IsEscapedByte(char32_t value) {
  return value >= kFirstEscapedByte && value <= kLastEscapedByte;
}

// Only a path has a separator: in other text a '\' is itself and needs no escape.
template <bool kSeparators>
constexpr bool IsEscape(char32_t value) {
  return IsEscapedByte(value) || (kSeparators && value == kEscapedBackslash);
}

// A unit that stands for itself both ways in paths and in text: ASCII other than NUL and the
// two separators.
constexpr bool IsPlainAscii(char32_t unit) {
  return unit != 0 && unit < 0x80 && unit != U'/' && unit != U'\\';
}

// The decoder answers a malformed sequence with U+FFFD, as it answers the well-formed EF BF BD.
bool IsWellFormed(char32_t value, const char* start, const char* next) {
  return value != unicode::kReplacement ||
         std::string_view(start, static_cast<std::size_t>(next - start)) == "\xEF\xBF\xBD";
}

template <bool kSeparators>
String16 Decode(const char* next, const char* const end) {
  String16 result;
  result.reserve(static_cast<std::size_t>(end - next));
  char16_t units[2];
  while (next != end) {
    // Most of a path is ASCII other than a separator: one unit each, as the decoder gives it.
    if (IsPlainAscii(static_cast<unsigned char>(*next))) {
      result.push_back(static_cast<char16_t>(*next++));
      continue;
    }
    const char* const start = next;
    const char32_t value = unicode::DecodeUTF8(next, end);
    if (!IsWellFormed(value, start, next)) {
      // Every byte of a malformed sequence is 0x80 or above: ASCII always decodes.
      for (const char* byte = start; byte != next; ++byte) {
        result.push_back(
            static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(*byte)));
      }
    } else if (kSeparators && value == U'/') {
      result.push_back(u'\\');
    } else if (kSeparators && value == U'\\') {
      result.push_back(static_cast<char16_t>(kEscapedBackslash));
    } else {
      result.append(units, unicode::EncodeUTF16(value, units));
    }
  }
  return result;
}

// Appends `text` encoded; false when it holds an unpaired surrogate that is no escape, or a NUL:
// the system reads a name up to its first NUL, so the text would reach another file.
template <bool kSeparators>
bool Encode(std::u16string_view text, std::string& result) {
  result.reserve(result.size() + text.size() * 3);
  const char16_t* next = text.data();
  const char16_t* const end = next + text.size();
  char bytes[4];
  while (next != end) {
    if (IsPlainAscii(*next)) {
      result.push_back(static_cast<char>(*next++));
      continue;
    }
    const char32_t value = unicode::DecodeUTF16(next, end);
    if (IsEscape<kSeparators>(value)) {
      result.push_back(static_cast<char>(value - kEscapedByteBase));
    } else if (unicode::IsSurrogate(value) || value == U'\0') {
      return false;
    } else if (kSeparators && value == u'\\') {
      result.push_back('/');
    } else {
      result.append(bytes, unicode::EncodeUTF8(value, bytes));
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> ToSystemPath(const String16& path) {
  std::u16string_view rest = path;
  std::string result;
  if (rest.starts_with(kLongUncPrefix)) {
    rest.remove_prefix(kLongUncPrefix.size());
    result = "//";
  } else if (rest.starts_with(kLongPrefix)) {
    rest.remove_prefix(kLongPrefix.size());
  }
  if (!Encode<true>(rest, result)) return std::nullopt;
  return result;
}

std::optional<std::string> ToSystemText(const String16& text) {
  std::string result;
  if (!Encode<false>(text, result)) return std::nullopt;
  return result;
}

String16 FromSystemPath(const std::string& path) {
  return Decode<true>(path.data(), path.data() + path.size());
}

String16 FromSystemText(const char* text, std::size_t length) {
  return Decode<false>(text, text + length);
}

}  // namespace sys::posix
