// The result codes every family returns. Callers test for 0 and treat anything else as failure.
#pragma once

#include <string>

#include "zavo/types.h"

inline constexpr ResultCode kErr_NullPointer = 0xC0080001;
inline constexpr ResultCode kErr_BadParameter = 0xC0080003;
inline constexpr ResultCode kErr_Failed = 0xC00B0002;
inline constexpr ResultCode kErr_FileOpen = 0xC00C0001;
inline constexpr ResultCode kErr_FileRead = 0xC00C0002;
inline constexpr ResultCode kErr_FileWrite = 0xC00C0003;
inline constexpr ResultCode kErr_FileSize = 0xC00C0004;
inline constexpr ResultCode kErr_FileResize = 0xC00C0005;
inline constexpr ResultCode kErr_StreamRead = 0xC00C0006;
inline constexpr ResultCode kErr_Seek = 0xC00C0007;
inline constexpr ResultCode kErr_FileClose = 0xC00C0008;
inline constexpr ResultCode kErr_PathNotFound = 0xC00C0009;
inline constexpr ResultCode kErr_AccessDenied = 0xC00C000C;
inline constexpr ResultCode kErr_AlreadyExists = 0xC00C000F;
// A file larger than the positions of what would read it can reach (a 32-bit read stream).
inline constexpr ResultCode kErr_FileTooLarge = 0xC00C0011;
inline constexpr ResultCode kErr_Unavailable = 0xC0010003;
inline constexpr ResultCode kErr_OutOfMemory = 0xC0010005;
inline constexpr ResultCode kErr_NotFound = 0xC0060002;
inline constexpr ResultCode kErr_FolderNotRegistered = 0xC0140001;
inline constexpr ResultCode kErr_FolderNotCreated = 0xC0140003;
inline constexpr ResultCode kErr_NoInterface = 0x400D0004;
inline constexpr ResultCode kErr_Generic = 0xFFFFFFFF;
inline constexpr ResultCode kErr_NoFileTimes = 6;

namespace Zavo {

// A code as one line of text for logs and messages: its name and what it means, as
// "kErr_FileOpen: a file could not be opened or created", and "success: the operation did what
// was asked" for 0. Any other value gives "unknown result code 0x" and the value as eight
// upper-case hexadecimal digits, as "unknown result code 0xC00C0010".
[[nodiscard]] ZAVO_API std::string ResultCodeText(ResultCode code);

}  // namespace Zavo
