// The running process's paths, Windows side: GetModuleFileNameW and SetCurrentDirectoryW.
#include "platform/process_paths.h"

#include "platform/error.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys {

String16 ExecutablePath() {
  // GetModuleFileNameW truncates silently to the buffer, filling it; a path that fills the
  // buffer may have been cut, so the buffer grows until the path fits with room to spare.
  String16 path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, win32::Wide(path.data()), static_cast<DWORD>(path.size()));
    if (length == 0) return String16();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

Error SetCurrentFolder(const String16& path) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  if (!SetCurrentDirectoryW(systemPath)) return win32::LastError();
  return Error::kNone;
}

}  // namespace sys
