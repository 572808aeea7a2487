// Process and thread identifiers on POSIX.
#include "platform/process.h"

#include <unistd.h>

namespace sys {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

// The kernel's thread identifier: unique among the live threads of the whole system, and
// the number that debuggers and /proc show, as a Windows thread identifier is.
std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(::gettid()); }

}  // namespace sys
