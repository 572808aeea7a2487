// Free space on POSIX: statvfs(3), the blocks available to unprivileged users.
#include <sys/statvfs.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"

namespace sys {

// On failure freeBytes keeps the caller's value.
Error FreeBytesForCaller(const String16& folder, unsigned long long& freeBytes) {
  const std::optional<std::string> systemPath = posix::ToSystemPath(folder);
  if (!systemPath) return Error::kInvalidName;
  struct statvfs volume {};
  if (::statvfs(systemPath->c_str(), &volume) != 0) {
    return posix::ErrorForPath(errno, *systemPath);
  }
  // f_bavail counts units of f_frsize, not f_bsize. Both are widened before multiplying: 2,000,000
  // units of 4096 bytes make 8,192,000,000, more than 32 bits hold.
  freeBytes = static_cast<unsigned long long>(volume.f_bavail) *
              static_cast<unsigned long long>(volume.f_frsize);
  return Error::kNone;
}

}  // namespace sys
