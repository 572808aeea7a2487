// The process's current directory.
#pragma once

#include <optional>

#include "ostrum/types.h"

namespace sys {

// The current directory in library form, without a trailing separator except for a root
// (GetCurrentDirectoryW), or nothing when the system cannot tell it.
std::optional<String16> CurrentDirectory();

}  // namespace sys
