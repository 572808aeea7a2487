// Text in the runtime library's current locale (as setlocale left it) to UTF-16 and back, with
// the two-call protocol: measure with a null destination, then convert into the caller's
// buffer. The caller's count is only written, never read: the buffer is sized by the measure.
#include <cstddef>
#include <limits>
#include <string>

#include "platform/code_page.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings/conversions.h"

namespace Korrin {
namespace {

constexpr long long kUnconvertible = -1;
constexpr long long kLargestCount = std::numeric_limits<std::uint32_t>::max();

// The most bytes the UTF-16 text can take in the current locale, saturating on overflow.
std::size_t MultibyteLimit(const char16_t* source) {
  const std::size_t length = std::char_traits<char16_t>::length(source);
  const std::size_t perCharacter = sys::MultibyteMaxLength();
  if (perCharacter != 0 && length > std::numeric_limits<std::size_t>::max() / perCharacter) {
    return std::numeric_limits<std::size_t>::max();
  }
  return length * perCharacter;
}

}  // namespace

ResultCode VUtilsASCIIStrToUnicode(const char* source, char16_t* destination,
                                   std::uint32_t* count) {
  if (source == nullptr || count == nullptr) return kErr_NullPointer;
  const long long measure = sys::MultibyteToUTF16(source, nullptr, 0);
  *count = static_cast<std::uint32_t>(measure);
  if (measure == kUnconvertible) return kErr_BadParameter;
  // A text whose count with its terminator does not fit the 32-bit count cannot be sized by
  // the caller; refusing it keeps the conversion from writing past the buffer.
  if (measure < 0 || measure >= kLargestCount) return kErr_BadParameter;
  const std::size_t withTerminator = static_cast<std::size_t>(measure) + 1;
  *count = static_cast<std::uint32_t>(withTerminator);
  if (destination != nullptr &&
      sys::MultibyteToUTF16(source, destination, withTerminator) == kUnconvertible) {
    return kErr_BadParameter;
  }
  return 0;
}

ResultCode VUtilsUnicodeToASCIIStr(const char16_t* source, char* destination,
                                   std::uint32_t* count) {
  if (source == nullptr || count == nullptr) return kErr_NullPointer;
  const long long measure = sys::UTF16ToMultibyte(source, nullptr, MultibyteLimit(source));
  *count = static_cast<std::uint32_t>(measure);
  if (measure == kUnconvertible) return kErr_Failed;
  // The caller allocates one byte more than the count; that too must fit in 32 bits.
  if (measure < 0 || measure >= kLargestCount) return kErr_Failed;
  const std::size_t withTerminator = static_cast<std::size_t>(measure) + 1;
  if (destination != nullptr &&
      sys::UTF16ToMultibyte(source, destination, withTerminator) == kUnconvertible) {
    return kErr_Failed;
  }
  return 0;
}

String16 VUtilsASCIIStrToUnicode(const char* source) {
  if (source == nullptr) return {};
  std::uint32_t count = 0;
  if (VUtilsASCIIStrToUnicode(source, nullptr, &count) != 0) return {};
  // The count includes the terminator, so the string's own units hold the whole conversion.
  String16 text(count, u'\0');
  if (VUtilsASCIIStrToUnicode(source, text.data(), &count) != 0) return {};
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

StringA VUtilsUnicodeToASCIIStr(const char16_t* source) {
  if (source == nullptr) return {};
  std::uint32_t count = 0;
  if (VUtilsUnicodeToASCIIStr(source, nullptr, &count) != 0 || count == 0) return {};
  // The count leaves out the terminator, which gets a byte of its own.
  StringA text(std::size_t{count} + 1, '\0');
  if (VUtilsUnicodeToASCIIStr(source, text.data(), &count) != 0) return {};
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace Korrin
