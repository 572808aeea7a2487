// Message texts of Windows error numbers, Windows side: FormatMessageA from the system's own
// table, in the user's default language.
#include "platform/error.h"

#include "platform/win32/windows_api.h"

namespace sys {

// The seam's names stand for the system's own numbers.
static_assert(ErrorNumber(Error::kNone) == ERROR_SUCCESS);
// A number that differs stops the build. This matters because SystemErrorMessage hands
// ErrorNumber(error) to the system untranslated. An enumerator without a line here is not checked.
static_assert(ErrorNumber(Error::kFileNotFound) == ERROR_FILE_NOT_FOUND);
static_assert(ErrorNumber(Error::kPathNotFound) == ERROR_PATH_NOT_FOUND);
static_assert(ErrorNumber(Error::kTooManyOpenFiles) == ERROR_TOO_MANY_OPEN_FILES);
static_assert(ErrorNumber(Error::kAccessDenied) == ERROR_ACCESS_DENIED);
static_assert(ErrorNumber(Error::kInvalidHandle) == ERROR_INVALID_HANDLE);
static_assert(ErrorNumber(Error::kNotEnoughMemory) == ERROR_NOT_ENOUGH_MEMORY);
static_assert(ErrorNumber(Error::kInvalidData) == ERROR_INVALID_DATA);
static_assert(ErrorNumber(Error::kNotSameDevice) == ERROR_NOT_SAME_DEVICE);
static_assert(ErrorNumber(Error::kNoMoreFiles) == ERROR_NO_MORE_FILES);
static_assert(ErrorNumber(Error::kWriteProtect) == ERROR_WRITE_PROTECT);
static_assert(ErrorNumber(Error::kGenFailure) == ERROR_GEN_FAILURE);
static_assert(ErrorNumber(Error::kSharingViolation) == ERROR_SHARING_VIOLATION);
static_assert(ErrorNumber(Error::kLockViolation) == ERROR_LOCK_VIOLATION);
// ReadFileAt compares against this value to report a read at or past the end as a success.
static_assert(ErrorNumber(Error::kHandleEof) == ERROR_HANDLE_EOF);
static_assert(ErrorNumber(Error::kNotSupported) == ERROR_NOT_SUPPORTED);
static_assert(ErrorNumber(Error::kFileExists) == ERROR_FILE_EXISTS);
static_assert(ErrorNumber(Error::kInvalidParameter) == ERROR_INVALID_PARAMETER);
static_assert(ErrorNumber(Error::kBrokenPipe) == ERROR_BROKEN_PIPE);
static_assert(ErrorNumber(Error::kDiskFull) == ERROR_DISK_FULL);
static_assert(ErrorNumber(Error::kInvalidName) == ERROR_INVALID_NAME);
static_assert(ErrorNumber(Error::kNegativeSeek) == ERROR_NEGATIVE_SEEK);
static_assert(ErrorNumber(Error::kDirNotEmpty) == ERROR_DIR_NOT_EMPTY);
static_assert(ErrorNumber(Error::kBusy) == ERROR_BUSY);
static_assert(ErrorNumber(Error::kAlreadyExists) == ERROR_ALREADY_EXISTS);
// GetEnvironmentVariable tells an unset variable from an empty one by this value.
static_assert(ErrorNumber(Error::kEnvvarNotFound) == ERROR_ENVVAR_NOT_FOUND);
static_assert(ErrorNumber(Error::kFilenameExcedRange) == ERROR_FILENAME_EXCED_RANGE);
static_assert(ErrorNumber(Error::kFileTooLarge) == ERROR_FILE_TOO_LARGE);
static_assert(ErrorNumber(Error::kDirectory) == ERROR_DIRECTORY);
static_assert(ErrorNumber(Error::kCancelled) == ERROR_CANCELLED);
static_assert(ErrorNumber(Error::kRequestAborted) == ERROR_REQUEST_ABORTED);

// Gives no value when the system has no text for the number. Otherwise the text is kept as it
// came, including the line break that system messages usually end with.
std::optional<std::string> SystemErrorMessage(Error error) {
  // No insert arguments are passed, so inserts must be ignored: a placeholder such as %1 stays in
  // the text instead of being looked up.
  constexpr DWORD kFlags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  // 0x100 (allocate) + 0x200 (ignore inserts) + 0x1000 (from system).
  static_assert(kFlags == 0x1300);
  // MAKELANGID puts the sublanguage above the low ten bits: (1 << 10) | 0 = 0x400.
  constexpr DWORD kUserDefaultLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
  static_assert(kUserDefaultLanguage == 0x400);

  // Starts as null so that, after a failed call, the checks below find nothing to copy or free.
  char* buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument receives the system's allocation.
  const DWORD length = FormatMessageA(kFlags, nullptr, ErrorNumber(error), kUserDefaultLanguage,
                                      reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::optional<std::string> text;
  // The length excludes the terminator. The characters are copied here, so the result does not
  // depend on the system's buffer, which is freed next.
  if (length > 0 && buffer != nullptr) text.emplace(buffer, length);
  // The system allocated this buffer with LocalAlloc, so it goes back through LocalFree, not
  // delete or free.
  if (buffer != nullptr) LocalFree(buffer);
  return text;
}

}  // namespace sys
