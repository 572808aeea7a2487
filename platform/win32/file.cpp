// Files, Windows side: CreateFileW with the caller's access, share mode, disposition and hint;
// SetFilePointer with ReadFile or WriteFile for the positioned transfers; the system applies
// the share modes itself. A seam handle is the system's handle.
#include "platform/file.h"

#include "platform/error.h"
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

// Moves the file pointer to `offset` from the start. SetFilePointer answers
// INVALID_SET_FILE_POINTER also for a valid position whose low half has all bits set, so only
// that answer together with a last error is a failure.
std::uint32_t MoveTo(HANDLE file, long long offset) {
  LONG high = static_cast<LONG>(offset >> 32);
  const auto low = static_cast<LONG>(static_cast<DWORD>(offset & 0xFFFFFFFF));
  SetLastError(ERROR_SUCCESS);
  if (SetFilePointer(file, low, &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    return GetLastError();
  }
  return kErrorNone;
}

}  // namespace

std::uint32_t OpenFile(const String16& path, FileAccess access, FileShareMode share,
                       FileDisposition disposition, FileHint hint, FileHandle* handle) {
  if (handle == nullptr) return kErrorInvalidParameter;
  *handle = nullptr;
  HANDLE file = CreateFileW(win32::Wide(path.c_str()), DesiredAccess(access), ShareMode(share),
                            nullptr, CreationDisposition(disposition), FlagsAndAttributes(hint),
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  *handle = reinterpret_cast<FileHandle>(file);
  return kErrorNone;
}

std::uint32_t ReadFileAt(FileHandle handle, long long offset, void* destination,
                         std::uint32_t length, std::uint32_t* delivered) {
  if (delivered != nullptr) *delivered = 0;
  if (const std::uint32_t error = MoveTo(SystemHandle(handle), offset); error != kErrorNone) {
    return error;
  }
  DWORD count = 0;
  if (!ReadFile(SystemHandle(handle), destination, length, &count, nullptr)) {
    return GetLastError();
  }
  if (delivered != nullptr) *delivered = count;
  return kErrorNone;
}

std::uint32_t WriteFileAt(FileHandle handle, long long offset, const void* source,
                          std::uint32_t length) {
  if (const std::uint32_t error = MoveTo(SystemHandle(handle), offset); error != kErrorNone) {
    return error;
  }
  // A synchronous write to a file writes everything or fails.
  DWORD written = 0;
  if (!WriteFile(SystemHandle(handle), source, length, &written, nullptr)) return GetLastError();
  return kErrorNone;
}

std::uint32_t FileSize(FileHandle handle, unsigned long long* size) {
  LARGE_INTEGER value{};
  if (!GetFileSizeEx(SystemHandle(handle), &value)) return GetLastError();
  if (size != nullptr) *size = static_cast<unsigned long long>(value.QuadPart);
  return kErrorNone;
}

std::uint32_t SetFileSize(FileHandle handle, long long size) {
  if (const std::uint32_t error = MoveTo(SystemHandle(handle), size); error != kErrorNone) {
    return error;
  }
  if (!SetEndOfFile(SystemHandle(handle))) return GetLastError();
  return kErrorNone;
}

std::uint32_t CloseFile(FileHandle handle) {
  if (!CloseHandle(SystemHandle(handle))) return GetLastError();
  return kErrorNone;
}

std::uint32_t RemoveFile(const String16& path) {
  if (!DeleteFileW(win32::Wide(path.c_str()))) return GetLastError();
  return kErrorNone;
}

}  // namespace sys
