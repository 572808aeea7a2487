// Windows error numbers from errno, and their message texts, POSIX side.
#include "platform/error.h"

#include <cerrno>
#include <cstring>

namespace sys {
namespace {

struct ErrnoMapping {
  int errnoValue;
  Error windowsError;
};

// errno values and the Windows errors they stand for. The first row of each Windows number
// also gives that number's message text. ENOENT, EEXIST and ENOTDIR have two answers each;
// the rows here are the plain ones and WindowsErrorFromErrno picks the other by its flags.
constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, Error::kFileNotFound},
    {ENOTDIR, Error::kPathNotFound},
    {EACCES, Error::kAccessDenied},
    {EPERM, Error::kAccessDenied},
    {EISDIR, Error::kAccessDenied},  // opening a folder as a file is refused so on Windows
    {EEXIST, Error::kFileExists},
    {ENOSPC, Error::kDiskFull},
    {EDQUOT, Error::kDiskFull},
    {EXDEV, Error::kNotSameDevice},
    {ENOTEMPTY, Error::kDirNotEmpty},
    {ENAMETOOLONG, Error::kFilenameExcedRange},
    {EBUSY, Error::kBusy},
    {EMFILE, Error::kTooManyOpenFiles},
    {ENFILE, Error::kTooManyOpenFiles},
    {ENOMEM, Error::kNotEnoughMemory},
    {EINVAL, Error::kInvalidParameter},
    {EBADF, Error::kInvalidHandle},
    {EROFS, Error::kWriteProtect},
    {ETXTBSY, Error::kSharingViolation},   // writing a running program: a share conflict on Windows
    {EWOULDBLOCK, Error::kLockViolation},  // a lock held elsewhere
    {EFBIG, Error::kFileTooLarge},
    {EPIPE, Error::kBrokenPipe},
    {ENOTSUP, Error::kNotSupported},
    {ENOSYS, Error::kNotSupported},
    {ECANCELED, Error::kCancelled},
    {EILSEQ, Error::kInvalidName},  // a name the file system cannot store
    {EIO, Error::kGenFailure},
};

// Message texts borrowed from another row: the second answers of ENOENT, EEXIST and ENOTDIR.
constexpr ErrnoMapping kBorrowedTexts[] = {
    {ENOENT, Error::kPathNotFound},
    {EEXIST, Error::kAlreadyExists},
    {ENOTDIR, Error::kDirectory},
};

int ErrnoForMessage(Error windowsError) {
  for (const ErrnoMapping& row : kBorrowedTexts) {
    if (row.windowsError == windowsError) return row.errnoValue;
  }
  for (const ErrnoMapping& row : kErrnoMappings) {
    if (row.windowsError == windowsError) return row.errnoValue;
  }
  return 0;
}

// strerror_r comes in a GNU form (returns the text) and a POSIX form (fills the buffer).
[[maybe_unused]] const char* StrerrorResult(char* text, const char*) { return text; }
[[maybe_unused]] const char* StrerrorResult(int failed, const char* buffer) {
  return failed == 0 ? buffer : nullptr;
}

}  // namespace

Error WindowsErrorFromErrno(int error, bool isFolder, bool folderOnWayMissing) {
  if (error == 0) return Error::kNone;
  if (error == ENOENT && folderOnWayMissing) return Error::kPathNotFound;
  if (error == EEXIST && isFolder) return Error::kAlreadyExists;
  if (error == ENOTDIR && isFolder) return Error::kDirectory;
  for (const ErrnoMapping& row : kErrnoMappings) {
    if (row.errnoValue == error) return row.windowsError;
  }
  return Error::kGenFailure;
}

std::optional<std::string> SystemErrorMessage(Error error) {
  const int errnoValue = ErrnoForMessage(error);
  if (errnoValue == 0) return std::nullopt;
  char buffer[256];
  const char* text = StrerrorResult(strerror_r(errnoValue, buffer, sizeof buffer), buffer);
  if (text == nullptr || *text == '\0') return std::nullopt;
  return std::string(text) + "\r\n";
}

}  // namespace sys
