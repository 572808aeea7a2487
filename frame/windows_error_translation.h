// Windows error numbers as result codes, for the operations that report a system failure
// through a ResultCode. Internal to the library.
#pragma once

#include <cstdint>

#include "zavo/types.h"

namespace Zavo {

// 2 and 3 give kErr_PathNotFound, 5 kErr_AccessDenied, 183 kErr_AlreadyExists, any other
// number (0 included) kErr_Generic.
[[nodiscard]] ResultCode ResultCodeFromWindowsError(std::uint32_t windowsError);

}  // namespace Zavo
