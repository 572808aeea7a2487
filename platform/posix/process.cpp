// Process and thread identifiers on POSIX.
#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace sys {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

// The kernel's thread identifier: unique among the live threads of the whole system, and
// the number that debuggers and /proc show, as a Windows thread identifier is.
std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(::gettid()); }

// Signal 0 checks that the process exists without sending anything. 0 and numbers past INT_MAX
// would name process groups, not a process.
bool ProcessIsRunning(std::uint32_t processId) {
  if (processId == 0 || processId > static_cast<std::uint32_t>(INT_MAX)) return false;
  return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno != ESRCH;
}

}  // namespace sys
