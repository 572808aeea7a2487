// Small string builders with the decimal output of the standard streams, and a number reader.
// The standard iostreams have no char16_t facets; these need none and never consult a locale.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "ostrum/export.h"
#include "ostrum/types.h"

namespace ostrum {

namespace detail {
template <class T>
concept StreamInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                        !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                        !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;
}  // namespace detail

// Collects UTF-8 text. Integers are written in decimal, no padding, no separators, a leading
// "-" for negative values.
class OSTRUM_API oUTF8StringStream {
public:
  oUTF8StringStream() = default;
  // Reserves room for `reserve` bytes.
  explicit oUTF8StringStream(std::size_t reserve) { text_.reserve(reserve); }

  // Appends the text.
  oUTF8StringStream& operator<<(const String8& text);
  // Appends the NUL-terminated text.
  oUTF8StringStream& operator<<(const char8_t* text);
  oUTF8StringStream& operator<<(const char* text);  // 7-bit text, byte for byte
  // Appends one code unit.
  oUTF8StringStream& operator<<(char8_t unit);
  // Appends the byte as one code unit.
  oUTF8StringStream& operator<<(char unit);
  template <detail::StreamInteger T>
  // Appends an integer in decimal.
  oUTF8StringStream& operator<<(T value) {
    if constexpr (std::is_signed_v<T>)
      return AppendSigned(static_cast<long long>(value));
    else
      return AppendUnsigned(static_cast<unsigned long long>(value));
  }

  // Reserves room for `size` bytes.
  void reserve(std::size_t size) { text_.reserve(size); }
  // The text collected so far.
  [[nodiscard]] const String8& str() const { return text_; }
  // Hands the collected text over and leaves the stream empty.
  String8 take() { return std::exchange(text_, String8()); }

private:
  oUTF8StringStream& AppendSigned(long long value);
  oUTF8StringStream& AppendUnsigned(unsigned long long value);
  String8 text_;
};

// Collects UTF-16 text, with the same number output.
class OSTRUM_API oUTF16StringStream {
public:
  oUTF16StringStream() = default;
  // Reserves room for `reserve` code units.
  explicit oUTF16StringStream(std::size_t reserve) { text_.reserve(reserve); }

  // Appends the text.
  oUTF16StringStream& operator<<(const String16& text);
  // Appends the NUL-terminated text.
  oUTF16StringStream& operator<<(const char16_t* text);
  oUTF16StringStream& operator<<(const char* text);  // 7-bit text, widened code for code
  // Appends one code unit.
  oUTF16StringStream& operator<<(char16_t unit);
  // Appends the byte, widened code for code.
  oUTF16StringStream& operator<<(char unit);
  template <detail::StreamInteger T>
  // Appends an integer in decimal.
  oUTF16StringStream& operator<<(T value) {
    if constexpr (std::is_signed_v<T>)
      return AppendSigned(static_cast<long long>(value));
    else
      return AppendUnsigned(static_cast<unsigned long long>(value));
  }

  // Reserves room for `size` code units.
  void reserve(std::size_t size) { text_.reserve(size); }
  // The text collected so far.
  [[nodiscard]] const String16& str() const { return text_; }
  // Hands the collected text over and leaves the stream empty.
  String16 take() { return std::exchange(text_, String16()); }

private:
  oUTF16StringStream& AppendSigned(long long value);
  oUTF16StringStream& AppendUnsigned(unsigned long long value);
  String16 text_;
};

// Reads numbers from UTF-8 text as the standard extraction does: leading white space is
// skipped, then the longest prefix of the form [+-](digits[.[digits]] | .digits)[(e|E)[+-]digits]
// is read (an exponent without digits is not part of it); what follows is left. No digits sets
// the fail flag and stores 0; a value beyond the range of double stores the largest finite
// value of its sign and sets the fail flag; one too small to represent stores 0. Running out of
// text sets the end flag. Once failed, the stream reads nothing more.
class OSTRUM_API iUTF8StringStream {
public:
  // Reads from a copy of `text`.
  explicit iUTF8StringStream(const String8& text);

  // Reads the next number into `value`.
  iUTF8StringStream& operator>>(double& value);

  // Set when no number could be read or the value was out of range.
  [[nodiscard]] bool fail() const { return fail_; }
  // The bad flag (never set by reading numbers).
  [[nodiscard]] bool bad() const { return bad_; }
  // Set when the text ran out.
  [[nodiscard]] bool eof() const { return eof_; }
  // True while neither the fail nor the bad flag is set.
  explicit operator bool() const { return !fail_ && !bad_; }

private:
  String8 text_;
  std::size_t position_ = 0;
  bool fail_ = false;
  bool bad_ = false;
  bool eof_ = false;
};

}  // namespace ostrum
