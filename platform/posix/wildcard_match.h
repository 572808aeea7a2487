// The wildcard rule of the Windows find functions, for the POSIX folder search.
#pragma once

#include "ostrum/types.h"

namespace sys::posix {

// True when the pattern matches the whole name: '*' any run of units, '?' any one unit, ASCII
// letters without regard to case, every other unit exactly. "*.*" matches every name, with a
// dot or without, as on Windows.
bool WildcardMatches(std::u16string_view pattern, std::u16string_view name);

}  // namespace sys::posix
