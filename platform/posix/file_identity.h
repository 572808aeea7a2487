// What names a file on POSIX (device and inode), the entry a library-form path names, and the
// Windows error for a failed call on a path.
#pragma once

#include <sys/types.h>

#include <compare>
#include <cstdint>
#include <string>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys::posix {

struct FileIdentity {
  dev_t device;
  ino_t inode;
  // The defaulted comparison holds a synthesized "<=> 0", which clang-tidy takes for a null
  // pointer constant.
  // NOLINTNEXTLINE(modernize-use-nullptr)
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the directory entry itself (lstat): a symbolic link is deleted or moved, not
// its target. Returns kNone or the Windows error.
[[nodiscard]] Error IdentityOfEntry(const std::string& systemPath, FileIdentity* identity,
                                    bool* isFolder);

// The directory entry that a library-form path names, as the delete, move and share checks
// need it.
struct NamedEntry {
  std::string systemPath;
  FileIdentity identity{};
  bool isFolder = false;
};

// Translates the path and identifies its entry (IdentityOfEntry): kInvalidName when it names no
// system path, else kNone or IdentityOfEntry's error. May throw std::bad_alloc.
[[nodiscard]] Error IdentifyEntry(const String16& path, NamedEntry& entry);

// The Windows error for `error` (an errno) from a call on `systemPath`: ENOENT is kPathNotFound
// when a folder on the way is missing, else kFileNotFound; EISDIR is kAccessDenied, as Windows
// refuses to open a folder as a file.
[[nodiscard]] Error ErrorForPath(int error, const std::string& systemPath);

}  // namespace sys::posix
