// Environment variables.
#pragma once

#include <optional>

#include "ostrum/types.h"

namespace sys {

// The variable's value, or nothing when it is not set. The value comes back as it stands
// (decoded from the system's text form, UTF-8 on POSIX): a value that names a path keeps the
// system's separators, and a caller that wants the library form converts it itself.
std::optional<String16> GetEnvironmentVariable(const char* name);

}  // namespace sys
