// Numbered placeholders in a UTF-16 message, filled with typed arguments.
//
// A placeholder is '^' followed by decimal digits: "^1" is the first argument, "^2" the second,
// in any order and as often as wanted. '^' followed by '0' or by no digit is a literal '^'.
// The type list holds one letter per argument, in argument order:
//   'd' double, shown with three fraction digits     'h' 32-bit integer, in hexadecimal
//   'i' signed 32-bit integer, in decimal            'u' unsigned 32-bit integer, in decimal
//   'w' const char16_t* to a NUL-terminated string, shown as it is
//
// Two calls: first with a null output buffer, which stores the result's length (without its
// terminator) in `count`; then with a buffer of at least count + 1 units and the same message,
// types and arguments, which fills it and terminates it.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "zavo/types.h"

namespace Korrin::StringUtils {

// Throws Zavo::ZavoVRException(kErr_NullPointer) for a null message. Returns kErr_BadParameter
// for an empty message, a null count or type list, a letter not in the table, a null 'w'
// argument, a placeholder number above the number of arguments, or a result too long for the
// count; 0 otherwise.
ZAVO_API ResultCode VReplace(const char16_t* message, char16_t* output, std::uint32_t* count,
                             const unsigned char* types, ...);

// The same with an already started argument list; the caller's list is copied, not consumed.
ZAVO_API ResultCode VVarArgsReplace(const char16_t* message, char16_t* output, std::uint32_t* count,
                                    const unsigned char* types, std::va_list arguments);

}  // namespace Korrin::StringUtils
