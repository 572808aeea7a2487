// Conversions between the string types, four-character codes and numbers.
#pragma once

#include <cstdint>
#include <locale>

#include "zavo/types.h"

namespace Korrin::StringUtils {

// UTF-8 to UTF-16 as ostrum::utility::UTF8to16 does it: malformed input becomes U+FFFD.
ZAVO_API String16 VUTF8ToUTF16(String8 text);
// The same into `out`; always returns 0.
ZAVO_API ResultCode VUTF8ToUTF16(const String8& text, String16& out);
// UTF-16 to UTF-8: an unpaired surrogate becomes U+FFFD.
ZAVO_API String8 VUTF16ToUTF8(String16 text);
// The same into `out`; always returns 0.
ZAVO_API ResultCode VUTF16ToUTF8(const String16& text, String8& out);

// 7-bit text and literals, widened code for code.
ZAVO_API String16 VAsciiToUTF16(const char* text);
// True when the value, taken as unsigned 32-bit, is at most 127.
ZAVO_API bool IsAscii(int character);
// Text in the system code page; a null pointer or unconvertible text gives an empty string.
ZAVO_API String16 PlatformStringToUTF16(const char* text);

// True when no byte of the code has its top bit set.
ZAVO_API bool isValidFourCCToUTF16(std::uint32_t code);
// The four bytes, most significant first, up to the first zero byte.
ZAVO_API String16 FourCCToUTF16(std::uint32_t code);

// The 32-bit pattern in lower-case hexadecimal, no prefix, no padding.
ZAVO_API String16 VNumberToHexUTF16(std::int32_t value);
// Fixed-point text with `precision` fraction digits, rounded.
ZAVO_API String16 VNumberToUTF16(double value, unsigned char precision);
// The decimal number at the start of the text; 0.0 for empty or unreadable text.
ZAVO_API double VUTF16ToNumber(const String16& text);

// The library locale: a copy of the native locale at load, replaced by InitVLocale.
ZAVO_API void InitVLocale(const std::locale& locale);
// The library locale.
ZAVO_API const std::locale& VLocale();

}  // namespace Korrin::StringUtils

namespace Korrin {

// Runtime-locale multibyte text to UTF-16 with the two-call protocol: with a null destination
// the count receives the length in UTF-16 units including the terminator.
ZAVO_API ResultCode VUtilsASCIIStrToUnicode(const char* source, char16_t* destination,
                                            std::uint32_t* count);
// UTF-16 to runtime-locale multibyte text with the two-call protocol: the count receives the
// length in bytes without the terminator.
ZAVO_API ResultCode VUtilsUnicodeToASCIIStr(const char16_t* source, char* destination,
                                            std::uint32_t* count);
// The conversion in one call; empty for a null pointer or text that does not convert.
ZAVO_API String16 VUtilsASCIIStrToUnicode(const char* source);
// The conversion in one call; empty for a null pointer or text that does not convert.
ZAVO_API StringA VUtilsUnicodeToASCIIStr(const char16_t* source);

// Fixed-point text with at most `decimals` fraction digits, trailing zeros trimmed (one
// fraction digit always stays). The buffer must hold the whole text.
ZAVO_API void ConvertFloatToString(char* output, double value, int decimals);

}  // namespace Korrin
