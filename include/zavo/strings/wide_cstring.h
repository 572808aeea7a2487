// Helpers for NUL-terminated UTF-16 strings, and string duplication. The wide helpers throw
// Zavo::ZavoVRException(kErr_NullPointer) for a null pointer.
#pragma once

#include "zavo/types.h"

namespace Korrin::StringUtils {

// Copies exactly `count` units (0: the source's length) and writes a NUL at destination[count].
ZAVO_API char16_t* VWCopy(char16_t* destination, const char16_t* source, unsigned long long count);
// The number of units before the NUL.
ZAVO_API unsigned long long VWLen(const char16_t* text);
// Appends the source, with its NUL, at the end of the destination; returns the destination.
ZAVO_API char16_t* VWStrcat(char16_t* destination, const char16_t* source);
// 1 when equal; with `ignoreCase` non-zero, only A-Z are folded to a-z.
ZAVO_API unsigned char VWIsEqual(const char16_t* a, const char16_t* b, unsigned char ignoreCase);
// A new array (release with delete[]) holding a copy; null gives null.
ZAVO_API char* StringDuplicate(const char* text);
ZAVO_API char16_t* StringDuplicate(const char16_t* text);

}  // namespace Korrin::StringUtils
