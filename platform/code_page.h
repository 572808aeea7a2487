// Narrow text: the system code page, and the runtime library's current-locale conversions.
#pragma once

#include <cstddef>
#include <optional>

#include "ostrum/types.h"

namespace sys {

// Text in the system code page (MultiByteToWideChar with CP_ACP) as UTF-16, or nothing when
// the text does not convert. On POSIX the system code page is the codeset of the environment's
// locale, read without touching the process locale.
std::optional<String16> SystemCodePageToUTF16(const char* text);
// UTF-16 in the system code page, or nothing when a character has no form there.
std::optional<StringA> UTF16ToSystemCodePage(const String16& text);
// The system code page is UTF-8 (CP_UTF8 on Windows).
bool SystemCodePageIsUTF8();

// The runtime library's current-locale conversions (as `setlocale` left them), counted in
// UTF-16 units on the wide side. Each returns the number of units or bytes converted without
// the terminator, or -1 for text the locale cannot convert.
//
// mbstowcs: measures with a null destination; else writes at most `limit` units, a terminator
// included when it fits.
long long MultibyteToUTF16(const char* source, char16_t* destination, std::size_t limit);
// wcstombs: measures with a null destination (reading at most `limit` bytes' worth); else
// writes at most `limit` bytes, a terminator included when it fits.
long long UTF16ToMultibyte(const char16_t* source, char* destination, std::size_t limit);
// MB_CUR_MAX of the current locale.
std::size_t MultibyteMaxLength();

}  // namespace sys
