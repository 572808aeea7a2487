// The argument checks that both sides of the seam make, alike, before a file transfer or size
// call of platform/file.h asks the system. Internal to the seam.
#pragma once

#include <cstdint>

#include "platform/error.h"
#include "platform/file.h"

namespace sys::file_arguments {

// WriteFileAt's: a null handle 6, a null source for more than 0 bytes 87, a negative offset
// 131; 0 when the call may go ahead.
[[nodiscard]] inline std::uint32_t CheckWrite(FileHandle handle, long long offset,
                                              const void* source, std::uint32_t length) {
  if (handle == nullptr) return kErrorInvalidHandle;
  if (source == nullptr && length != 0) return kErrorInvalidParameter;
  if (offset < 0) return kErrorNegativeSeek;
  return kErrorNone;
}

// ReadFileAt's: a null `delivered` 87, else it is cleared and the rest checked as for a write.
[[nodiscard]] inline std::uint32_t CheckRead(FileHandle handle, long long offset,
                                             const void* destination, std::uint32_t length,
                                             std::uint32_t* delivered) {
  if (delivered == nullptr) return kErrorInvalidParameter;
  *delivered = 0;
  return CheckWrite(handle, offset, destination, length);
}

// FileSize's: a null `size` 87, else it is cleared; a null handle 6.
[[nodiscard]] inline std::uint32_t CheckSize(FileHandle handle, unsigned long long* size) {
  if (size == nullptr) return kErrorInvalidParameter;
  *size = 0;
  return handle == nullptr ? kErrorInvalidHandle : kErrorNone;
}

// SetFileSize's: a null handle 6, a negative size 131.
[[nodiscard]] inline std::uint32_t CheckSetSize(FileHandle handle, long long size) {
  if (handle == nullptr) return kErrorInvalidHandle;
  return size < 0 ? kErrorNegativeSeek : kErrorNone;
}

}  // namespace sys::file_arguments
