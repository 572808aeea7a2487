// Making folders, Windows side: CreateDirectoryW for one, SHCreateDirectoryExW for a folder
// with its missing parents.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

// After <windows.h>, which the header above brings in.
#include <shlobj.h>

namespace sys {

Error MakeFolder(const String16& path) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  if (!CreateDirectoryW(systemPath, nullptr)) return win32::LastError();
  return Error::kNone;
}

Error MakeFolderWithParents(const String16& path) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  // No window, no security attributes; the answer is a Windows error number.
  return ErrorFromNumber(
      static_cast<std::uint32_t>(SHCreateDirectoryExW(nullptr, systemPath, nullptr)));
}

}  // namespace sys
