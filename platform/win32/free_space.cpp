// Free space, Windows side: GetDiskFreeSpaceExW's bytes available to the caller, which honour
// disk quotas.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/win32/windows_api.h"

namespace sys {

std::uint32_t FreeBytesForCaller(const String16& folder, unsigned long long& freeBytes) {
  const wchar_t* systemFolder = win32::ApiPath(folder);
  if (systemFolder == nullptr) return kErrorInvalidName;
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(systemFolder, &available, nullptr, nullptr)) {
    return GetLastError();
  }
  freeBytes = available.QuadPart;
  return kErrorNone;
}

}  // namespace sys
