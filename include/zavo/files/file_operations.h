// Moving, copying and deleting files, and sending them to the recycle bin. Each answers true
// on success and never throws. A path that holds a NUL names no file: each answers false.
#pragma once

#include "zavo/types.h"

namespace Korrin::PathUtilities {

// Renames a file or folder; an existing target makes it fail.
ZAVO_API unsigned char ZavoMoveFile(const String16& existingPath, const String16& newPath);
// Copies a file; an existing target is overwritten.
ZAVO_API unsigned char ZavoCopyFile(const String16& existingPath, const String16& newPath);
// Copies a file with a progress routine (null for none) and its data passed through. The
// routine has the Windows copy-progress contract:
//   std::uint32_t (*)(long long total, long long transferred, long long streamSize,
//                     long long streamTransferred, std::uint32_t stream, std::uint32_t reason,
//                     void* source, void* destination, void* data)
// and returns 0 to continue, 1 to cancel, 2 to stop, 3 to continue without further calls.
// A cancelled or stopped copy fails and leaves no target.
ZAVO_API unsigned char ZavoCopyFileEx(const String16& existingPath, const String16& newPath,
                                      void* progressRoutine, void* progressData);
// True when the file is gone: deleted, or already missing.
ZAVO_API unsigned char ZavoDeleteFile(const String16& path);
// Sends a file or folder to the recycle bin (on POSIX, the freedesktop.org trash, where a name
// too long for the trash's own records is shortened; the record keeps the whole path).
ZAVO_API unsigned char ZavoMoveToTrash(const String16& path);

}  // namespace Korrin::PathUtilities
