// The exclusive file lock on POSIX: flock on the lock file's descriptor. The lock belongs to
// the open file description, so the kernel releases it when the process ends, also when it is
// killed; a second lock from another descriptor in the same process waits like any other.
// A lock file the process may only read is locked through a read-only descriptor. The lock file
// is opened without following a link and without waiting (a FIFO in its place would otherwise
// block the open until a writer came), and anything but a regular file is refused.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/system_io.h"

namespace sys {
namespace {

posix::UniqueDescriptor OpenLockFile(const std::string& path, int flags, mode_t mode = 0) {
  return posix::OpenRetrying(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK, mode);
}

}  // namespace

void ExclusiveFileLock::LockFileTraits::Close(Value handle) {
  // Closing the only descriptor of the open file description releases the lock.
  static_cast<void>(posix::DescriptorTraits::Close(static_cast<int>(handle)));
}

ExclusiveFileLock::ExclusiveFileLock(const String16& lockFilePath) {
  const std::optional<std::string> path = posix::ToSystemPath(lockFilePath);
  if (!path) {
    error_ = Error::kInvalidName;
    return;
  }
  posix::UniqueDescriptor descriptor = OpenLockFile(*path, O_RDWR | O_CREAT, 0666);
  if (!descriptor) {
    const int openError = errno;
    // A lock file this process may not write (another user's) still locks: flock needs no
    // more than a read-only descriptor.
    if (openError == EACCES || openError == EPERM || openError == EROFS) {
      descriptor = OpenLockFile(*path, O_RDONLY);
    }
    if (!descriptor) {
      error_ = posix::ErrorForPath(openError, *path);
      return;
    }
  }
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    error_ = Error::kAccessDenied;
    return;
  }
  // O_NONBLOCK has no effect on flock: the call waits for the holder.
  if (posix::RetryOnInterrupt([&] { return ::flock(descriptor.get(), LOCK_EX); }) != 0) {
    error_ = WindowsErrorFromErrno(errno);
    return;
  }
  handle_.reset(descriptor.release());
}

}  // namespace sys
