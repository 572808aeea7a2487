// The result codes every family returns. Callers test for 0 and treat anything else as failure.
#pragma once

#include <string>

#include "zavo/types.h"

// A required pointer argument was null.
inline constexpr ResultCode kErr_NullPointer = 0xC0080001;
// An argument was null, zero or otherwise unusable.
inline constexpr ResultCode kErr_BadParameter = 0xC0080003;
// The operation failed for a reason that has no code of its own.
inline constexpr ResultCode kErr_Failed = 0xC00B0002;
// A file could not be opened or created.
inline constexpr ResultCode kErr_FileOpen = 0xC00C0001;
// Reading a port failed or delivered nothing.
inline constexpr ResultCode kErr_FileRead = 0xC00C0002;
// Writing a port failed.
inline constexpr ResultCode kErr_FileWrite = 0xC00C0003;
// The size of a file could not be obtained.
inline constexpr ResultCode kErr_FileSize = 0xC00C0004;
// A file could not be given a new size.
inline constexpr ResultCode kErr_FileResize = 0xC00C0005;
// A read stream could not deliver the requested bytes.
inline constexpr ResultCode kErr_StreamRead = 0xC00C0006;
// A read stream could not move to the requested position.
inline constexpr ResultCode kErr_Seek = 0xC00C0007;
// A file could not be closed.
inline constexpr ResultCode kErr_FileClose = 0xC00C0008;
// A file or folder path does not exist.
inline constexpr ResultCode kErr_PathNotFound = 0xC00C0009;
// Access was refused.
inline constexpr ResultCode kErr_AccessDenied = 0xC00C000C;
// The object already exists.
inline constexpr ResultCode kErr_AlreadyExists = 0xC00C000F;
// A file larger than the positions of what would read it can reach (a 32-bit read stream).
inline constexpr ResultCode kErr_FileTooLarge = 0xC00C0011;
// The object has no data to work on, or the key is absent.
inline constexpr ResultCode kErr_Unavailable = 0xC0010003;
// A working buffer could not be allocated.
inline constexpr ResultCode kErr_OutOfMemory = 0xC0010005;
// The searched-for item is not in the data.
inline constexpr ResultCode kErr_NotFound = 0xC0060002;
// No folder is registered under the given keys.
inline constexpr ResultCode kErr_FolderNotRegistered = 0xC0140001;
// A new registered folder could not be named or made.
inline constexpr ResultCode kErr_FolderNotCreated = 0xC0140003;
// The object hands out no further interface.
inline constexpr ResultCode kErr_NoInterface = 0x400D0004;
// Failure without further detail.
inline constexpr ResultCode kErr_Generic = 0xFFFFFFFF;
// The file's attributes (and so its times) could not be read.
inline constexpr ResultCode kErr_NoFileTimes = 6;

namespace Zavo {

// A code as one line of text for logs and messages: its name and what it means, as
// "kErr_FileOpen: a file could not be opened or created", and "success: the operation did what
// was asked" for 0. Any other value gives "unknown result code 0x" and the value as eight
// upper-case hexadecimal digits, as "unknown result code 0xC00C0010".
[[nodiscard]] ZAVO_API std::string ResultCodeText(ResultCode code);

}  // namespace Zavo
