// The calling thread's last Windows error (GetLastError) as the seam's error type.
#pragma once

#include "platform/error.h"
#include "platform/win32/windows_api.h"

namespace sys::win32 {

[[nodiscard]] inline Error LastError() { return ErrorFromNumber(GetLastError()); }

}  // namespace sys::win32
