// Windows error numbers, which the seam speaks on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sys {

inline constexpr std::uint32_t kErrorNone = 0;
inline constexpr std::uint32_t kErrorFileNotFound = 2;
inline constexpr std::uint32_t kErrorPathNotFound = 3;
inline constexpr std::uint32_t kErrorTooManyOpenFiles = 4;
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorInvalidHandle = 6;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorInvalidData = 13;
inline constexpr std::uint32_t kErrorNotSameDevice = 17;
inline constexpr std::uint32_t kErrorNoMoreFiles = 18;
inline constexpr std::uint32_t kErrorWriteProtect = 19;
inline constexpr std::uint32_t kErrorSharingViolation = 32;
inline constexpr std::uint32_t kErrorLockViolation = 33;
inline constexpr std::uint32_t kErrorHandleEof = 38;
inline constexpr std::uint32_t kErrorNotSupported = 50;
inline constexpr std::uint32_t kErrorFileExists = 80;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
inline constexpr std::uint32_t kErrorBrokenPipe = 109;
inline constexpr std::uint32_t kErrorDiskFull = 112;
inline constexpr std::uint32_t kErrorInvalidName = 123;
inline constexpr std::uint32_t kErrorNegativeSeek = 131;
inline constexpr std::uint32_t kErrorDirNotEmpty = 145;
inline constexpr std::uint32_t kErrorBusy = 170;
inline constexpr std::uint32_t kErrorAlreadyExists = 183;
inline constexpr std::uint32_t kErrorFilenameExcedRange = 206;
inline constexpr std::uint32_t kErrorFileTooLarge = 223;
inline constexpr std::uint32_t kErrorDirectory = 267;
inline constexpr std::uint32_t kErrorCancelled = 1223;
inline constexpr std::uint32_t kErrorRequestAborted = 1235;
inline constexpr std::uint32_t kErrorGenFailure = 31;

// What an errno value means in Windows terms (0 for 0). `isFolder` says that the operation was
// about a folder: it picks 183 over 80 for EEXIST, and 267 (not a folder) over 3 for ENOTDIR.
// `folderOnWayMissing` picks 3 over 2 for ENOENT. An errno value without a Windows counterpart
// gives 31 (a general failure).
[[nodiscard]] std::uint32_t WindowsErrorFromErrno(int error, bool isFolder = false,
                                                  bool folderOnWayMissing = false);

// The system's message text for a Windows error number in the user's language, untrimmed,
// or nothing when the system has none (FormatMessageA with 0x1300 on Windows). On POSIX the
// numbers that WindowsErrorFromErrno gives have the strerror text of their errno, ending in
// "\r\n" as Windows' texts do; every other number has none.
std::optional<std::string> SystemErrorMessage(std::uint32_t error);

}  // namespace sys
