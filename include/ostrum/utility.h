// Text conversion and number formatting of the core support library.
#pragma once

#include <cstdint>

#include "ostrum/export.h"
#include "ostrum/types.h"

namespace ostrum::utility {

// Standard UTF-8 to UTF-16 transcoding. Malformed input (bad lead or continuation bytes,
// overlong forms, surrogates, values above U+10FFFF, a truncated sequence) becomes U+FFFD, one
// per maximal bad subpart; nothing is read beyond the input.
OSTRUM_API String16 UTF8to16(const String8& text);

// Standard UTF-16 to UTF-8 transcoding. An unpaired surrogate becomes U+FFFD.
OSTRUM_API String8 UTF16to8(const String16& text);

// Widens each byte of a NUL-terminated text to one UTF-16 unit, code for code (bytes of 0x80
// and above become U+0080 to U+00FF). A null pointer gives an empty string.
OSTRUM_API String16 AsciiToUTF16(const char* text);

// Hexadecimal rendering of the integer's 32-bit pattern: lower-case digits, no prefix, no
// padding ("ff" for 255, "fffffffe" for -2).
OSTRUM_API String16 NumberToHexString(std::int32_t value);

// A small set of flag bits.
template <class T>
class Flags {
public:
  // Holds no bit.
  Flags() = default;
  // Holds `bits`.
  explicit Flags(T bits) : bits_(bits) {}
  // The bits held.
  [[nodiscard]] T bits() const { return bits_; }

private:
  T bits_{};
};

// Decimal rendering of a value with `precision` fraction digits (fixed notation, rounded, a
// leading "-" for negative values). `count` and `width` are accepted for the interface's sake:
// the foundation library passes 1 and 31, and the text is never padded.
OSTRUM_API String16 NumberToString(double value, std::uint32_t count, long long precision,
                                   Flags<std::uint16_t> flags, std::uint32_t width);

}  // namespace ostrum::utility
