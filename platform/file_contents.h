// Whole-file reading and atomic whole-file replacement, for small files that are read and
// written in one piece (property lists). Paths are UTF-16 in the library's form; errors are
// Windows errors (Error::kNone for none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys {

// Reads the whole file at `path` into `contents`. Only a regular file is read: anything else
// (a folder, a FIFO, a device) fails at once with kAccessDenied rather than wait on it.
Error ReadFileContents(const String16& path, std::string& contents);

// Replaces the file at `target` with `contents` so that a crash leaves either the old file or
// the new one, never a torn one: the bytes go to a sibling file of a new name in the target's
// folder (NewSavingSiblingPath), are flushed to the disk, the sibling is renamed over the
// target, and the rename is made durable (FlushFolder). The sibling is made new, never opened
// where a file or a link already is: another user who can write the folder cannot lead the
// write elsewhere, and a name already taken is given up for another. On failure before the
// rename the target is untouched and the sibling this call made is removed; a failure to make
// the rename durable is reported although the new file is then in place. Saves of one target
// may run at once, each with a sibling of its own: the target then holds the contents of the
// one that renamed last.
Error ReplaceFileContents(const String16& target, std::string_view contents);

// Makes the names made, renamed or removed in `folder` survive a power loss. On POSIX the
// folder is opened and flushed; a failure to open it (EMFILE in a busy process) or to flush it
// is returned. A Windows folder cannot be flushed: there the file system journals the names,
// the replacing move is written through and the file flushed before it, so this returns kNone.
[[nodiscard]] Error FlushFolder(const String16& folder);

}  // namespace sys
