// Whole-file reading and atomic whole-file replacement, for small files that are read and
// written in one piece (property lists). Paths are UTF-16 in the library's form; errors are
// Windows error numbers (0 = none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ostrum/types.h"

namespace sys {

// Reads the whole file at `path` into `contents`. Only a regular file is read: anything else
// (a folder, a FIFO, a device) fails at once with 5 rather than wait on it.
std::uint32_t ReadFileContents(const String16& path, std::string& contents);

// Replaces the file at `target` with `contents` so that a crash leaves either the old file or
// the new one, never a torn one: the bytes go to the file `sibling` (made or truncated; it must
// be in the target's folder), are flushed to the disk, and the sibling is renamed over the
// target, and the rename is made durable (FlushFolder). On failure before the rename the target
// is untouched and a sibling this call made is removed; a failure to make the rename durable is
// reported although the new file is then in place. Saves of one target may run at once, each
// with a sibling of its own (never a shared one): the target then holds the contents of the one
// that renamed last.
std::uint32_t ReplaceFileContents(const String16& target, const String16& sibling,
                                  std::string_view contents);

// Makes the names made, renamed or removed in `folder` survive a power loss. On POSIX the
// folder is opened and flushed; a failure to open it (EMFILE in a busy process) or to flush it
// is returned. A Windows folder cannot be flushed: there the file system journals the names,
// the replacing move is written through and the file flushed before it, so this returns 0.
[[nodiscard]] std::uint32_t FlushFolder(const String16& folder);

}  // namespace sys
