// The temporary folder and temporary names, Windows side: GetTempPathW and GetTempFileNameW.
#include "platform/system_folders.h"

#include "platform/error.h"
#include "platform/win32/last_error.h"
#include "platform/win32/measured_text.h"
#include "platform/win32/windows_api.h"

namespace sys {

Error TempFolderPath(String16& folder) {
  return win32::MeasureThenFill(folder, [](char16_t* buffer, DWORD capacity) {
    return GetTempPathW(capacity, win32::Wide(buffer));
  });
}

Error MakeTempFileName(const String16& folder, const String16& prefix, String16& path) {
  // GetTempFileNameW writes at most MAX_PATH units, its terminator included.
  const wchar_t* systemFolder = win32::ApiPath(folder);
  const wchar_t* systemPrefix = win32::ApiPath(prefix);
  if (systemFolder == nullptr || systemPrefix == nullptr) return Error::kInvalidName;
  wchar_t name[MAX_PATH + 1] = {};
  if (GetTempFileNameW(systemFolder, systemPrefix, 0, name) == 0) {
    return win32::LastError();
  }
  path.assign(win32::Utf16(name));
  return Error::kNone;
}

}  // namespace sys
