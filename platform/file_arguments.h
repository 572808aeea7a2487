// The argument checks that both sides of the seam make, alike, before a file transfer or size
// call of platform/file.h asks the system. Internal to the seam.
#pragma once

#include <cstdint>

#include "platform/error.h"
#include "platform/file.h"

namespace sys::file_arguments {

// WriteFileAt's: a null handle, a null source for more than 0 bytes, a negative offset; kNone
// when the call may go ahead.
[[nodiscard]] inline Error CheckWrite(FileHandle handle, long long offset, const void* source,
                                      std::uint32_t length) {
  if (handle == nullptr) return Error::kInvalidHandle;
  if (source == nullptr && length != 0) return Error::kInvalidParameter;
  if (offset < 0) return Error::kNegativeSeek;
  return Error::kNone;
}

// ReadFileAt's: a null `delivered`, else it is cleared and the rest checked as for a write.
[[nodiscard]] inline Error CheckRead(FileHandle handle, long long offset, const void* destination,
                                     std::uint32_t length, std::uint32_t* delivered) {
  if (delivered == nullptr) return Error::kInvalidParameter;
  *delivered = 0;
  return CheckWrite(handle, offset, destination, length);
}

// FileSize's: a null `size`, else it is cleared; a null handle.
[[nodiscard]] inline Error CheckSize(FileHandle handle, unsigned long long* size) {
  if (size == nullptr) return Error::kInvalidParameter;
  *size = 0;
  return handle == nullptr ? Error::kInvalidHandle : Error::kNone;
}

// SetFileSize's: a null handle, a negative size.
[[nodiscard]] inline Error CheckSetSize(FileHandle handle, long long size) {
  if (handle == nullptr) return Error::kInvalidHandle;
  return size < 0 ? Error::kNegativeSeek : Error::kNone;
}

}  // namespace sys::file_arguments
