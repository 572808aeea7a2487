// What every POSIX file of the seam needs around its system calls: descriptors and folder
// listings that close themselves, calls retried when a signal interrupts them, whole writes and
// reads, and the folder that holds a path. Errors here are errno values; the callers turn them
// into Windows errors.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/scoped_generic.h"

namespace sys::posix {

// close() releases the descriptor even when it reports EINTR; retrying could close another
// file opened meanwhile, so an interrupted close counts as done. Otherwise 0 or the errno.
struct DescriptorTraits {
  using Value = int;
  static Value InvalidValue() { return -1; }
  static int Close(Value descriptor);
};
using UniqueDescriptor = ScopedGeneric<DescriptorTraits>;

struct FolderListingTraits {
  using Value = DIR*;
  static Value InvalidValue() { return nullptr; }
  static int Close(Value listing);
};
using UniqueFolderListing = ScopedGeneric<FolderListingTraits>;

// Makes the call again for as long as it fails with EINTR; returns its last result, with errno
// as that call left it.
template <typename Call>
[[nodiscard]] auto RetryOnInterrupt(Call&& call) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// open(2) with O_CLOEXEC added, retried on EINTR; invalid (errno set) when it fails.
[[nodiscard]] UniqueDescriptor OpenRetrying(const char* path, int flags, mode_t mode = 0);

// Writes every byte of `bytes`, continuing short writes: 0 or the errno (EIO when the system
// takes nothing).
[[nodiscard]] int WriteAll(int descriptor, std::string_view bytes);

// Appends everything from the descriptor's position to its end to `contents`: 0 or the errno.
// Throws std::bad_alloc when `contents` cannot grow.
[[nodiscard]] int ReadAll(int descriptor, std::string& contents);

// The folder that holds `path`: "." for a bare name, "/" for a name in the root.
[[nodiscard]] std::string ParentFolder(const std::string& path);

}  // namespace sys::posix
