// Moving and copying files on POSIX. A copy goes through the library's own file handles so
// that the share modes apply as on Windows: the source is read shared for reading only, the
// target written unshared. That also refuses (kSharingViolation) a copy of a file onto itself,
// which would empty it. A move is renameat2(2) without replacing, as MoveFileW never replaces its
// target; a file on another volume is copied and the original deleted.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/share_table.h"

namespace sys {
namespace {

constexpr std::uint32_t kChunkSize = 1u << 20;

// Tells the routine of a step; false when it asks to end the copy.
class ProgressReport {
public:
  ProgressReport(CopyProgressRoutine routine, void* data, const bool* cancel, long long total)
      : routine_(routine), data_(data), cancel_(cancel), total_(total) {}

  bool Continue(long long transferred, std::uint32_t reason) {
    if (cancel_ != nullptr && *cancel_) return false;
    if (routine_ == nullptr || quiet_) return true;
    const std::uint32_t answer =
        routine_(total_, transferred, total_, transferred, 1, reason, nullptr, nullptr, data_);
    if (answer == kProgressQuiet) quiet_ = true;
    return answer != kProgressCancel && answer != kProgressStop;
  }

private:
  CopyProgressRoutine routine_;
  void* data_;
  const bool* cancel_;
  long long total_;
  bool quiet_ = false;
};

Error CopyBytes(FileHandle source, FileHandle target, long long total, ProgressReport& report) {
  if (!report.Continue(0, kCallbackStreamSwitch)) return Error::kRequestAborted;
  std::vector<unsigned char> buffer(kChunkSize);
  long long offset = 0;
  for (;;) {
    std::uint32_t delivered = 0;
    if (const Error error = ReadFileAt(source, offset, buffer.data(), kChunkSize, &delivered);
        error != Error::kNone) {
      return error;
    }
    if (delivered == 0 && offset >= total) break;
    if (delivered != 0) {
      if (const Error error = WriteFileAt(target, offset, buffer.data(), delivered);
          error != Error::kNone) {
        return error;
      }
      offset += delivered;
    }
    if (!report.Continue(offset, kCallbackChunkFinished)) return Error::kRequestAborted;
    if (delivered == 0) break;
  }
  return Error::kNone;
}

// CopyFileExW keeps the source's modification time and its read-only state.
void CopyTimesAndPermissions(const std::string& source, const std::string& target) {
  struct stat status {};
  if (::stat(source.c_str(), &status) != 0) return;
  const struct timespec times[2] = {status.st_atim, status.st_mtim};
  ::utimensat(AT_FDCWD, target.c_str(), times, 0);
  ::chmod(target.c_str(), status.st_mode & 07777);
}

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

Error RenameError(int error, const std::string& source, const std::string& target) {
  if (error == EEXIST || error == ENOTEMPTY) return Error::kAlreadyExists;
  if (error == ENOENT)
    return posix::ErrorForPath(error, ::access(source.c_str(), F_OK) == 0 ? target : source);
  return WindowsErrorFromErrno(error);
}

Error MoveAcrossVolumes(const String16& existing, const String16& target) {
  if (const Error error =
          CopyFileWithProgress(existing, target, nullptr, nullptr, nullptr, kCopyFailIfExists);
      error != Error::kNone) {
    return error;
  }
  const Error error = RemoveFile(existing);
  // The source stays, so the copy goes; the error that counts is the one of the source.
  if (error != Error::kNone) static_cast<void>(RemoveFile(target));
  return error;
}

}  // namespace

Error CopyFileWithProgress(const String16& existing, const String16& target,
                           CopyProgressRoutine progress, void* data, const bool* cancel,
                           std::uint32_t flags) {
  try {
    const std::optional<std::string> systemSource = posix::ToSystemPath(existing);
    const std::optional<std::string> systemTarget = posix::ToSystemPath(target);
    if (!systemSource || !systemTarget) return Error::kInvalidName;

    ScopedFileHandle source;
    if (const Error error =
            OpenFile(existing, FileAccess::kRead, kShareRead, FileDisposition::kOpenExisting,
                     FileHint::kSequentialScan, source.out());
        error != Error::kNone) {
      return error;
    }
    unsigned long long size = 0;
    if (const Error error = FileSize(source.get(), &size); error != Error::kNone) return error;

    ScopedFileHandle copy;
    const FileDisposition disposition = (flags & kCopyFailIfExists) != 0
                                            ? FileDisposition::kCreateNew
                                            : FileDisposition::kCreateAlways;
    if (const Error error = OpenFile(target, FileAccess::kWrite, kShareNone, disposition,
                                     FileHint::kSequentialScan, copy.out());
        error != Error::kNone) {
      return error;
    }
    ProgressReport report(progress, data, cancel, static_cast<long long>(size));
    Error error = CopyBytes(source.get(), copy.get(), static_cast<long long>(size), report);
    const Error closeError = copy.Close();
    if (error == Error::kNone) error = closeError;
    if (error != Error::kNone) {
      // A partial copy is no copy: the target goes.
      ::unlink(systemTarget->c_str());
      return error;
    }
    CopyTimesAndPermissions(*systemSource, *systemTarget);
    return Error::kNone;
  } catch (const std::bad_alloc&) {
    return Error::kNotEnoughMemory;
  }
}

Error RenameFile(const String16& existing, const String16& target) {
  try {
    const std::optional<std::string> systemTarget = posix::ToSystemPath(target);
    if (!systemTarget) return Error::kInvalidName;
    posix::NamedEntry source;
    if (const Error error = posix::IdentifyEntry(existing, source); error != Error::kNone) {
      return error;
    }
    const Error error =
        posix::ShareTable::Instance().IfDeleteOrMoveAllowed(source.identity, [&]() -> Error {
          const int failure =
              RenameWithoutReplacing(source.systemPath, *systemTarget, source.isFolder);
          return failure == 0 ? Error::kNone
                              : RenameError(failure, source.systemPath, *systemTarget);
        });
    // The copy opens files, which takes the share table: it runs after the table is released.
    if (error == Error::kNotSameDevice && !source.isFolder) {
      return MoveAcrossVolumes(existing, target);
    }
    return error;
  } catch (const std::bad_alloc&) {
    return Error::kNotEnoughMemory;
  }
}

}  // namespace sys
