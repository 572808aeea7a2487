// The executable's path and the current folder on POSIX.
#include "platform/process_paths.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"

namespace sys {

String16 ExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts a long target short without an error, so only a length below the buffer's size
    // proves the path whole: one of exactly 256 bytes is read again into 512.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      return posix::FromSystemPath(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The current folder belongs to the whole process, so a change redirects relative paths in every
// thread; on failure it stays as it was.
Error SetCurrentFolder(const String16& path) {
  const std::optional<std::string> systemPath = posix::ToSystemPath(path);
  if (!systemPath) return Error::kInvalidName;
  if (::chdir(systemPath->c_str()) == 0) return Error::kNone;
  return posix::ErrorForPath(errno, *systemPath);
}

}  // namespace sys
