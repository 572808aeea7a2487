// Process and thread identifiers, Windows side.
#include "platform/process.h"
#include "platform/win32/windows_api.h"

namespace sys {

std::uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

std::uint32_t CurrentThreadId() { return GetCurrentThreadId(); }

}  // namespace sys
