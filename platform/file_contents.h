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
// the new one, never a torn one: the bytes go to a sibling file of a new name in the target's
// folder (NewSavingSiblingPath), are flushed to the disk, and the sibling is renamed over the
// target. The sibling is made new, never opened where a file or a link already is: another
// user who can write the folder cannot lead the write elsewhere, and a name already taken is
// given up for another. On failure the target is untouched and the sibling this call made is
// removed. Saves of one target may run at once, each with a sibling of its own: the target
// then holds the contents of the one that renamed last.
std::uint32_t ReplaceFileContents(const String16& target, std::string_view contents);

}  // namespace sys
