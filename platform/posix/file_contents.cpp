// Whole-file reading and atomic replacement on POSIX. These files are read and written in one
// piece by the core support library; they do not take part in the share-mode table of the
// library's file handles, and other processes are not coordinated with.
#include "platform/file_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/error.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/save_sibling.h"

namespace sys {
namespace {

class FileDescriptor {
public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }
  // Closes now, reporting the error that a delayed write may only show here.
  int Close() {
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result;
  }

private:
  int descriptor_;
};

// A name is taken only when someone made a file there first; with names nobody can guess,
// that happens when another user plants files, and each try draws a new name.
constexpr int kMostSiblingNames = 8;

std::uint32_t LastError() { return WindowsErrorFromErrno(errno); }

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int descriptor;
  do {
    descriptor = ::open(path, flags | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool IsRegularFile(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

std::uint32_t ReadAll(int descriptor, std::string& contents) {
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
    contents.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count == 0) return kErrorNone;
    if (count < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
}

// The folder that holds `path`, for flushing a rename in it.
std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A name is durable once the folder holding it has been flushed: until then a power loss may
// take back a rename or a creation that has already succeeded.
std::uint32_t FlushSystemFolder(const std::string& folder) {
  FileDescriptor descriptor(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (!descriptor.valid()) return posix::ErrorForPath(errno, folder);
  if (::fsync(descriptor.get()) != 0) return LastError();
  return kErrorNone;
}

// Makes the file new: a file, or a link, already at `path` fails the call with error 80.
std::uint32_t WriteDurably(const std::string& path, std::string_view contents) {
  FileDescriptor file(OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
  if (!file.valid()) return errno == EEXIST ? kErrorFileExists : posix::ErrorForPath(errno, path);
  if (!WriteAll(file.get(), contents) || ::fsync(file.get()) != 0 || file.Close() != 0) {
    const std::uint32_t error = LastError();
    ::unlink(path.c_str());
    return error;
  }
  return kErrorNone;
}

}  // namespace

std::uint32_t ReadFileContents(const String16& path, std::string& contents) {
  contents.clear();
  const std::optional<std::string> systemPath = posix::ToSystemPath(path);
  if (!systemPath) return kErrorInvalidName;
  // O_NONBLOCK: opening a FIFO does not wait for a writer; it is then turned down below, as
  // is every other file that is not a regular one. It changes nothing for a regular file.
  FileDescriptor file(OpenRetrying(systemPath->c_str(), O_RDONLY | O_NONBLOCK));
  if (!file.valid()) return posix::ErrorForPath(errno, *systemPath);
  if (!IsRegularFile(file.get())) return kErrorAccessDenied;
  const std::uint32_t error = ReadAll(file.get(), contents);
  if (error != kErrorNone) contents.clear();
  return error;
}

std::uint32_t ReplaceFileContents(const String16& target, std::string_view contents) {
  const std::optional<std::string> targetPath = posix::ToSystemPath(target);
  if (!targetPath) return kErrorInvalidName;

  std::optional<std::string> siblingPath;
  for (int attempt = 1;; ++attempt) {
    const String16 sibling = NewSavingSiblingPath(target);
    if (sibling.empty()) return kErrorGenFailure;
    siblingPath = posix::ToSystemPath(sibling);
    if (!siblingPath) return kErrorInvalidName;
    const std::uint32_t error = WriteDurably(*siblingPath, contents);
    if (error == kErrorNone) break;
    if (error != kErrorFileExists || attempt == kMostSiblingNames) return error;
  }
  if (::rename(siblingPath->c_str(), targetPath->c_str()) != 0) {
    const std::uint32_t error = LastError();
    ::unlink(siblingPath->c_str());
    return error;
  }
  // The new file is in place now; if the rename cannot be made durable the save is still
  // reported failed, since a power loss could take it back.
  return FlushSystemFolder(ParentFolder(*targetPath));
}

std::uint32_t FlushFolder(const String16& folder) {
  const std::optional<std::string> systemPath = posix::ToSystemPath(folder);
  if (!systemPath) return kErrorInvalidName;
  return FlushSystemFolder(*systemPath);
}

}  // namespace sys
