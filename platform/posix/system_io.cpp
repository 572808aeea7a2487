/*
 * Carries out the open, close and whole-transfer calls on descriptors, looping where one system
 * call may move only part of the data, and finds a parent folder from the path's text alone.
 */
#include "platform/posix/system_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys::posix {

int DescriptorTraits::Close(Value descriptor) {
  return ::close(descriptor) == 0 || errno == EINTR ? 0 : errno;
}

int FolderListingTraits::Close(Value listing) { return ::closedir(listing) == 0 ? 0 : errno; }

UniqueDescriptor OpenRetrying(const char* path, int flags, mode_t mode) {
  return UniqueDescriptor(RetryOnInterrupt([&] { return ::open(path, flags | O_CLOEXEC, mode); }));
}

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written =
        RetryOnInterrupt([&] { return ::write(descriptor, bytes.data(), bytes.size()); });
    if (written < 0) return errno;
    if (written == 0) return EIO;
    // After 4 of 10 bytes are written, the next pass offers the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int ReadAll(int descriptor, std::string& contents) {
  struct stat status {};
  // The size only presizes the string; the loop below reads until end of file, even when fstat
  // fails or reports 0.
  if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
    contents.reserve(contents.size() + static_cast<std::size_t>(status.st_size));
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count =
        RetryOnInterrupt([&] { return ::read(descriptor, buffer, sizeof buffer); });
    if (count == 0) return 0;
    if (count < 0) return errno;
    // Bytes appended before a later read fails stay in `contents`.
    contents.append(buffer, static_cast<std::size_t>(count));
  }
}

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the cut below would give an empty string.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace sys::posix
