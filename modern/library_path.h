// The library form of a path that a function of the modern interface hands to the legacy one.
// Internal to the library.
#pragma once

#include <filesystem>
#include <optional>

#include "ostrum/types.h"

namespace zavo::detail {

// The library form of `path`, or nothing when it holds a NUL: the legacy functions read a path
// only up to its first NUL, so the call would reach another file.
[[nodiscard]] std::optional<String16> LibraryPathToUse(const std::filesystem::path& path);

}  // namespace zavo::detail
