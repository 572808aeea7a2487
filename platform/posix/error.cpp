// Windows error numbers from errno, and their message texts, POSIX side.
#include "platform/error.h"

#include <cerrno>
#include <cstring>

namespace sys {
namespace {

struct ErrnoMapping {
  int errnoValue;
  std::uint32_t windowsError;
};

// errno values and the Windows errors they stand for. The first row of each Windows number
// also gives that number's message text. ENOENT, EEXIST and ENOTDIR have two answers each;
// the rows here are the plain ones and WindowsErrorFromErrno picks the other by its flags.
constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},  // opening a folder as a file is refused so on Windows
    {EEXIST, kErrorFileExists},
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {EXDEV, kErrorNotSameDevice},
    {ENOTEMPTY, kErrorDirNotEmpty},
    {ENAMETOOLONG, kErrorFilenameExcedRange},
    {EBUSY, kErrorBusy},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {ENOMEM, kErrorNotEnoughMemory},
    {EINVAL, kErrorInvalidParameter},
    {EBADF, kErrorInvalidHandle},
    {EROFS, kErrorWriteProtect},
    {ETXTBSY, kErrorSharingViolation},   // writing a running program: a share conflict on Windows
    {EWOULDBLOCK, kErrorLockViolation},  // a lock held elsewhere
    {EFBIG, kErrorFileTooLarge},
    {EPIPE, kErrorBrokenPipe},
    {ENOTSUP, kErrorNotSupported},
    {ENOSYS, kErrorNotSupported},
    {ECANCELED, kErrorCancelled},
    {EILSEQ, kErrorInvalidName},  // a name the file system cannot store
    {EIO, kErrorGenFailure},
};

// Message texts borrowed from another row: the second answers of ENOENT, EEXIST and ENOTDIR.
constexpr ErrnoMapping kBorrowedTexts[] = {
    {ENOENT, kErrorPathNotFound},
    {EEXIST, kErrorAlreadyExists},
    {ENOTDIR, kErrorDirectory},
};

int ErrnoForMessage(std::uint32_t windowsError) {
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

std::uint32_t WindowsErrorFromErrno(int error, bool isFolder, bool folderOnWayMissing) {
  if (error == 0) return kErrorNone;
  if (error == ENOENT && folderOnWayMissing) return kErrorPathNotFound;
  if (error == EEXIST && isFolder) return kErrorAlreadyExists;
  if (error == ENOTDIR && isFolder) return kErrorDirectory;
  for (const ErrnoMapping& row : kErrnoMappings) {
    if (row.errnoValue == error) return row.windowsError;
  }
  return kErrorGenFailure;
}

std::optional<std::string> SystemErrorMessage(std::uint32_t error) {
  const int errnoValue = ErrnoForMessage(error);
  if (errnoValue == 0) return std::nullopt;
  char buffer[256];
  const char* text = StrerrorResult(strerror_r(errnoValue, buffer, sizeof buffer), buffer);
  if (text == nullptr || *text == '\0') return std::nullopt;
  return std::string(text) + "\r\n";
}

}  // namespace sys
