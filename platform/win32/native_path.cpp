// std::filesystem paths and library paths, Windows side: both are UTF-16; the library form
// separates with '\' only.
#include "platform/native_path.h"

#include "platform/win32/windows_api.h"

namespace sys {

String16 LibraryPathFromNative(const std::filesystem::path& path) {
  std::filesystem::path preferred = path;
  preferred.make_preferred();
  const std::wstring& text = preferred.native();
  return String16(win32::Utf16(text.c_str()), text.size());
}

std::optional<std::filesystem::path> NativePathFromLibrary(const String16& path) {
  if (win32::ApiPath(path) == nullptr) return std::nullopt;
  return std::filesystem::path(std::wstring(win32::Wide(path.c_str()), path.size()));
}

}  // namespace sys
