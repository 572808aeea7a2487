// Windows error numbers, which the seam speaks on every platform. They are a type of their own,
// so that a caller cannot hand one on as a result code, or an errno, without saying so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sys {

// A Windows error number. Any number may be held (a caller may be asked about one the seam never
// gives); the named ones are those the seam gives or looks for.
enum class Error : std::uint32_t {
  kNone = 0,                  // ERROR_SUCCESS
  kFileNotFound = 2,          // ERROR_FILE_NOT_FOUND
  kPathNotFound = 3,          // ERROR_PATH_NOT_FOUND
  kTooManyOpenFiles = 4,      // ERROR_TOO_MANY_OPEN_FILES
  kAccessDenied = 5,          // ERROR_ACCESS_DENIED
  kInvalidHandle = 6,         // ERROR_INVALID_HANDLE
  kNotEnoughMemory = 8,       // ERROR_NOT_ENOUGH_MEMORY
  kInvalidData = 13,          // ERROR_INVALID_DATA
  kNotSameDevice = 17,        // ERROR_NOT_SAME_DEVICE
  kNoMoreFiles = 18,          // ERROR_NO_MORE_FILES
  kWriteProtect = 19,         // ERROR_WRITE_PROTECT
  kGenFailure = 31,           // ERROR_GEN_FAILURE
  kSharingViolation = 32,     // ERROR_SHARING_VIOLATION
  kLockViolation = 33,        // ERROR_LOCK_VIOLATION
  kHandleEof = 38,            // ERROR_HANDLE_EOF
  kNotSupported = 50,         // ERROR_NOT_SUPPORTED
  kFileExists = 80,           // ERROR_FILE_EXISTS
  kInvalidParameter = 87,     // ERROR_INVALID_PARAMETER
  kBrokenPipe = 109,          // ERROR_BROKEN_PIPE
  kDiskFull = 112,            // ERROR_DISK_FULL
  kInvalidName = 123,         // ERROR_INVALID_NAME
  kNegativeSeek = 131,        // ERROR_NEGATIVE_SEEK
  kDirNotEmpty = 145,         // ERROR_DIR_NOT_EMPTY
  kBusy = 170,                // ERROR_BUSY
  kAlreadyExists = 183,       // ERROR_ALREADY_EXISTS
  kEnvvarNotFound = 203,      // ERROR_ENVVAR_NOT_FOUND
  kFilenameExcedRange = 206,  // ERROR_FILENAME_EXCED_RANGE
  kFileTooLarge = 223,        // ERROR_FILE_TOO_LARGE
  kDirectory = 267,           // ERROR_DIRECTORY
  kCancelled = 1223,          // ERROR_CANCELLED
  kRequestAborted = 1235,     // ERROR_REQUEST_ABORTED
};

// The number itself, where a caller needs it: to build a result code or a message.
[[nodiscard]] constexpr std::uint32_t ErrorNumber(Error error) {
  return static_cast<std::uint32_t>(error);
}

// The error that a Windows error number names, for numbers that come from outside the seam.
[[nodiscard]] constexpr Error ErrorFromNumber(std::uint32_t number) { return Error{number}; }

// What an errno value means in Windows terms (Error::kNone for 0). `isFolder` says that the
// operation was about a folder: it picks kAlreadyExists over kFileExists for EEXIST, and
// kDirectory (not a folder) over kPathNotFound for ENOTDIR. `folderOnWayMissing` picks
// kPathNotFound over kFileNotFound for ENOENT. An errno value without a Windows counterpart gives
// kGenFailure.
[[nodiscard]] Error WindowsErrorFromErrno(int error, bool isFolder = false,
                                          bool folderOnWayMissing = false);

// The system's message text for a Windows error in the user's language, untrimmed, or nothing
// when the system has none (FormatMessageA with 0x1300 on Windows). On POSIX the errors that
// WindowsErrorFromErrno gives have the strerror text of their errno, ending in "\r\n" as
// Windows' texts do; every other number has none.
std::optional<std::string> SystemErrorMessage(Error error);

}  // namespace sys
