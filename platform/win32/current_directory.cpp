// The current directory, Windows side: GetCurrentDirectoryW, which gives no trailing separator
// except for a root.
#include "platform/current_directory.h"

#include "platform/win32/windows_api.h"

namespace sys {

std::optional<String16> CurrentDirectory() {
  String16 folder;
  // The first call measures (the answer counts the terminator); the directory may change
  // between the calls, in which case the second call measures again.
  DWORD capacity = 0;
  for (;;) {
    const DWORD answer = GetCurrentDirectoryW(capacity, win32::Wide(folder.data()));
    if (answer == 0) return std::nullopt;
    if (answer < capacity) {
      folder.resize(answer);
      return folder;
    }
    capacity = answer;
    folder.resize(capacity);
  }
}

}  // namespace sys
