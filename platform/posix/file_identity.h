// What names a file on POSIX (device and inode), and the Windows error for a failed call on a
// path.
#pragma once

#include <sys/types.h>

#include <compare>
#include <cstdint>
#include <string>

namespace sys::posix {

struct FileIdentity {
  dev_t device;
  ino_t inode;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the directory entry itself (lstat): a symbolic link is deleted or moved, not
// its target. Returns 0 or the Windows error.
[[nodiscard]] std::uint32_t IdentityOfEntry(const std::string& systemPath, FileIdentity* identity,
                              bool* isFolder);

// The Windows error for `error` (an errno) from a call on `systemPath`: ENOENT is 3 when a
// folder on the way is missing, else 2; EISDIR is 5, as Windows refuses to open a folder as a
// file.
[[nodiscard]] std::uint32_t ErrorForPath(int error, const std::string& systemPath);

}  // namespace sys::posix
