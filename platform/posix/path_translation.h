// The POSIX side's translation between library-form paths (Windows form, UTF-16) and the
// system's paths (UTF-8 bytes, '/' separators).
#pragma once

#include <optional>
#include <string>

#include "ostrum/types.h"

namespace sys::posix {

// Into the system: a leading "\\?\UNC\" becomes "//", a leading "\\?\" is dropped, every '\'
// becomes '/', and the text is encoded as UTF-8. A path holding an unpaired surrogate gives
// nothing (Windows error 123) rather than another name. A file name that itself holds a '\'
// therefore cannot be reached.
std::optional<std::string> ToSystemPath(const String16& path);

// Out of the system: the UTF-8 path decoded (bytes that are not UTF-8 become U+FFFD) with
// every '/' turned into '\'.
String16 FromSystemPath(const std::string& path);

}  // namespace sys::posix
