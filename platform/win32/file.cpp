// Files, Windows side: CreateFileW with the caller's access, share mode, disposition and hint;
// ReadFile or WriteFile given the offset, and the end of file set by handle information, so
// that no call depends on the file pointer that every user of the handle shares; the system
// applies the share modes itself. A seam handle is the system's handle.
#include "platform/file.h"

#include "platform/error.h"
#include "platform/file_arguments.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys {
namespace {

HANDLE SystemHandle(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

DWORD DesiredAccess(FileAccess access) {
  switch (access) {
    case FileAccess::kAttributesOnly:
      return FILE_READ_ATTRIBUTES;
    case FileAccess::kRead:
      return GENERIC_READ;
    case FileAccess::kWrite:
      return GENERIC_WRITE;
    case FileAccess::kReadWrite:
      return GENERIC_READ | GENERIC_WRITE;
  }
  return 0;
}

DWORD ShareMode(FileShareMode share) {
  static_assert(kShareRead == FILE_SHARE_READ && kShareWrite == FILE_SHARE_WRITE &&
                kShareDelete == FILE_SHARE_DELETE);
  return share & (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

DWORD CreationDisposition(FileDisposition disposition) {
  static_assert(static_cast<DWORD>(FileDisposition::kCreateNew) == CREATE_NEW &&
                static_cast<DWORD>(FileDisposition::kCreateAlways) == CREATE_ALWAYS &&
                static_cast<DWORD>(FileDisposition::kOpenExisting) == OPEN_EXISTING &&
                static_cast<DWORD>(FileDisposition::kOpenAlways) == OPEN_ALWAYS);
  return static_cast<DWORD>(disposition);
}

DWORD FlagsAndAttributes(FileHint hint) {
  switch (hint) {
    case FileHint::kSequentialScan:
      return FILE_FLAG_SEQUENTIAL_SCAN;
    case FileHint::kRandomAccess:
      return FILE_FLAG_RANDOM_ACCESS;
    case FileHint::kNone:
      break;
  }
  return 0;
}

// The offset of a positioned ReadFile or WriteFile. The handle is synchronous, so the call
// still blocks until it is done; it also leaves the handle's file pointer after the transfer,
// which nothing here reads.
OVERLAPPED At(long long offset) {
  const auto value = static_cast<unsigned long long>(offset);
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(value & 0xFFFFFFFF);
  position.OffsetHigh = static_cast<DWORD>(value >> 32);
  return position;
}

}  // namespace

Error OpenFile(const String16& path, FileAccess access, FileShareMode share,
               FileDisposition disposition, FileHint hint, FileHandle* handle) {
  if (handle == nullptr) return Error::kInvalidParameter;
  *handle = nullptr;
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  HANDLE file = CreateFileW(systemPath, DesiredAccess(access), ShareMode(share), nullptr,
                            CreationDisposition(disposition), FlagsAndAttributes(hint), nullptr);
  if (file == INVALID_HANDLE_VALUE) return win32::LastError();
  *handle = reinterpret_cast<FileHandle>(file);
  return Error::kNone;
}

Error ReadFileAt(FileHandle handle, long long offset, void* destination, std::uint32_t length,
                 std::uint32_t* delivered) {
  if (const Error error = file_arguments::CheckRead(handle, offset, destination, length, delivered);
      error != Error::kNone) {
    return error;
  }
  OVERLAPPED position = At(offset);
  DWORD count = 0;
  if (!ReadFile(SystemHandle(handle), destination, length, &count, &position)) {
    // Given an offset, a read that starts at or past the end fails with ERROR_HANDLE_EOF
    // rather than delivering 0 bytes.
    const Error error = win32::LastError();
    return error == Error::kHandleEof ? Error::kNone : error;
  }
  *delivered = count;
  return Error::kNone;
}

Error WriteFileAt(FileHandle handle, long long offset, const void* source, std::uint32_t length) {
  if (const Error error = file_arguments::CheckWrite(handle, offset, source, length);
      error != Error::kNone) {
    return error;
  }
  OVERLAPPED position = At(offset);
  // A synchronous write to a file writes everything or fails.
  DWORD written = 0;
  if (!WriteFile(SystemHandle(handle), source, length, &written, &position)) {
    return win32::LastError();
  }
  return Error::kNone;
}

Error FileSize(FileHandle handle, unsigned long long* size) {
  if (const Error error = file_arguments::CheckSize(handle, size); error != Error::kNone) {
    return error;
  }
  LARGE_INTEGER value{};
  if (!GetFileSizeEx(SystemHandle(handle), &value)) return win32::LastError();
  *size = static_cast<unsigned long long>(value.QuadPart);
  return Error::kNone;
}

Error SetFileSize(FileHandle handle, long long size) {
  if (const Error error = file_arguments::CheckSetSize(handle, size); error != Error::kNone) {
    return error;
  }
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  if (!SetFileInformationByHandle(SystemHandle(handle), FileEndOfFileInfo, &end, sizeof end)) {
    return win32::LastError();
  }
  return Error::kNone;
}

Error CloseFile(FileHandle handle) {
  if (handle == nullptr) return Error::kInvalidHandle;
  if (!CloseHandle(SystemHandle(handle))) return win32::LastError();
  return Error::kNone;
}

Error RemoveFile(const String16& path) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  if (!DeleteFileW(systemPath)) return win32::LastError();
  return Error::kNone;
}

}  // namespace sys
