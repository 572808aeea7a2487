// Free space, Windows side: GetDiskFreeSpaceExW's bytes available to the caller, which honour
// disk quotas.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys {

Error FreeBytesForCaller(const String16& folder, unsigned long long& freeBytes) {
  const wchar_t* systemFolder = win32::ApiPath(folder);
  if (systemFolder == nullptr) return Error::kInvalidName;
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(systemFolder, &available, nullptr, nullptr)) {
    return win32::LastError();
  }
  freeBytes = available.QuadPart;
  return Error::kNone;
}

}  // namespace sys
