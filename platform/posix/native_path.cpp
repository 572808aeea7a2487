// std::filesystem paths and library paths, POSIX side: the translation the file functions use.
#include "platform/native_path.h"

#include "platform/posix/path_translation.h"

namespace sys {

String16 LibraryPathFromNative(const std::filesystem::path& path) {
  return posix::FromSystemPath(path.native());
}

std::optional<std::filesystem::path> NativePathFromLibrary(const String16& path) {
  std::optional<std::string> system = posix::ToSystemPath(path);
  if (!system) return std::nullopt;
  return std::filesystem::path(std::move(*system));
}

}  // namespace sys
