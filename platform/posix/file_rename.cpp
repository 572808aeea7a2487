// Moving a file or folder on POSIX: renameat2(2) without replacing, as MoveFileW never
// replaces its target; a file on another volume is copied and the original deleted.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/share_table.h"

namespace sys {
namespace {

// A file system without the no-replace rename still links without replacing; a folder
// cannot be linked and is renamed after a test, which another process could race.
int RenameWithoutReplacing(const std::string& source, const std::string& target, bool isFolder) {
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (!isFolder) {
    if (::link(source.c_str(), target.c_str()) != 0) return errno;
    return ::unlink(source.c_str()) == 0 ? 0 : errno;
  }
  struct stat status {};
  if (::lstat(target.c_str(), &status) == 0) return EEXIST;
  return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

std::uint32_t RenameError(int error, const std::string& source, const std::string& target) {
  if (error == EEXIST || error == ENOTEMPTY) return kErrorAlreadyExists;
  if (error == ENOENT)
    return posix::ErrorForPath(error, ::access(source.c_str(), F_OK) == 0 ? target : source);
  return WindowsErrorFromErrno(error);
}

std::uint32_t MoveAcrossVolumes(const String16& existing, const String16& target) {
  if (const std::uint32_t error =
          CopyFileWithProgress(existing, target, nullptr, nullptr, nullptr, kCopyFailIfExists)) {
    return error;
  }
  const std::uint32_t error = RemoveFile(existing);
  // The source stays, so the copy goes; the error that counts is the one of the source.
  if (error != kErrorNone) static_cast<void>(RemoveFile(target));
  return error;
}

}  // namespace

std::uint32_t RenameFile(const String16& existing, const String16& target) {
  try {
    const std::optional<std::string> systemSource = posix::ToSystemPath(existing);
    const std::optional<std::string> systemTarget = posix::ToSystemPath(target);
    if (!systemSource || !systemTarget) return kErrorInvalidName;
    posix::FileIdentity identity{};
    bool isFolder = false;
    if (const std::uint32_t error = posix::IdentityOfEntry(*systemSource, &identity, &isFolder)) {
      return error;
    }
    const std::uint32_t error =
        posix::ShareTable::Instance().IfDeleteOrMoveAllowed(identity, [&]() -> std::uint32_t {
          const int failure = RenameWithoutReplacing(*systemSource, *systemTarget, isFolder);
          return failure == 0 ? kErrorNone : RenameError(failure, *systemSource, *systemTarget);
        });
    // The copy opens files, which takes the share table: it runs after the table is released.
    if (error == kErrorNotSameDevice && !isFolder) return MoveAcrossVolumes(existing, target);
    return error;
  } catch (const std::bad_alloc&) {
    return kErrorNotEnoughMemory;
  }
}

}  // namespace sys
