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
#include "platform/posix/system_io.h"
#include "platform/save_sibling.h"

namespace sys {
namespace {

// A name is taken only when someone made a file there first; with names nobody can guess,
// that happens when another user plants files, and each try draws a new name.
constexpr int kMostSiblingNames = 8;

Error LastError() { return WindowsErrorFromErrno(errno); }

bool IsRegularFile(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// A name is durable once the folder holding it has been flushed: until then a power loss may
// take back a rename or a creation that has already succeeded.
Error FlushSystemFolder(const std::string& folder) {
  const posix::UniqueDescriptor descriptor(
      posix::OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (!descriptor.valid()) return posix::ErrorForPath(errno, folder);
  if (::fsync(descriptor.get()) != 0) return LastError();
  return Error::kNone;
}

// Makes the file new: a file, or a link, already at `path` fails the call with kFileExists.
Error WriteDurably(const std::string& path, std::string_view contents) {
  posix::UniqueDescriptor file(
      posix::OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
  if (!file.valid()) return errno == EEXIST ? Error::kFileExists : posix::ErrorForPath(errno, path);
  int failure = posix::WriteAll(file.get(), contents);
  if (failure == 0 && ::fsync(file.get()) != 0) failure = errno;
  if (failure == 0) failure = file.Close();
  if (failure != 0) {
    const Error error = WindowsErrorFromErrno(failure);
    ::unlink(path.c_str());
    return error;
  }
  return Error::kNone;
}

}  // namespace

Error ReadFileContents(const String16& path, std::string& contents) {
  contents.clear();
  const std::optional<std::string> systemPath = posix::ToSystemPath(path);
  if (!systemPath) return Error::kInvalidName;
  // O_NONBLOCK: opening a FIFO does not wait for a writer; it is then turned down below, as
  // is every other file that is not a regular one. It changes nothing for a regular file.
  const posix::UniqueDescriptor file(
      posix::OpenRetrying(systemPath->c_str(), O_RDONLY | O_NONBLOCK));
  if (!file.valid()) return posix::ErrorForPath(errno, *systemPath);
  if (!IsRegularFile(file.get())) return Error::kAccessDenied;
  const Error error = WindowsErrorFromErrno(posix::ReadAll(file.get(), contents));
  if (error != Error::kNone) contents.clear();
  return error;
}

Error ReplaceFileContents(const String16& target, std::string_view contents) {
  const std::optional<std::string> targetPath = posix::ToSystemPath(target);
  if (!targetPath) return Error::kInvalidName;

  std::optional<std::string> siblingPath;
  for (int attempt = 1;; ++attempt) {
    const String16 sibling = NewSavingSiblingPath(target);
    if (sibling.empty()) return Error::kGenFailure;
    siblingPath = posix::ToSystemPath(sibling);
    if (!siblingPath) return Error::kInvalidName;
    const Error error = WriteDurably(*siblingPath, contents);
    if (error == Error::kNone) break;
    if (error != Error::kFileExists || attempt == kMostSiblingNames) return error;
  }
  if (::rename(siblingPath->c_str(), targetPath->c_str()) != 0) {
    const Error error = LastError();
    ::unlink(siblingPath->c_str());
    return error;
  }
  // The new file is in place now; if the rename cannot be made durable the save is still
  // reported failed, since a power loss could take it back.
  return FlushSystemFolder(posix::ParentFolder(*targetPath));
}

Error FlushFolder(const String16& folder) {
  const std::optional<std::string> systemPath = posix::ToSystemPath(folder);
  if (!systemPath) return Error::kInvalidName;
  return FlushSystemFolder(*systemPath);
}

}  // namespace sys
