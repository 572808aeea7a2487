// The UTF-8 and UTF-16 string builders.
#include <array>
#include <charconv>
#include <limits>

#include "ostrum/string_stream.h"

namespace ostrum {
namespace {

// Enough for every 64-bit integer with its sign.
using DecimalDigits = std::array<char, std::numeric_limits<unsigned long long>::digits10 + 2>;

// The returned view points into `digits`, with no terminating zero, so it holds only while the
// caller's buffer lives and isn't reused.
template <class Integer>
std::string_view ToDecimal(Integer value, DecimalDigits& digits) {
  // The error code needs no check: the longest texts, 18446744073709551615 and
  // -9223372036854775808, take 20 characters, and the buffer has 19 + 2 = 21.
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return {digits.data(), static_cast<std::size_t>(result.ptr - digits.data())};
}

// Appends one unit for each byte without decoding. In UTF-8 text the bytes stay as they are; in
// UTF-16 text the bytes C3 A9 become the two units U+00C3 U+00A9, so only ASCII keeps its meaning
// there.
template <class Text>
void AppendNarrow(Text& text, std::string_view narrow) {
  const std::size_t start = text.size();
  text.resize(start + narrow.size());
  for (std::size_t index = 0; index < narrow.size(); ++index) {
    // Where char is signed, the byte E9 is negative and would widen to U+FFE9; going through
    // unsigned char gives U+00E9.
    text[start + index] =
        static_cast<typename Text::value_type>(static_cast<unsigned char>(narrow[index]));
  }
}

}  // namespace

oUTF8StringStream& oUTF8StringStream::operator<<(const String8& text) {
  text_ += text;
  return *this;
}

oUTF8StringStream& oUTF8StringStream::operator<<(const char8_t* text) {
  // A null pointer appends nothing; the string's own += would read through it.
  if (text != nullptr) text_ += text;
  return *this;
}

oUTF8StringStream& oUTF8StringStream::operator<<(const char* text) {
  // The check must come before the call, whose conversion to string_view measures the text up to
  // its terminating zero.
  if (text != nullptr) AppendNarrow(text_, text);
  return *this;
}

oUTF8StringStream& oUTF8StringStream::operator<<(char8_t unit) {
  text_.push_back(unit);
  return *this;
}

oUTF8StringStream& oUTF8StringStream::operator<<(char unit) {
  text_.push_back(static_cast<char8_t>(unit));
  return *this;
}

oUTF8StringStream& oUTF8StringStream::AppendSigned(long long value) {
  DecimalDigits digits;
  // The digits are copied into the text before the local buffer goes away.
  AppendNarrow(text_, ToDecimal(value, digits));
  return *this;
}

oUTF8StringStream& oUTF8StringStream::AppendUnsigned(unsigned long long value) {
  DecimalDigits digits;
  AppendNarrow(text_, ToDecimal(value, digits));
  return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(const String16& text) {
  text_ += text;
  return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(const char16_t* text) {
  if (text != nullptr) text_ += text;
  return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(const char* text) {
  if (text != nullptr) AppendNarrow(text_, text);
  return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(char16_t unit) {
  text_.push_back(unit);
  return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(char unit) {
  // Widened as in AppendNarrow, so a byte above 7F is not sign-extended.
  text_.push_back(static_cast<unsigned char>(unit));
  return *this;
}

oUTF16StringStream& oUTF16StringStream::AppendSigned(long long value) {
  DecimalDigits digits;
  AppendNarrow(text_, ToDecimal(value, digits));
  return *this;
}

oUTF16StringStream& oUTF16StringStream::AppendUnsigned(unsigned long long value) {
  DecimalDigits digits;
  AppendNarrow(text_, ToDecimal(value, digits));
  return *this;
}

}  // namespace ostrum
