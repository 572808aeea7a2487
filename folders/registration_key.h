// The text under which the registry stores a folder's cache file.
#pragma once

#include "zavo/types.h"

namespace FolderRegistrar {

// The folder without one trailing '\', in UTF-8, then "#" and the qualifier when there is one:
// C:\Media\ and 720p give C:\Media#720p. No case is folded and nothing else is normalized,
// because stored registries hold keys made by exactly this rule. A lone surrogate (an
// undecodable byte or other escape the POSIX side brings up) is kept as its own three bytes
// rather than replaced, so that such names get keys of their own.
String8 MakeRegistrationKey(const String16& folder, const String16& qualifier);

}  // namespace FolderRegistrar
