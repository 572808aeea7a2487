// The current directory, Windows side: GetCurrentDirectoryW, which gives no trailing separator
// except for a root.
#include "platform/current_directory.h"

#include "platform/win32/measured_text.h"
#include "platform/win32/windows_api.h"

namespace sys {

std::optional<String16> CurrentDirectory() {
  String16 folder;
  const Error error = win32::MeasureThenFill(folder, [](char16_t* buffer, DWORD capacity) {
    return GetCurrentDirectoryW(capacity, win32::Wide(buffer));
  });
  if (error != Error::kNone) return std::nullopt;
  return folder;
}

}  // namespace sys
