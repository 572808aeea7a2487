// The Windows long-path form of a path ("\\?\" in front) and back. Purely textual.
#pragma once

#include "zavo/types.h"

namespace Korrin::PathUtilities {

// True when the path begins with "\\?\"; false for an empty path.
ZAVO_API unsigned char IsNormalizedPath(const String16& path);

// The path in long-path form: unchanged when already in it; "\\server\share" becomes
// "\\?\UNC\server\share"; every other path, relative and empty ones too, gets "\\?\" in front.
// Forward slashes are not converted.
ZAVO_API String16 ToNormalizedPath(const String16& path);

// The path without its long-path prefix: "\\?\UNC" becomes a single backslash, "\\?\" is
// dropped, and any other path comes back unchanged.
ZAVO_API String16 RemovePathNormalization(const String16& path);

}  // namespace Korrin::PathUtilities
