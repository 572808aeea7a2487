// std::filesystem paths and the library's path form (Windows form, UTF-16, '\' separators).
#pragma once

#include <filesystem>
#include <optional>

#include "ostrum/types.h"

namespace sys {

// The library form of a system path. On POSIX its bytes are decoded as every path that comes
// out of the system is, with each '/' as '\'; on Windows it is the path's own UTF-16 text with
// each '/' as '\'.
String16 LibraryPathFromNative(const std::filesystem::path& path);

// The system path that the library's file functions open for a library path, or nothing for
// a path that no system name stands for (on POSIX, one holding an unpaired surrogate).
std::optional<std::filesystem::path> NativePathFromLibrary(const String16& path);

}  // namespace sys
