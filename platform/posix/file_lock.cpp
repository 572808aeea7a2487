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
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/posix/path_translation.h"

namespace sys {
namespace {

// ENOENT means a missing folder on the way (error 3) unless the lock file's own folder exists.
bool FolderOnWayMissing(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return false;
  struct stat status {};
  return ::stat(path.substr(0, slash == 0 ? 1 : slash).c_str(), &status) != 0;
}

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

}  // namespace

ExclusiveFileLock::ExclusiveFileLock(const String16& lockFilePath) {
  const std::optional<std::string> path = posix::ToSystemPath(lockFilePath);
  if (!path) {
    error_ = kErrorInvalidName;
    return;
  }
  int descriptor = OpenRetrying(*path, O_RDWR | O_CREAT, 0666);
  if (descriptor < 0) {
    const int openError = errno;
    // A lock file this process may not write (another user's) still locks: flock needs no
    // more than a read-only descriptor.
    if (openError == EACCES || openError == EPERM || openError == EROFS) {
      descriptor = OpenRetrying(*path, O_RDONLY);
    }
    if (descriptor < 0) {
      error_ =
          WindowsErrorFromErrno(openError, false, openError == ENOENT && FolderOnWayMissing(*path));
      return;
    }
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    error_ = kErrorAccessDenied;
    ::close(descriptor);
    return;
  }
  // O_NONBLOCK has no effect on flock: the call waits for the holder.
  int result;
  do {
    result = ::flock(descriptor, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    error_ = WindowsErrorFromErrno(errno);
    ::close(descriptor);
    return;
  }
  handle_ = descriptor;
}

ExclusiveFileLock::~ExclusiveFileLock() {
  // Closing the only descriptor of the open file description releases the lock.
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

}  // namespace sys
