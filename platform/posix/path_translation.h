// The POSIX side's translation between library-form paths (Windows form, UTF-16) and the
// system's paths (UTF-8 bytes, '/' separators).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "ostrum/types.h"

namespace sys::posix {

// System names are bytes, and not every byte string is UTF-8. So that every name the system
// gives can be handed back to it, the translation is lossless: a byte that does not decode
// comes up as the lone surrogate U+DC80 + byte (0x80 to 0xFF) and goes back down as that byte.
// A library path may therefore spell one system name in two ways (an escaped C3 A9 and U+00E9
// both reach "\xC3\xA9"); what the system hands up always has the decoded form.
//
// A POSIX name may also hold a '\', which in a library path is a separator. In a path such a
// byte comes up as U+DC5C (the same escape, free since ASCII always decodes) and goes back down
// as '\', so that a listed "sub\keep.txt" reaches its own file, not "sub/keep.txt".

// Into the system: a leading "\\?\UNC\" becomes "//", a leading "\\?\" is dropped, every '\'
// becomes '/', and the text is encoded as UTF-8, U+DC80 to U+DCFF and U+DC5C as their bytes. A
// path holding any other unpaired surrogate, or a NUL (the system would read the name only up
// to it), gives nothing (Error::kInvalidName) rather than another name.
std::optional<std::string> ToSystemPath(const String16& path);

// Out of the system: the UTF-8 path decoded, each byte of a malformed sequence as U+DC80 + byte
// and each '\' as U+DC5C, with every '/' turned into '\'.
String16 FromSystemPath(const std::string& path);

// The same translations without the prefixes' and separators' change, for other text that
// passes between the library and the system (environment variables, narrow paths in a UTF-8
// code page). Text has no separator, so a '\' is itself both ways and U+DC5C is refused; a
// NUL is refused too.
std::optional<std::string> ToSystemText(const String16& text);
String16 FromSystemText(const char* text, std::size_t length);

}  // namespace sys::posix
