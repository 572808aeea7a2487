// The file ports' shared work on the seam's file: opening as the access mode says, the
// positioned transfers, the size and the deletion of an owned file.
#include "io/port_file.h"

#include <new>
#include <string>
#include <utility>

#include "io/absolute_path.h"
#include "platform/error.h"
#include "platform/file.h"
#include "zavo/files/path_normalization.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings/conversions.h"

namespace Korrin::port_file {
namespace {

sys::FileHandle FileOf(void* handle) { return static_cast<sys::FileHandle>(handle); }

sys::Error OpenAsModeSays(const String16& normalizedPath, AccessMode mode, sys::FileHandle* file) {
  if (mode == kAccessMode_Write || mode == kAccessMode_ReadWrite) {
    // Others may read the file meanwhile, but neither write nor delete it.
    const sys::FileDisposition disposition = mode == kAccessMode_Write
                                                 ? sys::FileDisposition::kCreateAlways
                                                 : sys::FileDisposition::kOpenAlways;
    return sys::OpenFile(normalizedPath, sys::FileAccess::kReadWrite, sys::kShareRead, disposition,
                         sys::FileHint::kRandomAccess, file);
  }
  return sys::OpenFile(normalizedPath, sys::FileAccess::kRead, sys::kShareRead,
                       sys::FileDisposition::kOpenExisting, sys::FileHint::kSequentialScan, file);
}

}  // namespace

ResultCode Reopen(const char16_t* path, AccessMode mode, void** handle,
                  std::optional<String16>* openedPath) {
  Close(handle);
  openedPath->reset();
  try {
    // Windows takes no relative path behind the long-path prefix.
    std::optional<String16> absolute = AbsolutePath(String16(path));
    if (!absolute) return kErr_FileOpen;
    sys::FileHandle file = nullptr;
    if (OpenAsModeSays(PathUtilities::ToNormalizedPath(*absolute), mode, &file) !=
        sys::Error::kNone) {
      return kErr_FileOpen;
    }
    *handle = file;
    *openedPath = std::move(absolute);
    return 0;
  } catch (const std::bad_alloc&) {
    return kErr_FileOpen;
  }
}

std::optional<String16> WidePath(const char* path) {
  try {
    std::uint32_t count = 0;
    if (VUtilsASCIIStrToUnicode(path, nullptr, &count) != 0 || count == 0) return std::nullopt;
    String16 wide(count, u'\0');
    if (VUtilsASCIIStrToUnicode(path, wide.data(), &count) != 0) return std::nullopt;
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return wide;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

void Close(void** handle) {
  if (*handle == nullptr) return;
  // The handle is gone whatever the close says, and a port's Close reports no failure of it.
  static_cast<void>(sys::CloseFile(FileOf(*handle)));
  *handle = nullptr;
}

ResultCode Read(void* handle, long long offset, std::int32_t length, void* destination) {
  if (offset < 0 || length < 0 || handle == nullptr) return kErr_FileRead;
  if (length == 0) return 0;
  std::uint32_t delivered = 0;
  const sys::Error error = sys::ReadFileAt(FileOf(handle), offset, destination,
                                           static_cast<std::uint32_t>(length), &delivered);
  return error != sys::Error::kNone || delivered == 0 ? kErr_FileRead : 0;
}

ResultCode Write(void* handle, long long offset, std::int32_t length, const void* source) {
  if (offset < 0 || length < 0 || handle == nullptr) return kErr_FileWrite;
  if (length == 0) return 0;
  const sys::Error error =
      sys::WriteFileAt(FileOf(handle), offset, source, static_cast<std::uint32_t>(length));
  return error != sys::Error::kNone ? kErr_FileWrite : 0;
}

unsigned long long Size(void* handle) {
  if (handle == nullptr) return 0;
  unsigned long long size = 0;
  return sys::FileSize(FileOf(handle), &size) == sys::Error::kNone ? size : 0;
}

ResultCode SetSize(void* handle, long long size) {
  if (size < 0 || handle == nullptr) return kErr_FileResize;
  return sys::SetFileSize(FileOf(handle), size) == sys::Error::kNone ? 0 : kErr_FileResize;
}

void DeleteOwnedFile(const String16& openedPath) {
  try {
    // A file that cannot be deleted stays, unreported, as the declaration says.
    static_cast<void>(sys::RemoveFile(PathUtilities::ToNormalizedPath(openedPath)));
  } catch (const std::bad_alloc&) {
    // Nothing to report to: the port is being destroyed.
  }
}

}  // namespace Korrin::port_file
