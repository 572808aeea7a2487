// Making folders, Windows side: CreateDirectoryW for one, SHCreateDirectoryExW for a folder
// with its missing parents.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/win32/windows_api.h"

#include <shlobj.h>

namespace sys {

std::uint32_t MakeFolder(const String16& path) {
  if (!CreateDirectoryW(win32::Wide(path.c_str()), nullptr)) return GetLastError();
  return kErrorNone;
}

std::uint32_t MakeFolderWithParents(const String16& path) {
  // No window, no security attributes; the answer is a Windows error number.
  return static_cast<std::uint32_t>(
      SHCreateDirectoryExW(nullptr, win32::Wide(path.c_str()), nullptr));
}

}  // namespace sys
