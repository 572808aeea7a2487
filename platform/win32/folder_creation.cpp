// Making folders, Windows side: CreateDirectoryW for one, SHCreateDirectoryExW for a folder
// with its missing parents.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/win32/windows_api.h"

// After <windows.h>, which the header above brings in.
#include <shlobj.h>

namespace sys {

std::uint32_t MakeFolder(const String16& path) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return kErrorInvalidName;
  if (!CreateDirectoryW(systemPath, nullptr)) return GetLastError();
  return kErrorNone;
}

std::uint32_t MakeFolderWithParents(const String16& path) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return kErrorInvalidName;
  // No window, no security attributes; the answer is a Windows error number.
  return static_cast<std::uint32_t>(SHCreateDirectoryExW(nullptr, systemPath, nullptr));
}

}  // namespace sys
