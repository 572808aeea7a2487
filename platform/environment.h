// Environment variables.
#pragma once

#include <optional>

#include "ostrum/types.h"

namespace sys {

// The variable's value, or nothing when it is not set. Paths come back in library form.
std::optional<String16> GetEnvironmentVariable(const char* name);

}  // namespace sys
