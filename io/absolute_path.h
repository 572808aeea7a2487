// Making a path absolute before it is put in the long-path form, which Windows accepts only
// for absolute paths.
#pragma once

#include <optional>

#include "zavo/types.h"

namespace Korrin {

// The path made absolute against the current directory, as the system would resolve it: a
// relative path is put after the current directory, a path starting with one separator after
// the current directory's root, a drive-relative one ("C:clip.mov") after that drive's root or,
// on the current drive, after the current directory; "." and ".." in the added part are
// resolved without climbing above the root. Absolute paths (a drive and a separator, two
// leading separators, the long-path form) and the empty path come back unchanged. Nothing when
// the current directory is needed and cannot be read.
std::optional<String16> AbsolutePath(const String16& path);

// The same, with the current directory given (in library form).
String16 AbsolutePathFrom(const String16& path, const String16& currentDirectory);

// True when AbsolutePath leaves the path unchanged without asking for the current directory.
bool IsAbsoluteOrEmpty(const String16& path);

}  // namespace Korrin
