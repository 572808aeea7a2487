// What the two file ports share: opening a file as an access mode says, and the positioned
// transfers, size and deletion, with the ports' result codes. The handle is the seam's file.
#pragma once

#include <cstdint>
#include <optional>

#include "zavo/io/ports.h"
#include "zavo/types.h"

namespace Korrin::port_file {

// Closes the file the port holds, if any, and forgets its path (so that an owning port never
// deletes a file it failed to open), then opens `path` (made absolute, then in long-path form)
// as `mode` says. On success stores the handle and the absolute path; returns 0 or
// kErr_FileOpen. Never throws.
ResultCode Reopen(const char16_t* path, AccessMode mode, void** handle,
                  std::optional<String16>* openedPath);

// The narrow path in UTF-16 (runtime-locale multibyte text), or nothing when it does not
// convert or memory runs out. Never throws.
std::optional<String16> WidePath(const char* path);

// Closes the handle when one is open and sets it to null.
void Close(void** handle);

// Reads `length` bytes at `offset` in one call: kErr_FileRead for a negative offset or length,
// a failed call, or no byte delivered for a non-zero length; a short read succeeds.
ResultCode Read(void* handle, long long offset, std::int32_t length, void* destination);
// Writes `length` bytes at `offset`: kErr_FileWrite for a negative offset or length, or a
// failed call.
ResultCode Write(void* handle, long long offset, std::int32_t length, const void* source);
// The file's size, or 0 when the port is not open or the size cannot be read.
unsigned long long Size(void* handle);
// Truncates or extends the file to `size`: kErr_FileResize for a negative size or a failure.
ResultCode SetSize(void* handle, long long size);

// Deletes the file a port owned, at the path it was opened with; failures are not reported
// (the port is going away).
void DeleteOwnedFile(const String16& openedPath);

}  // namespace Korrin::port_file
